#include "dialogs/TAboutBox.h"

#include "dialogs/DialogFont.h"
#include "platform/StandardErrorReport.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <qdrawutil.h>

namespace azelin {

namespace {

const QColor cream(255, 251, 240);
const QColor textColour(43, 95, 147);

// A panel with a lowered outer and a raised inner bevel, on the form's background.
class BevelPanel : public QFrame {
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        qDrawShadePanel(&painter, rect(), palette(), true, 1);
        qDrawShadePanel(&painter, rect().adjusted(1, 1, -1, -1), palette(), false, 1);
    }
};

QLabel* label(QWidget* parent, const char* name, const QString& text, int left, int top)
{
    auto* created = new QLabel(text, parent);
    created->setObjectName(QString::fromLatin1(name));
    created->move(left, top);
    created->adjustSize();
    return created;
}

QPixmap programIcon(const QStyle* style)
{
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull())
        icon = style->standardIcon(QStyle::SP_ComputerIcon);
    return icon.pixmap(32, 32);
}

} // namespace

TAboutBox::TAboutBox(UserMessages& messages, QWidget* parent, VersionReader read)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_read(std::move(read))
{
    BuildForm();
    runReported(messages, [this] { FormCreate(); });
}

void TAboutBox::BuildForm()
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(tr("バージョン情報"));
    setFont(japaneseFont(QStringLiteral("メイリオ"), 11));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, cream);
    colours.setColor(QPalette::WindowText, textColour);
    setPalette(colours);
    setAutoFillBackground(true);
    setFixedSize(324, 213);

    Panel1 = new BevelPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 8, 308, 161);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(20, 16, 32, 32);
    ProgramIcon->setPixmap(programIcon(style()));

    ProductName = label(Panel1, "ProductName", tr("Product"), 88, 16);
    lblProductName = label(Panel1, "lblProductName", {}, 154, 16);
    Version = label(Panel1, "Version", tr("Version"), 93, 39);
    lblVersion = label(Panel1, "lblVersion", {}, 154, 40);
    Copyright = label(Panel1, "Copyright", tr("Copyright"), 8, 80);
    lblCopyRight = label(Panel1, "lblCopyRight", {}, 79, 80);
    Comments = label(Panel1, "Comments", tr("Comment"), 8, 101);
    Comments->setWordWrap(true);
    Comments->setGeometry(8, 101, 65, 16);
    lblComment = label(Panel1, "lblComment", {}, 79, 101);
    CompanyName = label(Panel1, "CompanyName", tr("Author"), 8, 123);
    CompanyName->setWordWrap(true);
    lblCompanyName = label(Panel1, "lblCompanyName", {}, 79, 123);

    OKButton = new QPushButton(tr("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(127, 180, 75, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
}

// Each label is read into an empty text, so a key the resource lacks leaves it empty.
void TAboutBox::FormCreate()
{
    const QString path = QCoreApplication::applicationFilePath();
    const std::pair<QLabel*, VersionKey> fills[] = {
        {lblProductName, VersionKey::ProductName}, {lblVersion, VersionKey::FileVersion},
        {lblCopyRight, VersionKey::LegalCopyright}, {lblComment, VersionKey::Comments},
        {lblCompanyName, VersionKey::CompanyName},
    };
    for (const auto& [target, key] : fills) {
        QString value;
        GetVersionInfo(path, key, value, m_read);
        target->setText(value);
        target->adjustSize();
    }
}

void TAboutBox::showEvent(QShowEvent* event)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->geometry();
        move(desktop.x() + (desktop.width() - width()) / 2, desktop.y() + (desktop.height() - height()) / 2);
    }
    QDialog::showEvent(event);
}

} // namespace azelin
