#pragma once

#include "rotator/TGS232.h"
#include "tests/rotator/RecordedFailures.h"
#include "tests/rotator/SettingsFile.h"
#include "tests/support/Gs232Simulator.h"
#include "tests/support/RotctldProcess.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <memory>

namespace azelin::test {

// A driver set to reach its rotator through rotctld at a local port.
class RotctldTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(RotctldProcess::installed()) << "rotctld is missing: scripts/ensure-packages installs libhamlib-utils";
        writeSetting(settingsFile, settings::gs232::Link, "rotctld");
        writeSetting(settingsFile, settings::rotctld::Host, "127.0.0.1");
    }

    void useRotctldAt(quint16 port) { writeSetting(settingsFile, settings::rotctld::Port, int(port)); }

    // rotctld with a GS-232 model (601 speaks the A form, 603 the B form) on the simulator.
    void startGs232Rotctld(int model, const QStringList& simulatorOptions = {})
    {
        simulator = std::make_unique<Gs232Simulator>(simulatorOptions);
        ASSERT_TRUE(simulator->started()) << "gs232-sim did not start";
        rotctld = std::make_unique<RotctldProcess>(
            QStringList{"-m", QString::number(model), "-r", simulator->devicePath(), "-s", "9600"});
        ASSERT_TRUE(rotctld->running()) << rotctld->errors().toStdString();
        useRotctldAt(rotctld->port());
    }

    void startDummyRotctld()
    {
        rotctld = std::make_unique<RotctldProcess>(QStringList{"-m", "1"});
        ASSERT_TRUE(rotctld->running()) << rotctld->errors().toStdString();
        useRotctldAt(rotctld->port());
    }

    void set(const settings::Key<int>& key, int value) { writeSetting(settingsFile, key, value); }

    ScratchDir scratch;
    QString settingsFile = scratch.file(QStringLiteral("Azelin.xml"));
    RecordedFailures failures;
    std::unique_ptr<TGS232> driver = std::make_unique<TGS232>(failures.handler());
    std::unique_ptr<Gs232Simulator> simulator;
    std::unique_ptr<RotctldProcess> rotctld;
};

} // namespace azelin::test
