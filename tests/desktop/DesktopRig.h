#pragma once

#include "tests/desktop/DesktopSession.h"
#include "tests/desktop/DesktopWindows.h"
#include "tests/support/Gs232Simulator.h"
#include "tests/support/ProgramInstance.h"
#include "tests/support/ScratchDir.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

namespace azelin::test {

inline const QString kMainWindowTitle = QStringLiteral("Azelin on CALSAT32");
inline const QString kErrorBoxTitle = QStringLiteral("Error");
inline const QString kLineBoxTitle = QStringLiteral("Information");
inline const QString kOptionsTitle = QStringLiteral("Options");
inline const QString kTickTrace = QStringLiteral("TrackingDo");

// The built program as the operator meets it on a desktop: a copy in a scratch
// folder, with its settings file and the parent's registry folder beside it, on an
// X server of its own (managed by Openbox unless a test says otherwise), turning
// the controller simulator on a pseudo-terminal. Windows are worked with xdotool;
// screenshots go to desktop-shots/ in the build folder.
class DesktopRig : public ::testing::Test {
protected:
    static constexpr int kIntervalMs = 200;
    static constexpr int kWindowTimeoutMs = 15000;
    static constexpr int kGoneTimeoutMs = 5000;

    void SetUp() override;
    void TearDown() override;
    virtual DesktopSession::WindowManager windowManager() const { return DesktopSession::WindowManager::Openbox; }

    void startSimulator(const QStringList& options = {});
    // The observer file of a parent program in Tokyo.
    QString tokyoIni() const;
    void writeSettings(const QString& parentIni) const;
    // The rotator reached through rotctld at a local port, in the given mode.
    void useRotctld(quint16 port, int gsMode) const;
    // The parent's values while ISS is 29° up over Tokyo, in the west.
    void publishIssPass() const;
    void startProgram(const QStringList& arguments = {});
    // The controller on its line, the parent in Tokyo showing ISS up, and the
    // program running with its loop ticking.
    void startTrackingStation();

    // The first error or serial-line box the program shows before it has run the
    // given number of further ticks, or an empty id.
    QString waitForBoxWithin(qsizetype ticks, int timeoutMs) const;
    bool waitForLineOpened(int timeoutMs) const;
    // Whether the controller got a go-to command within the time.
    bool waitForGoTo(int timeoutMs) const;
    void shoot(const QString& moment) const;
    // What the program shows and traced, for failure messages.
    std::string state() const;
    QString programFile() const { return scratch.file(QStringLiteral("bin/azelin")); }
    QString settingsFile() const { return scratch.file(QStringLiteral("bin/azelin.xml")); }

    ScratchDir scratch;
    std::unique_ptr<DesktopSession> desktop;
    std::unique_ptr<DesktopWindows> windows;
    std::unique_ptr<Gs232Simulator> simulator;
    std::unique_ptr<ProgramInstance> program;

private:
    QString runtimeFolder() const { return scratch.file(QStringLiteral("runtime")); }
};

} // namespace azelin::test
