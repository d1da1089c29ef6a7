// Saves a picture of every dialog, each tab and each wizard step, so a person can
// check the texts and the layout by eye, first with the program's own texts and
// then with the English translation (files starting "en-"), the main window too:
//     dialog-shots OUTPUT_FOLDER
// Runs on any Qt platform; scripts/dialog-shots runs it under Xvfb with real fonts.

#include "app/PassViewWindow.h"
#include "app/TMain.h"
#include "app/Translation.h"
#include "dialogs/TAboutBox.h"
#include "dialogs/TOptions.h"
#include "dialogs/TSkyCalibration.h"
#include "dialogs/TfrmProof.h"
#include "orbit/OrbitConstants.h"
#include "orbit/TimeConversions.h"
#include "parent/ElementsFile.h"
#include "plan/PassPreview.h"
#include "platform/RegistryHive.h"
#include "platform/StderrMessages.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTranslator>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

bool save(QWidget& widget, const QString& folder, const QString& name)
{
    widget.show();
    QApplication::processEvents();
    const QString file = QDir(folder).filePath(name + QStringLiteral(".png"));
    const bool saved = widget.grab().save(file);
    std::printf("%s %s\n", saved ? "saved" : "FAILED", qPrintable(file));
    return saved;
}

// A settings folder as a first run would find it, with one registered port.
QString prepareSettings(const QTemporaryDir& scratch)
{
    const QString settings = scratch.filePath(QStringLiteral("azelin.xml"));
    const QString hive = azelin::registryFolderBeside(settings);
    QDir().mkpath(hive);
    QFile ports(hive + QStringLiteral("/serialcomm.reg"));
    if (ports.open(QIODevice::WriteOnly))
        ports.write("Windows Registry Editor Version 5.00\r\n\r\n"
                    "[HKEY_LOCAL_MACHINE\\HARDWARE\\DEVICEMAP\\SERIALCOMM]\r\n\"Serial0\"=\"COM3\"\r\n");
    return settings;
}

// The demo's pass (ISS over Tokyo, from 240° through north to 44°) just past its top,
// with a keep-out zone across its path and a horizon at both of its ends.
std::optional<azelin::PassViewState> demoPassWithObstacles()
{
    using namespace azelin;
    const auto set = ReadElementSet(QStringLiteral(AZELIN_ELEMENTS_FILE), QStringLiteral("ISS (ZARYA)"));
    if (!std::holds_alternative<Elements>(set))
        return std::nullopt;
    GeodeticPosition tokyo;
    tokyo.Latitude = 35.6895 * kDegToRad;
    tokyo.Longitude = 139.6917 * kDegToRad;
    tokyo.Height = 0.040;
    PassViewState state;
    state.pass = findPass(Propagator(std::get<Elements>(set)), StationOf(tokyo), MJDToDateTime(58139.47042 - 10.0 / 1440));
    if (!state.pass.Aos || state.pass.Track.size() < 3)
        return std::nullopt;
    plan::PreviewSettings settings;
    settings.mode = plan::TGsMode::gsOverlap;
    state.preview = plan::previewPass(state.pass, settings, std::nullopt);
    state.timeOffset = 0.375;
    state.timeLabel = QStringLiteral("JST");
    // Half a minute past the top, on the pass's one-second track.
    const auto top = std::max_element(state.pass.Seconds.begin(), state.pass.Seconds.end(),
        [](const TrackPoint& a, const TrackPoint& b) { return a.Elevation < b.Elevation; });
    const TrackPoint& now = *std::min(top + 30, state.pass.Seconds.end() - 1);
    state.now = now.Time;
    state.satellite = plan::Direction{int(std::lround(now.Azimuth)) % 360, int(std::lround(now.Elevation))};
    state.antenna = plan::Direction{state.satellite->az + 1, state.satellite->el - 1};
    state.obstacles = {plan::readZones("255-285:35;100-160:20").zones, plan::readZones("200-260:12;20-60:8").zones};
    return state;
}

// The windows are made afresh for each language, as a start of the program makes
// them. The main window is taken before its start-up runs, so no dialog opens.
bool saveAll(const QString& folder, const QString& prefix, const QString& settings, azelin::UserMessages& messages,
    bool withMainWindow)
{
    bool allSaved = true;
    if (withMainWindow) {
        azelin::TMain window(settings, messages);
        allSaved &= save(window, folder, prefix + QStringLiteral("main-window"));
        window.hide();
    }

    azelin::TAboutBox about(messages);
    allSaved &= save(about, folder, prefix + QStringLiteral("about"));
    about.hide();

    azelin::OptionsServices services;
    services.settingsFile = settings;
    services.registryFolder = azelin::registryFolderBeside(services.settingsFile);
    azelin::TOptions options(services, messages);
    options.edtKeepOut->setText(QStringLiteral("255-285:35;100-160:20"));
    options.edtHorizon->setText(QStringLiteral("200-260:12;20-60:8"));
    const char* const tabs[] = {"options-application", "options-com-port", "options-gs232", "options-station"};
    for (int tab = 0; tab < azelin::TOptionsForm::tabCount; ++tab) {
        options.PageControl1->setCurrentIndex(tab);
        allSaved &= save(options, folder, prefix + QString::fromLatin1(tabs[tab]));
    }
    options.hide();

    azelin::TfrmProof wizard;
    for (int step = 1; step <= 4; ++step) {
        allSaved &= save(wizard, folder, prefix + QStringLiteral("calibration-step%1").arg(step));
        wizard.btnGoForward->click();
    }
    wizard.hide();

    // The calibration on the Sun, the Sun where it stands over Tokyo at noon in January.
    azelin::TSkyCalibration::Access sky;
    sky.readPosition = [] {};
    sky.bodyNow = [](azelin::Body) { return std::optional<azelin::plan::SkyDirection>({186.1, 34.1}); };
    sky.settingsFile = settings;
    azelin::TSkyCalibration calibration(std::move(sky), messages, nullptr);
    allSaved &= save(calibration, folder, prefix + QStringLiteral("calibration-sun"));
    calibration.hide();

    if (const std::optional<azelin::PassViewState> state = demoPassWithObstacles()) {
        azelin::PassViewWindow view(settings, nullptr);
        view.resize(480, 300);
        view.showState(*state);
        allSaved &= save(view, folder, prefix + QStringLiteral("pass-view"));
    } else {
        std::fprintf(stderr, "dialog-shots: no pass in %s\n", AZELIN_ELEMENTS_FILE);
        allSaved = false;
    }
    return allSaved;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: dialog-shots OUTPUT_FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    QTemporaryDir scratch;
    const QString settings = prepareSettings(scratch);
    azelin::StderrMessages messages;

    bool allSaved = saveAll(folder, {}, settings, messages, false);
    const std::unique_ptr<QTranslator> english(azelin::installTranslation(app, azelin::InterfaceLanguage::English));
    if (!english) {
        std::fprintf(stderr, "dialog-shots: the English translation is not built in\n");
        return 1;
    }
    allSaved &= saveAll(folder, QStringLiteral("en-"), settings, messages, true);
    return allSaved ? 0 : 1;
}
