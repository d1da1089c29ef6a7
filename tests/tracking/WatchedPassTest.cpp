#include "tracking/PassRecorder.h"
#include "tracking/WatchedPass.h"
#include "tests/support/CsvFile.h"
#include "tests/support/ScratchDir.h"
#include "tools/gs232-sim/SimController.h"

#include <QDir>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

// A pass watched tick by tick against the simulator's own controller model, jammed,
// reversed or short of range as a real one may be: when each fault is found, and what
// the pass's record and its error trace hold afterwards.

namespace azelin {
namespace {

const TDateTime aos = 46000.5; // 2025-12-09 12:00 UT

struct Fault {
    const char* name;
    sim::ControllerConfig controller;
    int fromAz = 100; // the satellite's azimuth at the first tick, 1° a second on
    std::optional<WatchAlarm::Kind> found;
    double faultAt = 0;      // seconds into the pass
    double foundWithin = 0;  // seconds after the fault
    const char* recorded;    // the index's alarms
};

sim::ControllerConfig controller(double startAz)
{
    sim::ControllerConfig c;
    c.startAzimuth = startAz;
    c.startElevation = 20;
    return c;
}

TEST(WatchedPassTest, FindsEachFaultInTimeAndRecordsIt)
{
    sim::ControllerConfig jammed = controller(100);
    jammed.azimuthFault.jamAfterSeconds = 30;
    sim::ControllerConfig reversed = controller(100);
    reversed.azimuthFault.reversed = true;
    sim::ControllerConfig short360 = controller(330);
    short360.maxAzimuth = 360;
    const Fault faults[] = {
        {"a sound rotator", controller(100), 100, std::nullopt, 0, 0, ""},
        {"the azimuth jammed at 30 s", jammed, 100, WatchAlarm::Kind::Stall, 30, 3 + 1, "stall"},
        {"the azimuth wired the wrong way", reversed, 100, WatchAlarm::Kind::WrongWay, 0, 4, "wrong-way"},
        {"a 360° controller under an overlap plan", short360, 330, WatchAlarm::Kind::AtStop, 30, 4, "at-stop"},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.name);
        test::ScratchDir scratch;
        PassRecorder recorder(scratch.file(QStringLiteral("azelin.xml")), 500);
        QSignalSpy recorded(&recorder, &PassRecorder::passRecorded);
        const WatchSetup setup{.speeds = {.azimuth = 3, .elevation = 3}, .deadBand = 0, .stallSeconds = 3, .offset = 0,
                               .elOffset = 0};
        WatchedPass watched(setup, &recorder);
        watched.begin({.target = QStringLiteral("ISS"), .aos = aos, .los = aos + 120 / kSecondsPerDay,
                       .halfBeamDeg = 15, .forecast = std::nullopt});
        sim::SimController rotator(f.controller);
        std::optional<plan::Direction> goTo;
        std::optional<double> foundAt;
        std::vector<WatchAlarm> alarms;
        for (int second = 0; second <= 120; ++second) {
            // The satellite 1° a second on in azimuth, past 360 into the overlap.
            const double az = f.fromAz + second;
            const plan::Direction readBack{int(std::lround(rotator.azimuth(second))), int(std::lround(rotator.elevation(second)))};
            const WatchVerdict verdict = watched.tick({.seconds = double(second),
                                                       .utc = aos + second / kSecondsPerDay,
                                                       .target = {.az = std::fmod(az, 360), .el = 30},
                                                       .goTo = goTo,
                                                       .readBack = readBack,
                                                       .heldBy = PassHolder::Program});
            for (const WatchAlarm& alarm : verdict.alarms) {
                alarms.push_back(alarm);
                if (f.found && alarm.kind == *f.found && !foundAt)
                    foundAt = second;
            }
            goTo = plan::Direction{int(az) + 2, 30};
            rotator.handle(QString::asprintf("W%03d %03d", goTo->az, goTo->el).toLatin1(), second);
        }
        watched.end(PassRecordEnd::Stopped);

        if (f.found) {
            ASSERT_TRUE(foundAt.has_value());
            EXPECT_LE(*foundAt - f.faultAt, f.foundWithin) << "found " << *foundAt << " s into the pass";
        } else {
            for (const WatchAlarm& alarm : alarms)
                ADD_FAILURE() << "alarm " << int(alarm.kind) << " at " << alarm.at;
        }
        ASSERT_TRUE(watched.last().has_value());
        EXPECT_FALSE(watched.current().has_value());
        EXPECT_EQ(watched.last()->points.size(), 121u);
        EXPECT_EQ(watched.last()->alarms.size(), alarms.size());

        ASSERT_TRUE(recorded.wait(5000));
        const QString folder = scratch.file(QStringLiteral("passes"));
        EXPECT_EQ(test::readCsv(QDir(folder).filePath(QStringLiteral("20251209-120000-ISS.csv"))).size(), 122u);
        const std::vector<QStringList> index = test::readCsv(QDir(folder).filePath(QStringLiteral("passes.csv")));
        ASSERT_EQ(index.size(), 2u);
        EXPECT_EQ(index[1][8].split(u' ').first(), QString::fromLatin1(f.recorded)) << index[1][8].toStdString();
    }
}

// Before AOS the antenna waits where the pass rises: the record keeps its error, the
// picture leaves it out, so that its scale is the pass's own.
TEST(WatchedPassTest, TheErrorBelowTheHorizonIsLeftOutOfThePicture)
{
    test::ScratchDir scratch;
    PassRecorder recorder(scratch.file(QStringLiteral("azelin.xml")), 500);
    QSignalSpy recorded(&recorder, &PassRecorder::passRecorded);
    WatchedPass watched({.speeds = {.azimuth = 3, .elevation = 3}, .deadBand = 0, .stallSeconds = 3, .offset = 0, .elOffset = 0},
                        &recorder);
    watched.begin({.target = QStringLiteral("ISS"), .aos = aos, .los = aos + 60 / kSecondsPerDay, .halfBeamDeg = 15,
                   .forecast = std::nullopt});
    const plan::Direction parked{0, 0};
    for (const double el : {-5.0, 5.0}) {
        const WatchVerdict verdict = watched.tick({.seconds = el,
                                                   .utc = aos + el / kSecondsPerDay,
                                                   .target = {.az = 240, .el = el},
                                                   .goTo = parked,
                                                   .readBack = parked,
                                                   .heldBy = PassHolder::Program});
        EXPECT_GT(verdict.errorDeg.value_or(0), 100) << "the verdict keeps the error at " << el << "°";
    }
    watched.end(PassRecordEnd::Los);
    ASSERT_TRUE(watched.last().has_value());
    ASSERT_EQ(watched.last()->points.size(), 2u);
    EXPECT_FALSE(watched.last()->points[0].measuredDeg.has_value()) << "below the horizon";
    EXPECT_GT(watched.last()->points[1].measuredDeg.value_or(0), 100) << "above it";
    ASSERT_TRUE(recorded.wait(5000));
    const std::vector<QStringList> rows
        = test::readCsv(QDir(scratch.file(QStringLiteral("passes"))).filePath(QStringLiteral("20251209-120000-ISS.csv")));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_FALSE(rows[1][7].isEmpty()) << "the record keeps the error below the horizon";
}

} // namespace
} // namespace azelin
