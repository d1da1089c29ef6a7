// Saves a picture of every dialog, each tab and each wizard step, so a person can
// check the texts and the layout by eye, first with the program's own texts and
// then with the English translation (files starting "en-"), the main window too:
//     dialog-shots OUTPUT_FOLDER
// Runs on any Qt platform; scripts/dialog-shots runs it under Xvfb with real fonts.

#include "app/TMain.h"
#include "app/Translation.h"
#include "dialogs/TAboutBox.h"
#include "dialogs/TOptions.h"
#include "dialogs/TSkyCalibration.h"
#include "dialogs/TfrmProof.h"
#include "platform/RegistryHive.h"
#include "platform/StderrMessages.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTranslator>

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
    const char* const tabs[] = {"options-application", "options-com-port", "options-gs232"};
    for (int tab = 0; tab < 3; ++tab) {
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
