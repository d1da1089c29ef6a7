// Whole passes with the window tracking a controller simulator that does not follow:
// its azimuth jammed mid-pass, wired the wrong way round, or set to 360° under
// settings of 450°; and a sound one whose pass record fills a small disk. What the
// rotator was told after the fault comes from the simulator's own command log, when
// it happened from its logs' timestamps, and the pass's record is read back.
#include "app/WatchAlarmText.h"
#include "tests/app/PassPlayRig.h"
#include "tests/support/CsvFile.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TraceRecorder.h"
#include "tools/gs232-sim/PositionLog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <iostream>

namespace azelin::test {
namespace {

// Simulated seconds per real second, for the pass and the rotator alike; the loop
// ticks once a simulated second, as at a station.
constexpr int kSpeed = 10;
constexpr int kTickMs = 1000 / kSpeed;
constexpr double kStallSeconds = 3; // the setting's default
constexpr double kIssCrossing = 58139.47042; // over Tokyo, 240° through north to 44°, 45° high
constexpr double kLeadMinutes = 2.5;         // the parent starts this long before AOS

struct WatchCase {
    const char* id;
    const char* name;
    QStringList fault; // gs232-sim's options
    int maxAz = 450;
    bool unattended = false; // --track: no box, and the next pass taken up
    std::optional<WatchAlarm::Kind> alarm;
    const char* recorded = ""; // the alarms in the index of passes
    bool smallDisk = false;
};

void PrintTo(const WatchCase& c, std::ostream* out)
{
    *out << c.name;
}

// The jam comes 240 simulated seconds after AOS, with the satellite high and its
// azimuth turning a degree or more a second: the antenna is told to move on every
// tick. The controller starts at 180°, so that a motor wired the wrong way turns
// away from the pass's first go-to rather than resting at its stop.
const WatchCase kCases[] = {
    {"JammedAzimuthUnattended", "the azimuth jammed mid-pass, unattended",
     {"--jam-az", QString::number((kLeadMinutes * 60 + 240) / kSpeed + 0.05)}, 450, true, WatchAlarm::Kind::Stall,
     "stall"},
    {"ReversedAzimuth", "the azimuth wired the wrong way round", {"--reverse-az"}, 450, false, WatchAlarm::Kind::WrongWay,
     "wrong-way"},
    {"ControllerSetTo360", "a 360° controller under 450° settings", {}, 360, false, WatchAlarm::Kind::AtStop, "at-stop"},
    {"RecordOnAFullDisk", "a sound pass whose record fills a small disk", {}, 450, false, std::nullopt, "", true},
};

struct Told {
    WatchAlarm alarm;
    QDateTime at;      // wall clock
    QString summary;   // the summary line just after
};

class WatchedPassOnControllerTest : public PassPlayRig, public testing::WithParamInterface<WatchCase> {
protected:
    QString positionLog() const { return scratch.file(QStringLiteral("positions.log")); }
    QString passes() const { return scratch.file(QStringLiteral("passes")); }

    void startWatchedPass(const WatchCase& c, const QStringList& parentExtra)
    {
        startSimulator(QStringList{"--max-az", QString::number(c.maxAz), "--az-speed", "3", "--el-speed", "3", "--az", "180",
                           "--speed-scale", QString::number(kSpeed), "--position-log", positionLog()}
            + c.fault);
        RigSettings rig;
        rig.gsMode = 1;
        rig.interval = kTickMs;
        writeSettings(rig);
        {
            namespace s = settings;
            TXMLIniFile ini(settingsFile());
            s::write(ini, s::gs232::RotateSpeed, 3);
            s::write(ini, s::gs232::AzSpeed, 3.0);
            s::write(ini, s::gs232::ElSpeed, 3.0);
            ini.UpdateFile();
        }
        startParent(QStringList{"--satellite", kIss, "--start-mjd", mjdText(kIssCrossing - kLeadMinutes / 1440), "--speed",
                        QString::number(kSpeed), "--period", "50"}
            + parentExtra);
        openWindowAndWatch();
        QObject::connect(window->Loop, &TrackingLoop::watchAlarm, window.get(), [this](const WatchAlarm& alarm) {
            told.push_back({alarm, QDateTime::currentDateTimeUtc(), window->lblAOSAz->text()});
        });
        QObject::connect(window->Loop, &TrackingLoop::trackingChanged, window.get(),
                         [this](bool on, TrackingReason why) { changes.push_back({on, why}); });
        if (c.unattended)
            window->SetTrackWhenPredicted(true);
        else
            switchTrackingOn();
    }

