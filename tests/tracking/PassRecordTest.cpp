#include "tracking/PassRecorder.h"
#include "tracking/PassRecordWriter.h"
#include "orbit/DateTime.h"
#include "tests/support/CsvFile.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace azelin {
namespace {

using test::readCsv;


TDateTime at(int hour, int minute, double second)
{
    return EncodeDate(2027, 1, 3) + (hour * 3600 + minute * 60 + second) / kSecondsPerDay;
}

TEST(PassRecordTest, FileNamesAreTheAosAndATargetSafeForAnyFileSystem)
{
    const struct {
        const char* target;
        TDateTime aos;
        const char* name;
    } cases[] = {
        {"ISS", at(18, 42, 10), "20270103-184210-ISS.csv"},
        {"ISS (ZARYA)", at(18, 42, 10), "20270103-184210-ISS_(ZARYA).csv"},
        {"NOAA 19", at(6, 5, 9.6), "20270103-060510-NOAA_19.csv"},
        {"a/b\\c:d*e?f\"g<h>i|j", at(0, 0, 0), "20270103-000000-a_b_c_d_e_f_g_h_i_j.csv"},
        {"../../etc/passwd", at(0, 0, 0), "20270103-000000-etc_passwd.csv"},
        {"..hidden. ", at(0, 0, 0), "20270103-000000-hidden.csv"},
        {"CON", at(1, 2, 3), "20270103-010203-CON.csv"},
        {"", at(1, 2, 3), "20270103-010203-pass.csv"},
        {"\t\n", at(1, 2, 3), "20270103-010203-pass.csv"},
        {"ふじ-3", at(1, 2, 3), "20270103-010203-ふじ-3.csv"},
        {"Moon", at(23, 59, 59.7), "20270104-000000-Moon.csv"},
        {"SO-50  [+]", at(12, 0, 0), "20270103-120000-SO-50_+.csv"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(passFileName(QString::fromUtf8(c.target), c.aos), QString::fromUtf8(c.name));
    }
    EXPECT_EQ(safeFileNamePart(QString(200, u'x')).size(), 64);
}

class PassRecorderTest : public testing::Test {
protected:
    QString settingsFile() const { return scratch.file(QStringLiteral("azelin.xml")); }
    QString folder() const { return scratch.file(QStringLiteral("passes")); }

    static PassRecordStart start(const QString& target, TDateTime aos)
    {
        return {.target = target, .aos = aos, .los = aos + 600 / kSecondsPerDay, .halfBeamDeg = 15,
                .forecast = plan::PointingForecast{.largestErrorDeg = 4.5, .secondsBeyondHalfBeam = 0}};
    }

    // A tick of a pass rising to 40° at its middle, the antenna `error` degrees off.
    static PassRecordRow row(TDateTime aos, int second, double error)
    {
        const double el = 40 - std::abs(second - 300) * 40.0 / 300;
        return {.utc = aos + second / kSecondsPerDay,
                .target = {.az = 100 + second * 0.2, .el = el},
                .goTo = plan::Direction{100 + second / 5, int(el)},
                .readBack = second == 7 ? std::nullopt : std::optional(plan::Direction{100 + second / 5, int(el)}),
                .errorDeg = second == 7 ? std::nullopt : std::optional(error),
                .heldBy = second < 100 ? PassHolder::Program : PassHolder::Controller};
    }

    // Records a pass of `seconds` ticks and waits until it is written.
    void recordPass(PassRecorder& recorder, const PassRecordStart& passStart, int seconds, PassRecordEnd end,
                    const std::function<double(int)>& error = [](int) { return 1.0; })
    {
        QSignalSpy recorded(&recorder, &PassRecorder::passRecorded);
        recorder.begin(passStart);
        for (int second = 0; second < seconds; ++second)
            recorder.add(row(passStart.aos, second, error(second)));
        recorder.end(end);
        ASSERT_TRUE(recorded.wait(5000));
    }

    test::ScratchDir scratch;
};

TEST_F(PassRecorderTest, APassReadsBackFromItsFileAndTheIndex)
{
    PassRecorder recorder(settingsFile(), 500);
    EXPECT_EQ(recorder.folder(), folder());
    const TDateTime aos = at(18, 42, 10);
    QSignalSpy recorded(&recorder, &PassRecorder::passRecorded);
    recorder.begin(start(QStringLiteral("ISS (ZARYA), \"the station\""), aos));
    // 20° off for a minute from second 200, above 10°: 60 s beyond half the beam.
    for (int second = 0; second < 600; ++second)
        recorder.add(row(aos, second, second >= 200 && second < 260 ? 20 : 1.5));
    recorder.alarm(WatchAlarm::Kind::Stall);
    recorder.alarm(WatchAlarm::Kind::Stall);
    recorder.alarm(WatchAlarm::Kind::Jump);
    recorder.end(PassRecordEnd::Stopped);
    ASSERT_TRUE(recorded.wait(5000));
    const QString file = QDir(folder()).filePath(QStringLiteral("20270103-184210-ISS_(ZARYA)_the_station.csv"));
    EXPECT_EQ(recorded.first().first().toString(), file);

    const std::vector<QStringList> rows = readCsv(file);
    ASSERT_EQ(rows.size(), 601u);
    EXPECT_EQ(rows[0].join(u','), "utc,target_az,target_el,goto_az,goto_el,readback_az,readback_el,error_deg,held_by");
    EXPECT_EQ(rows[1], (QStringList{"2027-01-03T18:42:10Z", "100.00", "0.00", "100", "0", "100", "0", "1.50", "program"}));
    EXPECT_EQ(rows[8], (QStringList{"2027-01-03T18:42:17Z", "101.40", "0.93", "101", "0", "", "", "", "program"}))
        << "a tick whose query failed";
    EXPECT_EQ(rows[301], (QStringList{"2027-01-03T18:47:10Z", "160.00", "40.00", "160", "40", "160", "40", "1.50",
                                      "controller"}));

    const std::vector<QStringList> index = readCsv(QDir(folder()).filePath(QStringLiteral("passes.csv")));
    ASSERT_EQ(index.size(), 2u);
    EXPECT_EQ(index[0].join(u','), "target,aos,los,highest_el,largest_error_deg,seconds_beyond_half_beam,"
                                   "forecast_error_deg,forecast_seconds_beyond_half_beam,alarms,ended,file");
    EXPECT_EQ(index[1], (QStringList{"ISS (ZARYA), \"the station\"", "2027-01-03T18:42:10Z", "2027-01-03T18:52:10Z",
                                     "40.0", "20.0", "60", "4.5", "0", "stall jump", "stopped",
                                     "20270103-184210-ISS_(ZARYA)_the_station.csv"}));
}

// The oldest passes' files go beyond the number kept; the index keeps every row. A
// pass tracked again after a stop gets a file of its own.
TEST_F(PassRecorderTest, KeepsTheLastPassesAndAFileForEachTrackingOfAPass)
{
    PassRecorder recorder(settingsFile(), 3);
    for (int pass = 0; pass < 5; ++pass)
        ASSERT_NO_FATAL_FAILURE(recordPass(recorder, start(QStringLiteral("AO-7"), at(pass, 0, 0)), 10, PassRecordEnd::Los));
    ASSERT_NO_FATAL_FAILURE(recordPass(recorder, start(QStringLiteral("AO-7"), at(4, 0, 0)), 10, PassRecordEnd::Los));
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files, QDir::Name),
              (QStringList{"20270103-030000-AO-7.csv", "20270103-040000-AO-7-2.csv", "20270103-040000-AO-7.csv",
                           "passes.csv"}));
    const std::vector<QStringList> index = readCsv(QDir(folder()).filePath(QStringLiteral("passes.csv")));
    ASSERT_EQ(index.size(), 7u);
    EXPECT_EQ(index[6].last(), "20270103-040000-AO-7-2.csv");
}

