#include "app/CommandLine.h"
#include "app/RotatorFailureText.h"
#include "app/TMain.h"
#include "app/ControllerPassText.h"
#include "app/Translation.h"
#include "dialogs/TAboutBox.h"
#include "dialogs/TOptions.h"
#include "dialogs/TfrmProof.h"
#include "platform/RegistryHive.h"
#include "rotator/RotatorFailure.h"
#include "tests/support/RecordedMessages.h"
#include "tests/support/ScratchDir.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTranslator>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The texts the operator reads, under the language the command line and the
// system's locale choose: the built-in English translation or the program's own.

namespace azelin::test {
namespace {

struct LanguageCase {
    const char* name;
    QStringList arguments;
    QLocale::Language system;
    bool english;
};

const LanguageCase kLanguages[] = {
    {"lang en on a Japanese system", {"azelin", "--lang", "en"}, QLocale::Japanese, true},
    {"English system", {"azelin"}, QLocale::English, true},
    {"German system", {"azelin", "--track"}, QLocale::German, true},
    {"C locale", {"azelin"}, QLocale::C, true},
    {"Japanese system", {"azelin"}, QLocale::Japanese, false},
    {"lang ja on an English system", {"azelin", "--lang", "ja"}, QLocale::English, false},
};

// The windows and messages of one start, made after the translation is in place
// as the program makes them.
struct Start {
    ScratchDir dir;
    RecordedMessages messages;
    std::unique_ptr<TMain> window;
    std::unique_ptr<TOptions> options;
    std::unique_ptr<TAboutBox> about;
    std::unique_ptr<TfrmProof> proof;

    Start()
    {
        const QString settings = dir.file(QStringLiteral("azelin.xml"));
        window = std::make_unique<TMain>(settings, messages, nullptr);
        OptionsServices services;
        services.settingsFile = settings;
        services.registryFolder = registryFolderBeside(settings);
        services.stablePortFolder = dir.file(QStringLiteral("by-id"));
        options = std::make_unique<TOptions>(services, messages, nullptr);
        about = std::make_unique<TAboutBox>(messages, nullptr);
        proof = std::make_unique<TfrmProof>(nullptr);
    }

    bool optionsHasLabel(const QString& text) const
    {
        for (const QLabel* label : options->findChildren<QLabel*>())
            if (label->text() == text)
                return true;
        return false;
    }

    // The first check of the Options dialog on a first run.
    QString firstOptionsMessage()
    {
        options->show();
        messages.entries.clear();
        QTest::mouseClick(options->btnOk[0], Qt::LeftButton);
        return messages.entries.empty() ? QString() : messages.entries.front().text;
    }

    QString rotatorMessage()
    {
        messages.entries.clear();
        showRotatorFailure(messages, RotatorFailure{RotatorFailure::Kind::PortWillNotOpen, QStringLiteral("COM9")});
        return messages.entries.empty() ? QString() : messages.entries.front().text;
    }
};

struct ShownText {
    const char* what;
    std::function<QString(Start&)> shown;
    QString original;
    QString english;
};

const ShownText kShownTexts[] = {
    {"satellite group", [](Start& s) { return s.window->grpSatellite->title(); }, "Satllite", "Satellite"},
    {"About command", [](Start& s) { return s.window->actAboutBox->text(); }, "AboutBox", "About"},
    {"Options browse button", [](Start& s) { return s.options->btnFile1->text(); }, "Refer・・", "Browse…"},
    {"Options parking box", [](Start& s) { return s.options->cbxGoParking->text(); }, "Go to Pparking", "Go to parking"},
    {"Options pass in the controller", [](Start& s) { return s.options->cbxPassInController->text(); },
        "Pass in the controller", "Pass in the controller"},
    {"the controller playing the pass", [](Start&) { return controllerPassText({ControllerPass::Kind::Playing, 12, 900}); },
        "The controller holds the pass: pair 12 of 900", "The controller holds the pass: pair 12 of 900"},
    {"About box title", [](Start& s) { return s.about->windowTitle(); }, "バージョン情報", "About"},
    {"calibration title", [](Start& s) { return s.proof->windowTitle(); }, "校正", "Calibration"},
    {"calibration forward", [](Start& s) { return s.proof->btnGoForward->text(); }, "進む", "Next"},
    {"calibration exit", [](Start& s) { return s.proof->btnExit->text(); }, "終了", "Exit"},
    {"calibration first step", [](Start& s) { return s.proof->lblStep->text(); }, "Step1(水平オフセットの調整)",
        "Step 1 (azimuth offset)"},
    {"calibration first line", [](Start& s) { return s.proof->lblComment->text().section(QStringLiteral("\r\n"), 0, 0); },
        "・ローターの電源を入れ、方位角を0°に設定する。", "・Switch the rotator on and set the azimuth to 0°."},
    {"calibration speed step", [](Start& s) { return s.proof->btnMeasure->text(); }, "測定", "Measure"},
    {"calibration speed without a rotator", [](Start& s) { return s.proof->lblSpeedState->text(); }, "ローター未接続",
        "No rotator"},
    {"Options check", [](Start& s) { return s.firstOptionsMessage(); }, "CALSAT32のINIFILE指定が空白です",
        "No INI file is set for CALSAT32"},
    {"rotator port message", [](Start& s) { return s.rotatorMessage(); }, "COM9をOpenできません", "COM9 cannot be opened"},
};

TEST(TranslationTest, ControlsAndMessagesInTheChosenLanguage)
{
    for (const LanguageCase& c : kLanguages) {
        SCOPED_TRACE(c.name);
        const CommandLine commandLine = parseCommandLine(c.arguments);
        ASSERT_TRUE(commandLine.start.has_value());
        std::unique_ptr<QTranslator> translator(
            installTranslation(*QCoreApplication::instance(), commandLine.start->language, QLocale(c.system)));
        EXPECT_EQ(translator != nullptr, c.english);
        Start start;
        for (const ShownText& text : kShownTexts) {
            SCOPED_TRACE(text.what);
            EXPECT_EQ(text.shown(start), c.english ? text.english : text.original);
        }
        EXPECT_EQ(start.optionsHasLabel(QStringLiteral("Flow Control")), c.english);
        EXPECT_EQ(start.optionsHasLabel(QStringLiteral("Flow Cotorol")), !c.english);
    }
}

} // namespace
} // namespace azelin::test