    std::vector<Told> toldOf(WatchAlarm::Kind kind) const
    {
        std::vector<Told> found;
        for (const Told& t : told)
            if (t.alarm.kind == kind)
                found.push_back(t);
        return found;
    }

    // The controller's commands with their wall-clock times, from its log.
    std::vector<std::pair<QDateTime, QString>> timedCommands() const
    {
        QFile log(simulator->logPath());
        std::vector<std::pair<QDateTime, QString>> all;
        if (!log.open(QIODevice::ReadOnly))
            return all;
        for (const QByteArray& line : log.readAll().split('\n')) {
            const qsizetype tab = line.indexOf('\t');
            if (tab > 0)
                all.emplace_back(QDateTime::fromString(QString::fromLatin1(line.left(tab)), Qt::ISODateWithMs),
                                 QString::fromLatin1(line.mid(tab + 1)));
        }
        return all;
    }

    // The pass's own file and the index, read back once the record is written.
    void readRecord(std::vector<QStringList>& pass, std::vector<QStringList>& index) const
    {
        const QStringList files = QDir(passes()).entryList({QStringLiteral("*-ISS*.csv")}, QDir::Files, QDir::Name);
        ASSERT_EQ(files.size(), 1) << files.join(u' ').toStdString();
        pass = readCsv(QDir(passes()).filePath(files.first()));
        index = readCsv(QDir(passes()).filePath(QStringLiteral("passes.csv")));
    }