// A pass open when the program closes is recorded as closed.
TEST_F(PassRecorderTest, APassOpenAtTheCloseIsRecordedAsClosed)
{
    {
        PassRecorder recorder(settingsFile(), 500);
        recorder.begin(start(QStringLiteral("ISS"), at(1, 0, 0)));
        for (int second = 0; second < 30; ++second)
            recorder.add(row(at(1, 0, 0), second, 1));
    }
    EXPECT_EQ(readCsv(QDir(folder()).filePath(QStringLiteral("20270103-010000-ISS.csv"))).size(), 31u);
    const std::vector<QStringList> index = readCsv(QDir(folder()).filePath(QStringLiteral("passes.csv")));
    ASSERT_EQ(index.size(), 2u);
    EXPECT_EQ(index[1][9], "closed");
}

// Waits until every write asked of the recorder so far is made and told.
void waitForWrites(PassRecorder& recorder)
{
    bool written = false;
    recorder.afterWrites([&written] { written = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return written; }, 10000));
}

// A disk that fills during a pass loses the record, told once however many writes
// fail, over this pass and the next; the recorder takes every row all the same.
TEST_F(PassRecorderTest, AFullDiskLosesTheRecordToldOnce)
{
    test::SmallDisk disk(folder(), 16);
    PassRecorder recorder(settingsFile(), 500);
    QSignalSpy lost(&recorder, &PassRecorder::recordLost);
    QSignalSpy recorded(&recorder, &PassRecorder::passRecorded);
    for (int pass = 0; pass < 2; ++pass) {
        const TDateTime aos = at(pass + 1, 0, 0);
        recorder.begin(start(QStringLiteral("ISS"), aos));
        for (int second = 0; second < 3000; ++second)
            recorder.add(row(aos, second % 600, 1));
        recorder.end(PassRecordEnd::Los);
    }
    ASSERT_NO_FATAL_FAILURE(waitForWrites(recorder));
    ASSERT_EQ(lost.size(), 1);
    EXPECT_TRUE(lost.first().first().toString().startsWith(folder())) << lost.first().first().toString().toStdString();
    EXPECT_FALSE(lost.first().at(1).toString().isEmpty());
    EXPECT_TRUE(recorded.isEmpty()) << "a lost pass is not recorded whole";
}

