#include "dialogs/TSkyCalibration.h"

#include "dialogs/DialogFont.h"
#include "platform/Trace.h"
#include "settings/SettingsAccess.h"
#include "settings/TXMLIniFile.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace azelin {

namespace {

namespace keys = settings::gs232;

// How often the body's direction is shown afresh: the loop works it out once a tick.
constexpr int bodyRefreshMs = 1000;

template <typename Widget>
Widget* placed(Widget* widget, const char* name, QRect place)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(place);
    return widget;
}

} // namespace

TSkyCalibration::TSkyCalibration(Access access, UserMessages& messages, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
    , m_access(std::move(access))
    , m_messages(messages)
{
    setObjectName(QStringLiteral("SkyCalibration"));
    setWindowTitle(tr("Calibrate on the Sun or Moon"));
    setModal(false);
    CreateControls();
    m_bodyTimer = new QTimer(this);
    m_bodyTimer->setInterval(bodyRefreshMs);
    connect(m_bodyTimer, &QTimer::timeout, this, &TSkyCalibration::ShowBody);
    connect(rbtSun, &QRadioButton::clicked, this, &TSkyCalibration::ShowBody);
    connect(rbtMoon, &QRadioButton::clicked, this, &TSkyCalibration::ShowBody);
    connect(btnMeasure, &QPushButton::clicked, this, &TSkyCalibration::btnMeasureClick);
    connect(btnSave, &QPushButton::clicked, this, &TSkyCalibration::btnSaveClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
}

void TSkyCalibration::CreateControls()
{
    setFixedSize(360, 230);
    setFont(japaneseFont(QStringLiteral("ＭＳ Ｐゴシック"), 12));
    rbtSun = placed(new QRadioButton(tr("Sun"), this), "rbtSun", {16, 10, 80, 20});
    rbtMoon = placed(new QRadioButton(tr("Moon"), this), "rbtMoon", {100, 10, 80, 20});
    rbtSun->setChecked(true);
    lblComment = placed(new QLabel(this), "lblComment", {16, 36, 328, 64});
    lblComment->setWordWrap(true);
    lblComment->setText(tr("・手動ボタンでアンテナを天体に向け、雑音が最大になったところで「Measure」を押す。\r\n"
                           "・新しいオフセットを確かめて「Save」を押す。"));
    lblBody = placed(new QLabel(this), "lblBody", {16, 104, 328, 20});
    lblResult = placed(new QLabel(this), "lblResult", {16, 128, 328, 48});
    lblResult->setWordWrap(true);
    btnMeasure = placed(new QPushButton(tr("Measure"), this), "btnMeasure", {104, 190, 75, 25});
    btnSave = placed(new QPushButton(tr("Save"), this), "btnSave", {184, 190, 75, 25});
    btnClose = placed(new QPushButton(tr("Close"), this), "btnClose", {264, 190, 75, 25});
    btnSave->setEnabled(false);
    btnMeasure->setDefault(true);
}

void TSkyCalibration::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ShowBody();
    m_bodyTimer->start();
}

void TSkyCalibration::hideEvent(QHideEvent* event)
{
    m_bodyTimer->stop();
    QDialog::hideEvent(event);
}

Body TSkyCalibration::chosenBody() const
{
    return rbtMoon->isChecked() ? Body::Moon : Body::Sun;
}

void TSkyCalibration::ShowBody()
{
    const std::optional<plan::SkyDirection> body = m_access.bodyNow(chosenBody());
    if (!body) {
        lblBody->setText(QString());
        return;
    }
    lblBody->setText((chosenBody() == Body::Sun ? tr("Sun: Az %1° El %2°") : tr("Moon: Az %1° El %2°"))
                         .arg(body->az, 0, 'f', 1)
                         .arg(body->el, 0, 'f', 1));
}

void TSkyCalibration::btnMeasureClick()
{
    trace("btnMeasureClick");
    // Before the loop has run a tick nothing is known of the sky; the rotator, asked
    // then, tells whether the loop runs at all.
    const std::optional<plan::SkyDirection> body = m_access.bodyNow(chosenBody());
    if (body && body->el < plan::lowestCalibrationElevation) {
        const QString elevation = QString::number(body->el, 'f', 1);
        m_messages.show(MessageIcon::Error, chosenBody() == Body::Sun
                ? tr("太陽の仰角が%1°です。10°以上でないと校正できません").arg(elevation)
                : tr("月の仰角が%1°です。10°以上でないと校正できません").arg(elevation));
        return;
    }
    m_waiting = true;
    btnMeasure->setEnabled(false);
    m_access.readPosition();
}

// The body's direction is taken when the position comes back, so both belong to
// the same moment to within one tick of the loop.
void TSkyCalibration::positionRead(const std::optional<RotatorPosition>& position)
{
    if (!std::exchange(m_waiting, false))
        return;
    trace("SkyCalibrationPositionRead");
    btnMeasure->setEnabled(true);
    if (!position) {
        m_messages.show(MessageIcon::Error, tr("ローテーターが応答しません。校正できません"));
        return;
    }
    // The body may have sunk below the limit meanwhile: then it is refused as above.
    const std::optional<plan::SkyDirection> body = m_access.bodyNow(chosenBody());
    if (!body || body->el < plan::lowestCalibrationElevation) {
        if (body)
            btnMeasureClick();
        return;
    }
    {
        TXMLIniFile ini(m_access.settingsFile);
        m_old = {settings::read(ini, keys::Offset), settings::read(ini, keys::ElOffset)};
    }
    m_new = plan::offsetsFor(position->rotator, *body);
    ShowResult();
    btnSave->setEnabled(true);
}

void TSkyCalibration::ShowResult()
{
    lblResult->setText(tr("Offset: %1° now, %2° measured\nEl offset: %3° now, %4° measured")
                           .arg(m_old.az)
                           .arg(m_new->az)
                           .arg(m_old.el)
                           .arg(m_new->el));
}

void TSkyCalibration::btnSaveClick()
{
    trace("btnSaveClick");
    if (!m_new)
        return;
    TXMLIniFile ini(m_access.settingsFile);
    settings::write(ini, keys::Offset, m_new->az);
    settings::write(ini, keys::ElOffset, m_new->el);
    ini.UpdateFile();
    m_old = *m_new;
    btnSave->setEnabled(false);
    ShowResult();
    emit saved();
}

} // namespace azelin