    std::vector<Told> told;
    std::vector<std::pair<bool, TrackingReason>> changes;
    TraceRecorder traces;
};

TEST_P(WatchedPassOnControllerTest, TheFaultIsToldActedOnAndRecorded)
{
    const WatchCase& c = GetParam();
    std::optional<SmallDisk> disk;
    if (c.smallDisk)
        disk.emplace(passes(), 16);
    // The unattended station's next pass: the parent selects another satellite once
    // the stall has had time to be found.
    const double switchAt = kIssCrossing + 300.0 / kSecondsPerDay;
    startWatchedPass(c, c.unattended ? QStringList{"--switch-to", kAo7, "--switch-at", mjdText(switchAt)} : QStringList{});
    const int passWallMs = int((kLeadMinutes * 60 + 700) * 1000 / kSpeed) + 20000;

    if (c.alarm && stopsTracking(*c.alarm)) {
        ASSERT_TRUE(waitFor([&] { return !toldOf(*c.alarm).empty() && !tracking(); }, passWallMs))
            << "the fault was not found";
        const Told found = toldOf(*c.alarm).front();
        // Stopped at once: the last go-to before it was told is followed by an S, within
        // a tick, and not by another go-to; attended, none comes after it either.
        const qsizetype ticks = qsizetype(samples.size());
        ASSERT_TRUE(waitFor([&] { return qsizetype(samples.size()) >= ticks + 10; }, 10000));
        const std::vector<std::pair<QDateTime, QString>> log = timedCommands();
        std::size_t stop = 0;
        for (std::size_t i = 0; i < log.size(); ++i) {
            if (log[i].first > found.at)
                break;
            if (log[i].second.startsWith(u'W'))
                stop = i;
        }
        while (stop < log.size() && log[stop].second != QStringLiteral("S"))
            ++stop;
        ASSERT_LT(stop, log.size()) << "no stop";
        EXPECT_LE(std::abs(found.at.msecsTo(log[stop].first)), kTickMs) << "the stop came late";
        QStringList after;
        for (std::size_t i = stop; i < log.size(); ++i)
            after << log[i].second;
        if (!c.unattended) {
            EXPECT_EQ(gotoCommands(after).size(), 0u) << "a go-to after the stop: " << after.join(u' ').toStdString();
        }
        EXPECT_EQ(found.summary, watchAlarmText(found.alarm));
        EXPECT_TRUE(traces.any([&](const QString& line) { return line.endsWith(watchAlarmText(found.alarm)); }));
        EXPECT_EQ(toldOf(*c.alarm).size(), 1u);
        EXPECT_EQ(found.alarm.axis, RotatorAxis::Azimuth);
        EXPECT_TRUE(std::any_of(changes.begin(), changes.end(),
                                [](const auto& change) { return !change.first && change.second == TrackingReason::RotatorStopped; }));
    }

    std::optional<double> stoppedAfterJam; // simulated seconds
    if (c.alarm == WatchAlarm::Kind::Stall) {
        const Told found = toldOf(WatchAlarm::Kind::Stall).front();
        EXPECT_EQ(found.summary, QStringLiteral("Azimuth stalled at %1°: stopped").arg(found.alarm.at));
        // The jam's instant: the simulator's start, as its first logged position, and
        // the seconds it was given; the stop's from its command log.
        const std::vector<sim::LoggedPosition> positions = sim::readPositionLog(positionLog());
        ASSERT_FALSE(positions.empty());
        const QDateTime jammed = positions.front().time.addMSecs(qint64(c.fault[1].toDouble() * 1000));
        std::optional<QDateTime> stopped;
        for (const auto& [at, command] : timedCommands())
            if (command == QStringLiteral("S") && at > jammed && !stopped)
                stopped = at;
        ASSERT_TRUE(stopped.has_value());
        stoppedAfterJam = double(jammed.msecsTo(*stopped)) * kSpeed / 1000;
        // Unattended: nobody is shown a box, and the next pass is taken up by itself.
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
        ASSERT_TRUE(waitFor([&] { return tracking(); }, passWallMs)) << "the next pass was not taken up";
        EXPECT_EQ(window->Loop->satelliteName(), kAo7);
        EXPECT_EQ(changes.back(), std::make_pair(true, TrackingReason::PassPredicted));
    }
    if (c.alarm == WatchAlarm::Kind::WrongWay) {
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Azimuth turns the wrong way: check the wiring and the offset")});
    }

    if (c.alarm == WatchAlarm::Kind::AtStop || !c.alarm) {
        ASSERT_TRUE(waitFor([&] { return !tracking(); }, passWallMs)) << "the pass never ended";
        QStringList found;
        for (const Told& t : told)
            found << watchAlarmText(t.alarm);
        EXPECT_EQ(changes.back(), std::make_pair(false, TrackingReason::PassOver))
            << "tracking went on to the end; told: " << found.join(u'\n').toStdString() << "\n"
            << simulator->commands().join(u' ').toStdString();
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
    }
    if (c.alarm == WatchAlarm::Kind::AtStop) {
        const std::vector<Told> found = toldOf(WatchAlarm::Kind::AtStop);
        ASSERT_EQ(found.size(), 1u) << "told once";
        EXPECT_EQ(found.front().summary,
                  QStringLiteral("The controller holds azimuth at 360°: its range is smaller than the settings say"));
        // Planned again within the range the controller shows: once the plan is there,
        // no go-to beyond 360° goes out.
        QStringList after;
        for (const auto& [at, command] : timedCommands())
            if (at > found.front().at)
                after << command;
        const std::vector<plan::Direction> gotos = gotoCommands(after);
        ASSERT_GT(gotos.size(), 5u);
        EXPECT_TRUE(std::all_of(gotos.begin() + 2, gotos.end(), [](plan::Direction d) { return d.az <= 360; }));
    }
    if (c.smallDisk) {
        // The record's loss told once, on the summary line and in the trace; the pass
        // was tracked to its end all the same.
        ASSERT_TRUE(waitFor([&] { return traces.any([](const QString& l) { return l.startsWith(QStringLiteral("Pass record lost")); }); },
                            5000));
        const QStringList lost = traces.names().filter(QRegularExpression(QStringLiteral("^Pass record lost")));
        EXPECT_EQ(lost.size(), 1) << lost.join(u'\n').toStdString();
        EXPECT_TRUE(window->lblAOSAz->text().startsWith(QStringLiteral("The pass record cannot be written: ")))
            << window->lblAOSAz->text().toStdString();
        EXPECT_TRUE(told.empty());
        return;
    }

    // The record of the pass, read back: a row a tick with the go-to and the read-back,
    // and the pass's row in the index with its alarm.
    const QString index = QDir(passes()).filePath(QStringLiteral("passes.csv"));
    ASSERT_TRUE(waitFor([&] { return readCsv(index).size() >= 2; }, 5000)) << "no pass in the index";
    std::vector<QStringList> pass;
    std::vector<QStringList> rows;
    ASSERT_NO_FATAL_FAILURE(readRecord(pass, rows));
    ASSERT_GE(pass.size(), 3u);
    EXPECT_EQ(pass.front().join(u','), QStringLiteral("utc,target_az,target_el,goto_az,goto_el,readback_az,readback_el,error_deg,held_by"));
    for (std::size_t i = 1; i < pass.size(); ++i)
        ASSERT_EQ(pass[i].size(), 9) << pass[i].join(u',').toStdString();
    if (c.alarm == WatchAlarm::Kind::Stall) {
        // The stall's time, from the pass's own rows (a tick each, the parent's time):
        // the axis read back where it jammed from `stuck` on, and was told to move (its
        // go-to more than 2° off) from `toMove` on; the record ends at the stop. A
        // satellite that creeps on tells the jammed axis to move only once its go-to
        // has moved off.
        const auto utc = [](const QStringList& row) { return QDateTime::fromString(row[0], Qt::ISODate); };
        const QString jammedAz = pass.back()[5];
        std::size_t stuck = pass.size() - 1;
        while (stuck > 1 && pass[stuck - 1][5] == jammedAz)
            --stuck;
        std::size_t toMove = stuck;
        while (toMove + 1 < pass.size() && std::abs(pass[toMove][3].toInt() - jammedAz.toInt()) <= 2)
            ++toMove;
        const double tick = kTickMs * kSpeed / 1000.0;
        const double stoppedAfterStuck = double(utc(pass[stuck]).secsTo(utc(pass.back())));
        const double stoppedAfterTold = double(utc(pass[toMove]).secsTo(utc(pass.back())));
        std::cout << c.name << ": stopped " << stoppedAfterJam.value_or(-1) << " simulated s after the jam, "
                  << stoppedAfterStuck << " s after the first read where it jammed, " << stoppedAfterTold
                  << " s after it was first told to move from there (stall time " << kStallSeconds << " s, a tick "
                  << tick << " s)" << std::endl;
        // The parent's time is in whole seconds: a second either way. The stall's clock
        // runs once the go-to stands off the jammed axis by more than a read's rounding,
        // which a creeping go-to may reach only as it is told to move.
        EXPECT_GE(stoppedAfterStuck, kStallSeconds - tick - 1) << "stopped before the stall time";
        EXPECT_LE(stoppedAfterTold, kStallSeconds + tick + 1) << "stopped late";
    }
    const QStringList& last = pass.back();
    EXPECT_FALSE(last[5].isEmpty()) << "the read-back";
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][0], kIss);
    EXPECT_TRUE(rows[1][8].split(u' ').contains(QString::fromLatin1(c.recorded))) << rows[1].join(u',').toStdString();
    EXPECT_EQ(rows[1][9], c.alarm == WatchAlarm::Kind::AtStop ? QStringLiteral("los") : QStringLiteral("stopped"));
    std::cout << c.name << ": the pass's record " << QFileInfo(QDir(passes()).filePath(rows[1][10])).size() << " bytes, "
              << pass.size() - 1 << " rows" << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Faults, WatchedPassOnControllerTest, testing::ValuesIn(kCases),
    [](const testing::TestParamInfo<WatchCase>& param) { return std::string(param.param.id); });

} // namespace
} // namespace azelin::test