// A folder that cannot be made (a file stands in its place) loses every pass's
// record, told once.
TEST_F(PassRecorderTest, AFolderThatCannotBeMadeLosesTheRecordToldOnce)
{
    scratch.write(QStringLiteral("passes"), "not a folder");
    PassRecorder recorder(settingsFile(), 500);
    QSignalSpy lost(&recorder, &PassRecorder::recordLost);
    for (int pass = 0; pass < 3; ++pass) {
        recorder.begin(start(QStringLiteral("ISS"), at(pass, 0, 0)));
        recorder.add(row(at(pass, 0, 0), 0, 1));
        recorder.end(PassRecordEnd::TrackingOff);
    }
    ASSERT_NO_FATAL_FAILURE(waitForWrites(recorder));
    EXPECT_EQ(lost.size(), 1);
    EXPECT_EQ(test::ScratchDir::read(scratch.file(QStringLiteral("passes"))), "not a folder");
}

// Once a pass is recorded whole again, the next loss is told again.
TEST_F(PassRecorderTest, ALossAfterAWholePassIsToldAgain)
{
    PassRecorder recorder(settingsFile(), 500);
    QSignalSpy lost(&recorder, &PassRecorder::recordLost);
    ASSERT_NO_FATAL_FAILURE(recordPass(recorder, start(QStringLiteral("ISS"), at(1, 0, 0)), 10, PassRecordEnd::Los));
    const QString passes = folder();
    ASSERT_TRUE(QDir(passes).removeRecursively());
    scratch.write(QStringLiteral("passes"), "in the way");
    recorder.begin(start(QStringLiteral("ISS"), at(2, 0, 0)));
    recorder.end(PassRecordEnd::Los);
    ASSERT_NO_FATAL_FAILURE(waitForWrites(recorder));
    ASSERT_EQ(lost.size(), 1);
    QFile::remove(passes);
    ASSERT_NO_FATAL_FAILURE(recordPass(recorder, start(QStringLiteral("ISS"), at(3, 0, 0)), 10, PassRecordEnd::Los));
    QFile::remove(QDir(passes).filePath(QStringLiteral("passes.csv")));
    ASSERT_TRUE(QDir(passes).removeRecursively());
    scratch.write(QStringLiteral("passes"), "in the way again");
    recorder.begin(start(QStringLiteral("ISS"), at(4, 0, 0)));
    recorder.end(PassRecordEnd::Los);
    ASSERT_NO_FATAL_FAILURE(waitForWrites(recorder));
    EXPECT_EQ(lost.size(), 2);
}

} // namespace
} // namespace azelin
