// Fills every window and dialog with the longest texts the program can show there
// (the texts made by the program's own functions, at their widest values), then
// measures each label, button caption, group title and combo item with its
// widget's font against the room the widget gives it. Prints one line for each
// text cut off and exits 1 if there is any; with a folder, also saves a picture
// of each window:
//     text-fit [SHOTS_FOLDER]
// Meant for a real X server with the installed fonts (the desktop tests start one).

#include "app/PassViewText.h"
#include "app/PassViewWindow.h"
#include "app/RotatorFailureText.h"
#include "app/TMain.h"
#include "app/TrackingDisplay.h"
#include "app/Translation.h"
#include "dialogs/TAboutBox.h"
#include "dialogs/TOptions.h"
#include "dialogs/ProofSteps.h"
#include "dialogs/TfrmProof.h"
#include "orbit/DateTime.h"
#include "platform/RegistryHive.h"
#include "platform/StderrMessages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStyle>
#include <QStyleOption>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTranslator>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

using namespace azelin;

QString withoutMnemonic(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

int widestLine(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

struct Checker {
    QString language;
    int faults = 0;
    QSet<QString> reported;

    void report(const QWidget& widget, const QString& what, const QString& text, int needed, int room)
    {
        if (needed <= room)
            return;
        const QString where = widget.window()->objectName() + u'/' + widget.objectName();
        if (reported.contains(where + text))
            return;
        reported.insert(where + text);
        ++faults;
        std::printf("%s: %s %s \"%s\": needs %d px, has %d\n", qPrintable(language), qPrintable(where), qPrintable(what),
            qPrintable(text), needed, room);
    }

    void label(const QLabel& label)
    {
        if (label.text().isEmpty() || label.wordWrap())
            return;
        const QString text = label.buddy() ? withoutMnemonic(label.text()) : label.text();
        const int room = label.contentsRect().width() - 2 * std::max(label.margin(), 0)
            - std::max(label.indent(), 0);
        report(label, QStringLiteral("label"), text, widestLine(label.fontMetrics(), text), room);
    }

    void button(const QAbstractButton& button)
    {
        const QString text = withoutMnemonic(button.text());
        if (text.isEmpty())
            return;
        const int needed = widestLine(button.fontMetrics(), text);
        QStyle* style = button.style();
        int room = 0;
        if (const auto* check = qobject_cast<const QCheckBox*>(&button)) {
            QStyleOptionButton option;
            option.initFrom(check);
            room = style->subElementRect(QStyle::SE_CheckBoxContents, &option, check).width();
        } else if (const auto* radio = qobject_cast<const QRadioButton*>(&button)) {
            QStyleOptionButton option;
            option.initFrom(radio);
            room = style->subElementRect(QStyle::SE_RadioButtonContents, &option, radio).width();
        } else if (const auto* push = qobject_cast<const QPushButton*>(&button)) {
            QStyleOptionButton option;
            option.initFrom(push);
            room = style->subElementRect(QStyle::SE_PushButtonContents, &option, push).width();
            if (!push->icon().isNull())
                room -= push->iconSize().width() + 4;
        } else {
            // A tool button draws its label inside its frame.
            room = button.width() - 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
            const auto* tool = qobject_cast<const QToolButton*>(&button);
            if (tool && tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon && !button.icon().isNull())
                room -= button.iconSize().width() + 4;
        }
        report(button, QStringLiteral("caption"), text, needed, room);
    }

    void group(const QGroupBox& box)
    {
        const QString text = withoutMnemonic(box.title());
        if (text.isEmpty())
            return;
        QStyleOptionGroupBox option;
        option.initFrom(&box);
        option.text = box.title();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        if (box.isCheckable())
            option.subControls |= QStyle::SC_GroupBoxCheckBox;
        const QRect title = box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
        // The title starts where the style puts it and must end inside the frame.
        report(box, QStringLiteral("title"), text, title.left() + box.fontMetrics().horizontalAdvance(text),
            box.width() - title.left());
    }

    void combo(const QComboBox& combo)
    {
        QStyleOptionComboBox option;
        option.initFrom(&combo);
        option.editable = combo.isEditable();
        option.frame = combo.hasFrame();
        const int room = combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo).width();
        for (int item = 0; item < combo.count(); ++item) {
            const QString text = combo.itemText(item);
            report(combo, QStringLiteral("item"), text, combo.fontMetrics().horizontalAdvance(text), room);
        }
    }

    // Every text shown in `window` as it stands.
    void window(QWidget& window)
    {
        for (QWidget* widget : window.findChildren<QWidget*>()) {
            if (!widget->isVisibleTo(&window))
                continue;
            if (auto* l = qobject_cast<QLabel*>(widget))
                label(*l);
            else if (auto* g = qobject_cast<QGroupBox*>(widget))
                group(*g);
            else if (auto* c = qobject_cast<QComboBox*>(widget))
                combo(*c);
            else if (auto* b = qobject_cast<QAbstractButton*>(widget))
                button(*b);
        }
    }
};

struct Pictures {
    QString folder;
    QString prefix;

    void take(QWidget& widget, const QString& name) const
    {
        if (!folder.isEmpty())
            widget.grab().save(QDir(folder).filePath(prefix + name + QStringLiteral(".png")));
    }
};

void settle(QWidget& widget)
{
    widget.show();
    QApplication::processEvents();
}

// Shows each text in turn on `label`, checking each: a label shows one line at a time.
void checkEach(Checker& checker, QWidget& window, QLabel& label, const QStringList& texts)
{
    for (const QString& text : texts) {
        label.setText(text);
        QApplication::processEvents();
        checker.window(window);
    }
}

// The worst the main window shows: the latest clock with a local-time label, three-
// digit directions, the widest summary and start lines.
void checkMainWindow(Checker& checker, const Pictures& pictures, const QString& settings, UserMessages& messages)
{
    TMain window(settings, messages);
    settle(window);
    const TDateTime late = EncodeDate(2028, 12, 28) + (20 * 3600 + 48 * 60 + 58) / 86400.0;
    for (QLabel* label : {window.lblSatelliteAz, window.lblAntennaAz, window.lblRotatorAz})
        label->setText(degreesText(-359));
    for (QLabel* label : {window.lblSatelliteEl, window.lblAntennaEl, window.lblRotatorEl})
        label->setText(degreesText(-90));
    window.lblYMD->setText(parentTimeText(late, QStringLiteral("JST"), {}));
    checker.window(window);
    checkEach(checker, window, *window.lblYMD,
        {parentTimeText(late, QStringLiteral("JST"), {}), parentTimeText(late, QStringLiteral("AEDT"), {})});
    window.btnTracking->setText(TMain::tr("&Tracking Off"));
    checkEach(checker, window, *window.lblAOSAz,
        {TMain::tr("Rotator lost since %1: reconnecting").arg(QStringLiteral("23:59:59")),
         TMain::tr("Rotator lost since %1: tried every %2 s").arg(QStringLiteral("23:59:59")).arg(60),
         TMain::tr("Rotator: no answer since %1").arg(QStringLiteral("23:59:59")),
         TMain::tr("No elements for %1").arg(QStringLiteral("'ISS'")),
         TMain::tr("No pass of %1 in the next %2 hours").arg(QStringLiteral("'ISS'")).arg(50),
         passSummary(359, 359, 90, 359), passSummary(188, 188, 88, 188)});
    // A start that is tried again and a tick's fault name a file, a port or a reply:
    // no room holds every one of those, so the line ends them in "…" and keeps the
    // window's size.
    const QString faults[] = {
        TMain::tr("Waiting to start: %1").arg(TMain::tr("親APPのInifileが読めません")),
        TMain::tr("Waiting to start: %1").arg(rotatorFailureText({RotatorFailure::Kind::PortWillNotOpen, QStringLiteral("/dev/ttyUSB10")})),
        TMain::tr("Rotator") + QStringLiteral(": ") + rotatorFailureText({RotatorFailure::Kind::ModeNotDrivable, QStringLiteral("max_az"), 360}),
    };
    const QSize size = window.size();
    for (const QString& fault : faults) {
        window.lblAOSAz->setText(fault);
        QApplication::processEvents();
        if (!window.lblAOSAz->property("elides").toBool() || window.size() != size)
            checker.report(*window.lblAOSAz, QStringLiteral("fault line, not elided,"), fault,
                window.lblAOSAz->fontMetrics().horizontalAdvance(fault), window.lblAOSAz->contentsRect().width());
    }
    window.lblAOSAz->setText(passSummary(359, 359, 90, 359));
    QApplication::processEvents();
    pictures.take(window, QStringLiteral("main-window"));
    window.hide();
}

// A pass whose every line is at its longest: crosses north, flips, holds and swings,
// hours away with a slew that comes late.
PassViewState longestPass()
{
    PassViewState state;
    state.timeOffset = 9.0 / 24;
    state.timeLabel = QStringLiteral("JST");
    state.preview.hasPass = true;
    state.preview.mode = plan::DriveMode::Flip;
    state.preview.reason.kind = plan::PlanReason::Kind::WithinRange;
    state.preview.reason.crossing = plan::StopCrossing{-179, 359};
    state.preview.reason.rotatorLow = -180;
    state.preview.reason.rotatorHigh = 450;
    state.now = EncodeDate(2028, 12, 28) + 9.0 / 24;
    state.preview.aos = state.now + 10.0 / 24 + 0.9 / 24 / 60 * 59;
    state.preview.los = state.preview.aos + 2.0 / 24;
    state.preview.slewSeconds = 888.8;
    state.preview.holds.push_back({state.preview.aos + 0.01, state.preview.aos + 0.02, 180});
    state.preview.swings.push_back({state.preview.aos + 0.03, 90});
    return state;
}

void checkPassView(Checker& checker, const Pictures& pictures, const QString& settings)
{
    PassViewWindow view(settings, nullptr);
    settle(view);
    PassViewState state = longestPass();
    const std::function<void()> show = [&] {
        view.showState(state);
        QApplication::processEvents();
        checker.window(view);
    };
    show();
    pictures.take(view, QStringLiteral("pass-view"));
    // Switched on moments before AOS, a quarter of an hour of slew comes late.
    state.now = state.preview.aos - 10 / 86400.0;
    show();
    state.preview.mode = plan::DriveMode::Overlap;
    show();
    state.preview.reason.kind = plan::PlanReason::Kind::SwingsAtStop;
    show();
    state.now = state.preview.aos + 0.001;
    show();
    state.preview.hasPass = false;
    show();
    view.hide();
}

void checkDialogs(Checker& checker, const Pictures& pictures, const QString& settings, UserMessages& messages)
{
    TAboutBox about(messages);
    settle(about);
    checker.window(about);
    pictures.take(about, QStringLiteral("about"));
    about.hide();

    OptionsServices services;
    services.settingsFile = settings;
    services.registryFolder = registryFolderBeside(services.settingsFile);
    TOptions options(services, messages);
    settle(options);
    for (int tab = 0; tab < options.PageControl1->count(); ++tab) {
        options.PageControl1->setCurrentIndex(tab);
        QApplication::processEvents();
        checker.window(options);
        pictures.take(options, QStringLiteral("options-%1").arg(tab + 1));
    }
    options.hide();

    TfrmProof wizard;
    settle(wizard);
    for (int step = 1; step <= proofStepCount; ++step) {
        checker.window(wizard);
        pictures.take(wizard, QStringLiteral("calibration-step%1").arg(step));
        wizard.btnGoForward->click();
        QApplication::processEvents();
    }
    wizard.txtAzSpeed->setText(QStringLiteral("12.5"));
    wizard.txtElSpeed->setText(QStringLiteral("12.5"));
    for (const TfrmProof::SpeedState state : TfrmProof::speedStates) {
        wizard.lblSpeedState->setText(TfrmProof::speedStateText(state));
        checker.window(wizard);
    }
}

QString prepareSettings(const QTemporaryDir& scratch)
{
    const QString settings = scratch.filePath(QStringLiteral("azelin.xml"));
    const QString hive = registryFolderBeside(settings);
    QDir().mkpath(hive);
    QFile ports(hive + QStringLiteral("/serialcomm.reg"));
    if (ports.open(QIODevice::WriteOnly))
        ports.write("Windows Registry Editor Version 5.00\r\n\r\n"
                    "[HKEY_LOCAL_MACHINE\\HARDWARE\\DEVICEMAP\\SERIALCOMM]\r\n\"Serial0\"=\"COM10\"\r\n");
    return settings;
}

int checkAll(Checker& checker, const Pictures& pictures, const QString& settings, UserMessages& messages)
{
    checkMainWindow(checker, pictures, settings, messages);
    checkPassView(checker, pictures, settings);
    checkDialogs(checker, pictures, settings, messages);
    return checker.faults;
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QApplication app(argc, argv);
    if (argc > 2) {
        std::fprintf(stderr, "usage: text-fit [SHOTS_FOLDER]\n");
        return 2;
    }
    Pictures pictures;
    if (argc == 2) {
        pictures.folder = QString::fromLocal8Bit(argv[1]);
        QDir().mkpath(pictures.folder);
    }
    QTemporaryDir scratch;
    const QString settings = prepareSettings(scratch);
    StderrMessages messages;

    Checker japanese{QStringLiteral("ja"), 0, {}};
    int faults = checkAll(japanese, pictures, settings, messages);
    const std::unique_ptr<QTranslator> english(installTranslation(app, InterfaceLanguage::English));
    if (!english) {
        std::fprintf(stderr, "text-fit: the English translation is not built in\n");
        return 1;
    }
    Checker englishChecker{QStringLiteral("en"), 0, {}};
    pictures.prefix = QStringLiteral("en-");
    faults += checkAll(englishChecker, pictures, settings, messages);
    std::printf("%d texts cut off\n", faults);
    return faults == 0 ? 0 : 1;
}
