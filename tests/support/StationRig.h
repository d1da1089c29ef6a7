#pragma once

#include "platform/RegFile.h"
#include "platform/RegistryHive.h"
#include "platform/UserMessages.h"
#include "settings/SettingsAccess.h"
#include "tests/support/CommandLog.h"
#include "tests/support/Gs232Simulator.h"
#include "tests/support/SwingCheck.h"
#include "tests/support/ScratchDir.h"

#include <QDir>
#include <QFile>
#include <QEventLoop>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace azelin::test {

inline constexpr const char* kParentKey = "Software\\Parent\\Calsat32";
inline const QString kIss = QStringLiteral("ISS (ZARYA)");
inline const QString kAo7 = QStringLiteral("OSCAR 7 (AO-7)");

// Stands in for the message boxes. With a hold time each message runs a nested
// event loop for that long, as a modal box does, so timer ticks keep arriving.
class BoxMessages : public UserMessages {
public:
    void show(MessageIcon icon, const QString& text) override
    {
        entries.push_back({icon, text});
        ++depth;
        deepest = std::max(deepest, depth);
        if (holdMs > 0) {
            QEventLoop loop;
            QTimer::singleShot(holdMs, &loop, &QEventLoop::quit);
            loop.exec();
        }
        --depth;
    }

    QStringList texts() const
    {
        QStringList all;
        for (const auto& entry : entries)
            all << entry.text;
        return all;
    }

    struct Entry {
        MessageIcon icon;
        QString text;
    };
    std::vector<Entry> entries;
    int holdMs = 0;
    int depth = 0;
    int deepest = 0;
};

struct RigSettings {
    int gsMode = 1;
    QString app = QStringLiteral("CALSAT32");
    int interval = 200;
    int offset = 0;
    int parkingAz = 0;
    int parkingEl = 0;
    bool goParking = false;
    int deadBand = 0;
    int reconnectSeconds = 0; // the failures of a lost line are told at once, as without a reconnect
    QString elementsFile;     // empty: the project's elements file
    QString port;             // empty: the simulator's device
    int elOffset = 0;
    QByteArray observerIni;   // the parent's INI file; empty: a Tokyo observer
};

// A station on a scratch settings file: a hive, a Tokyo observer, the real elements
// file, the controller simulator on a pseudo-terminal and, when asked, parent-sim
// as the parent program. What runs on it (the main window, the loop alone) is the
// deriving rig's.
class StationRig : public ::testing::Test {
protected:
    // A deriving rig closes what runs on the station in its own destructor, so the
    // link closes before the simulator goes.
    ~StationRig() override
    {
        if (parent.state() != QProcess::NotRunning) {
            parent.terminate();
            parent.waitForFinished(3000);
        }
    }

    QString settingsFile() const { return scratch.file(QStringLiteral("azelin.xml")); }
    QString hive() const { return registryFolderBeside(settingsFile()); }
    static QString elementsFile() { return qEnvironmentVariable("AZELIN_SOURCE_DIR") + QStringLiteral("/tests/data/elements.txt"); }

    void startSimulator(const QStringList& options)
    {
        simulator = std::make_unique<Gs232Simulator>(options);
        ASSERT_TRUE(simulator->started());
    }

    void writeSettings(const RigSettings& rig)
    {
        scratch.write(QStringLiteral("tokyo.ini"), !rig.observerIni.isEmpty() ? rig.observerIni
                : QByteArray("[MYQTH]\nMyIdo=35.6895\nMyKeido=139.6917\nMyTakasa=40\n"
                             "[TIMEOFFSET]\nTimeOffset=32400\nChrLST=JST\n"));
        QDir().mkpath(hive());
        namespace s = settings;
        TXMLIniFile ini(settingsFile());
        s::write(ini, s::main_window::Interval, rig.interval);
        s::write(ini, s::app::App, rig.app);
        s::write(ini, s::app::Inifile, scratch.file(QStringLiteral("tokyo.ini")));
        s::write(ini, s::app::Elements, rig.elementsFile.isEmpty() ? elementsFile() : rig.elementsFile);
        s::write(ini, s::app::RegKey, QString::fromLatin1(kParentKey));
        const QString device = simulator ? simulator->devicePath() : QStringLiteral("/dev/null/none");
        s::write(ini, s::com::Port, rig.port.isEmpty() ? device : rig.port);
        s::write(ini, s::com::FlowControl, QStringLiteral("NONE"));
        s::write(ini, s::gs232::GsMode, rig.gsMode);
        s::write(ini, s::gs232::Offset, rig.offset);
        s::write(ini, s::gs232::ElOffset, rig.elOffset);
        s::write(ini, s::gs232::ParkingAz, rig.parkingAz);
        s::write(ini, s::gs232::ParkingEl, rig.parkingEl);
        s::write(ini, s::gs232::GoParking, rig.goParking);
        s::write(ini, s::gs232::DeadBand, rig.deadBand);
        s::write(ini, s::gs232::ReconnectSeconds, rig.reconnectSeconds);
        ini.UpdateFile();
    }

    // The parent's five values, written the way the parent program would.
    void publish(const QString& satellite, const QString& revolution, const QString& mjd, const QString& az, const QString& el)
    {
        auto text = [](const char* name, const QString& value) {
            return RegFileValue{QString::fromLatin1(name), RegFileValue::Kind::String, value};
        };
        ASSERT_TRUE(writeRegFile(QDir(hive()).filePath(QStringLiteral("parent.reg")),
            {{RegistryRoot::CurrentUser, QString::fromLatin1(kParentKey), false,
                {text("Satellite", satellite), text("Revolution", revolution), text("MJD", mjd), text("Azimuth", az),
                    text("Elevation", el)}}}));
    }

    void startParent(const QStringList& options)
    {
        // A parent of an earlier case left its values behind: the loop's first tick comes
        // at once, so the wait below must see the new parent's own first values.
        QFile::remove(QDir(hive()).filePath(QStringLiteral("parent.reg")));
        restartParent(options);
    }

    // A parent started over the values its predecessor left, as a parent restarted while
    // the window runs would be: the window never finds the key gone.
    void restartParent(const QStringList& options)
    {
        parent.start(qEnvironmentVariable("AZELIN_BUILD_DIR") + QStringLiteral("/tools/parent-sim/parent-sim"),
            QStringList{"--hive", hive(), "--file", "parent.reg", "--key", kParentKey, "--elements", elementsFile(), "--ini",
                scratch.file(QStringLiteral("tokyo.ini"))}
                + options);
        ASSERT_TRUE(parent.waitForStarted(5000));
        ASSERT_TRUE(waitFor([&] { return QFile::exists(QDir(hive()).filePath(QStringLiteral("parent.reg"))); }, 10000))
            << parent.readAllStandardError().toStdString();
    }

    static bool waitFor(const std::function<bool()>& condition, int timeoutMs)
    {
        return QTest::qWaitFor(condition, timeoutMs);
    }

    QStringList commandsSinceOpen() const { return simulator->commands(); }

    ScratchDir scratch;
    BoxMessages messages;
    std::unique_ptr<Gs232Simulator> simulator;
    QProcess parent;
};

} // namespace azelin::test
