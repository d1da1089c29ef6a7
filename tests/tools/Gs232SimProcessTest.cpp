#include "tests/support/Gs232Simulator.h"
#include "tools/gs232-sim/PositionLog.h"
#include "tools/gs232-sim/TimedTable.h"
#include "tests/support/RawSerialClient.h"
#include "tests/support/ScratchDir.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include <QThread>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <functional>

namespace azelin {
namespace {

using test::Gs232Simulator;
using test::RawSerialClient;

// The timed tables below play at ten times: a step of 1 s lasts a tenth of a second.
constexpr double tableScale = 10;
constexpr double secondsPerPair = 1 / tableScale;

// A table the antenna follows easily, as a pass at its slowest: pair k (from 1) at
// azimuth 10 + (k - 1) / 5 and elevation 20 + (k - 1) / 100, whole degrees.
sim::TablePair slowPair(int k)
{
    return {10 + (k - 1) / 5, 20 + (k - 1) / 100};
}

QByteArray slowTable(int pairs)
{
    QByteArray command = "W001";
    for (int k = 1; k <= pairs; ++k) {
        const sim::TablePair pair = slowPair(k);
        command += ' ' + QByteArray::number(pair.az).rightJustified(3, '0') + ' '
                   + QByteArray::number(pair.el).rightJustified(3, '0');
    }
    return command;
}

// When the controller received the command, from its command log; invalid if never.
QDateTime receivedAt(const QString& logPath, const QByteArray& command)
{
    QFile log(logPath);
    if (!log.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : log.readAll().split('\n'))
        if (line.endsWith('\t' + command))
            return QDateTime::fromString(QString::fromLatin1(line.left(line.indexOf('\t'))), Qt::ISODateWithMs);
    return {};
}

// The pair of the slow table in force `seconds` after T.
int pairAfter(double seconds, int pairs)
{
    return std::min(pairs, 2 + int(seconds / secondsPerPair));
}

// Every position logged from T on is the pair in force then, within the degree the
// rounding of the two logs' milliseconds may put a step early or late.
void expectFollowsTheSlowTable(const QString& positionLog, const QDateTime& started, int pairs)
{
    for (const sim::LoggedPosition& position : sim::readPositionLog(positionLog)) {
        const double since = double(started.msecsTo(position.time)) / 1000;
        if (since < 0)
            continue;
        const sim::TablePair wanted = slowPair(pairAfter(since, pairs));
        EXPECT_NEAR(position.az, wanted.az, 1.5) << since << " s after T";
        EXPECT_NEAR(position.el, wanted.el, 1.5) << since << " s after T";
    }
}

// The number of the pair in force in an answer to N for a table of `pairs`; 0 when it is not one.
int pairInForce(const QByteArray& answer, int pairs)
{
    const QByteArray stored = '+' + QByteArray::number(pairs).rightJustified(4, '0') + "\r\n";
    if (answer.size() != 12 || answer[0] != '+' || !answer.endsWith(stored))
        return 0;
    return answer.mid(1, 4).toInt();
}

TEST(Gs232SimProcess, AnnouncesItsDeviceOnStdoutAndInTheFileAsked)
{
    test::ScratchDir scratch;
    const QString pathFile = scratch.file(QStringLiteral("device.txt"));
    Gs232Simulator simulator({"--path-file", pathFile});
    ASSERT_TRUE(simulator.started());
    EXPECT_TRUE(simulator.devicePath().startsWith(QStringLiteral("/dev/")));
    EXPECT_TRUE(QFileInfo::exists(simulator.devicePath()));
    EXPECT_EQ(test::ScratchDir::read(pathFile).trimmed(), simulator.devicePath().toLocal8Bit());
}

TEST(Gs232SimProcess, ServesClientAfterClientAndLogsEveryCommand)
{
    Gs232Simulator simulator({"--az", "12", "--el", "34"});
    ASSERT_TRUE(simulator.started());
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        RawSerialClient client(simulator.devicePath());
        ASSERT_TRUE(client.isOpen());
        // An empty line is harmless (it is prompted with "?>"); a LF behind the CR is ignored.
        ASSERT_TRUE(client.send("\rS\r\nC2\r"));
        EXPECT_EQ(client.receive(16), QByteArray("?>\r\r+0012+0034\r\n"));
    }
    const QStringList commands = simulator.waitForCommands(9);
    EXPECT_EQ(commands.mid(0, 3), (QStringList{"", "S", "C2"}));
    EXPECT_EQ(commands.size(), 9);

    QFile log(simulator.logPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString firstLine = QString::fromLatin1(log.readLine());
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}\t\n$)")).match(firstLine).hasMatch())
        << firstLine.toStdString();
}

// The antenna's path as the controller turns it, at the speeds asked for: the log
// holds the start, the turn at those speeds, and the stand at the target.
TEST(Gs232SimProcess, LogsWhereTheAntennaIsAtEveryStep)
{
    test::ScratchDir scratch;
    const QString positions = scratch.file(QStringLiteral("positions.log"));
    Gs232Simulator simulator({"--az-speed", "12", "--el-speed", "8", "--speed-scale", "2", "--position-log", positions});
    ASSERT_TRUE(simulator.started());
    RawSerialClient client(simulator.devicePath());
    ASSERT_TRUE(client.isOpen());
    ASSERT_TRUE(client.send("X4\rW060 020\r"));
    simulator.waitForCommands(2);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const std::vector<sim::LoggedPosition> log = sim::readPositionLog(positions);
        return !log.empty() && log.back().az == 60 && log.back().el == 20;
    }, 10000));
    const std::vector<sim::LoggedPosition> log = sim::readPositionLog(positions);
    ASSERT_GE(log.size(), 10u);
    EXPECT_EQ(log.front().az, 0);
    EXPECT_EQ(log.front().el, 0);
    // 24°/s in azimuth and 16°/s in elevation: 2.5 s and 1.25 s to get there.
    const auto reached = [&](auto done) {
        const auto at = std::find_if(log.begin(), log.end(), done);
        return at == log.end() ? QDateTime() : at->time;
    };
    const auto started = std::find_if(log.begin(), log.end(), [](const auto& p) { return p.az > 0; });
    ASSERT_NE(started, log.end());
    const QDateTime azimuthThere = reached([](const auto& p) { return p.az == 60; });
    const QDateTime elevationThere = reached([](const auto& p) { return p.el == 20; });
    ASSERT_TRUE(azimuthThere.isValid() && elevationThere.isValid());
    EXPECT_NEAR(double(started->time.msecsTo(azimuthThere)) / 1000, 2.5, 0.35);
    EXPECT_NEAR(double(started->time.msecsTo(elevationThere)) / 1000, 1.25, 0.35);
    for (std::size_t i = 1; i < log.size(); ++i) {
        const double seconds = double(log[i - 1].time.msecsTo(log[i].time)) / 1000;
        EXPECT_LE(log[i].az - log[i - 1].az, 24 * seconds + 0.02) << "never faster than asked";
        EXPECT_LE(log[i].el - log[i - 1].el, 16 * seconds + 0.02);
    }
}

TEST(Gs232SimProcess, ClosesTheLineAfterTheCommandsAskedFor)
{
    Gs232Simulator simulator({"--close-after", "2"});
    ASSERT_TRUE(simulator.started());
    RawSerialClient client(simulator.devicePath());
    ASSERT_TRUE(client.isOpen());
    ASSERT_TRUE(client.send("S\rC2\rC2\r"));
    EXPECT_EQ(client.receive(100), QByteArray("\r+0000+0000\r\n"));
    EXPECT_TRUE(client.lineEnded());
    ASSERT_TRUE(simulator.process().waitForFinished(3000));
    EXPECT_EQ(simulator.process().exitCode(), 0);
    EXPECT_EQ(simulator.commands(), (QStringList{"S", "C2"}));
}

// A controller that hangs for a while: no answer, no movement, then it answers
// again where it was.
TEST(Gs232SimProcess, FallsSilentForAWhileAndAnswersAgain)
{
    Gs232Simulator simulator({"--silent-at", "1", "--silent-for", "1.5", "--az", "123", "--el", "45"});
    ASSERT_TRUE(simulator.started());
    RawSerialClient client(simulator.devicePath());
    ASSERT_TRUE(client.isOpen());
    ASSERT_TRUE(client.send("C2\r"));
    EXPECT_EQ(client.receive(12), QByteArray("+0123+0045\r\n"));
    QTest::qWait(1200);
    ASSERT_TRUE(client.send("W200 010\rC2\r"));
    EXPECT_TRUE(client.receive(12, 500).isEmpty()) << "silent";
    QTest::qWait(1500);
    ASSERT_TRUE(client.send("C2\r"));
    EXPECT_EQ(client.receive(12), QByteArray("+0123+0045\r\n")) << "answers again, and the go-to sent while it hung was lost";
}

// The faults a watched rotator is tried with, on the line: the azimuth jammed after a
// second stands where it was while the controller still answers; the reversed one
// turns away from its go-to, its position log showing the way it went.
TEST(Gs232SimProcess, JamsOrReversesAnAxisAsAsked)
{
    test::ScratchDir scratch;
    const QString jammedLog = scratch.file(QStringLiteral("jammed.log"));
    const QString reversedLog = scratch.file(QStringLiteral("reversed.log"));
    Gs232Simulator jammed({"--jam-az", "1", "--az", "100", "--position-log", jammedLog});
    Gs232Simulator reversed({"--reverse-az", "--az", "100", "--position-log", reversedLog});
    ASSERT_TRUE(jammed.started());
    ASSERT_TRUE(reversed.started());
    RawSerialClient jammedClient(jammed.devicePath());
    RawSerialClient reversedClient(reversed.devicePath());
    ASSERT_TRUE(jammedClient.isOpen());
    ASSERT_TRUE(reversedClient.isOpen());
    ASSERT_TRUE(jammedClient.send("X4\rW200 000\r"));
    ASSERT_TRUE(reversedClient.send("X4\rW200 000\r"));
    EXPECT_EQ(jammedClient.receive(2), QByteArray("\r\r"));
    EXPECT_EQ(reversedClient.receive(2), QByteArray("\r\r"));

    // At 6 degrees a second the jammed axis is caught at most 6 degrees on, once the
    // second is past; the reversed one below where it began.
    const auto lastAzimuth = [](const QString& path) {
        const std::vector<sim::LoggedPosition> log = sim::readPositionLog(path);
        return log.empty() ? -1.0 : log.back().az;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return lastAzimuth(reversedLog) >= 0 && lastAzimuth(reversedLog) <= 88; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const std::vector<sim::LoggedPosition> log = sim::readPositionLog(jammedLog);
        return !log.empty() && log.front().time.msecsTo(log.back().time) > 2500;
    }, 10000));
    const std::vector<sim::LoggedPosition> jammedPath = sim::readPositionLog(jammedLog);
    EXPECT_GT(jammedPath.back().az, 100);
    EXPECT_LE(jammedPath.back().az, 106.5);
    for (std::size_t i = 1; i < jammedPath.size(); ++i)
        EXPECT_GE(jammedPath[i].az, jammedPath[i - 1].az) << "never back";
    const double standsAt = jammedPath.back().az;
    ASSERT_TRUE(jammedClient.send("C2\r"));
    EXPECT_EQ(jammedClient.receive(12),
              "+0" + QByteArray::number(int(std::lround(standsAt))).rightJustified(3, '0') + "+0000\r\n");
    for (const sim::LoggedPosition& position : sim::readPositionLog(reversedLog))
        EXPECT_LE(position.az, 100.0) << "never toward the go-to";
}

TEST(Gs232SimProcess, KeepsALinkToTheDeviceUntilItEndsHoweverItEnds)
{
    struct Ending {
        const char* name;
        QStringList options;
        std::function<void(Gs232Simulator&, RawSerialClient&)> end;
    };
    const Ending endings[] = {
        {"SIGTERM", {}, [](Gs232Simulator& simulator, RawSerialClient&) { simulator.process().terminate(); }},
        {"SIGINT", {}, [](Gs232Simulator& simulator, RawSerialClient&) { ::kill(pid_t(simulator.process().processId()), SIGINT); }},
        {"close-after", {"--close-after", "2"}, [](Gs232Simulator&, RawSerialClient& client) { client.send("S\r"); }},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        test::ScratchDir scratch;
        const QString link = scratch.file(QStringLiteral("by-id"));
        // A link left behind by an earlier run that was killed is replaced.
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/pts/stale"), link));
        Gs232Simulator simulator(ending.options + QStringList{"--link", link});
        ASSERT_TRUE(simulator.started());
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), simulator.devicePath());
        RawSerialClient client(link);
        ASSERT_TRUE(client.isOpen());
        ASSERT_TRUE(client.send("C2\r"));
        EXPECT_EQ(client.receive(12), QByteArray("+0000+0000\r\n"));

        ending.end(simulator, client);
        ASSERT_TRUE(simulator.process().waitForFinished(3000));
        EXPECT_EQ(simulator.process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(simulator.process().exitCode(), 0);
        // Neither the link nor a half-made one beside it stays behind.
        EXPECT_EQ(QDir(scratch.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), QStringList());
    }
}

// A pass's worth of table, 1,900 pairs and over 15,000 characters in one line, goes
// over the line whole in the pieces a slow line brings it in; the controller answers
// straight after it, keeps it whole in its log, and plays it on while its line is
// unplugged, as a real one does when the PC or its adapter goes.
TEST(Gs232SimProcess, PlaysALongTableUploadedOverTheLineOnThroughAnUnplug)
{
    test::ScratchDir scratch;
    const QString positions = scratch.file(QStringLiteral("positions.log"));
    const QString link = scratch.file(QStringLiteral("rotator"));
    Gs232Simulator simulator({"--speed-scale", QString::number(tableScale), "--az", "10", "--el", "20",
        "--position-log", positions, "--link", link,
        "--unplug-first-at", "4", "--unplug-at", "1000", "--unplug-for", "1.5"});
    ASSERT_TRUE(simulator.started());
    const int pairs = sim::maxTablePairs;
    const QByteArray upload = slowTable(pairs);
    ASSERT_GT(upload.size(), 15000);

    RawSerialClient client(link);
    ASSERT_TRUE(client.isOpen());
    for (qsizetype at = 0; at < upload.size(); at += 1024) {
        ASSERT_TRUE(client.send(upload.mid(at, 1024)));
        QThread::msleep(5); // the next piece a while later, as a line at a few thousand baud gives it
    }
    ASSERT_TRUE(client.send("\rC2\rT\rN\r"));
    EXPECT_EQ(client.receive(26), QByteArray("\r+0010+0020\r\n\r+0002+1900\r\n"));
    EXPECT_EQ(simulator.waitForCommands(4).value(0).toLatin1(), upload) << "one line in the log, whole";
    const QDateTime started = receivedAt(simulator.logPath(), "T");
    ASSERT_TRUE(started.isValid());

    EXPECT_EQ(client.receive(1, 8000), QByteArray());
    ASSERT_TRUE(client.lineEnded()) << "unplugged";
    ASSERT_FALSE(simulator.nextDevicePath(5000).isEmpty());
    const QDateTime pluggedIn = QDateTime::currentDateTime();
    RawSerialClient again(link);
    ASSERT_TRUE(again.isOpen());
    ASSERT_TRUE(again.send("N\rC2\r"));
    const QByteArray answers = again.receive(24);
    // The controller answered after the line came back, so at least as many steps
    // after T as the test has seen go by: none was held up while it was out.
    EXPECT_GE(pairInForce(answers.left(12), pairs), pairAfter(double(started.msecsTo(pluggedIn)) / 1000, pairs) - 1)
        << answers.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^\+0\d{3}\+0\d{3}\r\n$)")).match(QString::fromLatin1(answers.mid(12))).hasMatch())
        << answers.toStdString();

    ASSERT_TRUE(QTest::qWaitFor([&] {
        const std::vector<sim::LoggedPosition> log = sim::readPositionLog(positions);
        return !log.empty() && pluggedIn.msecsTo(log.back().time) > 500;
    }, 10000));
    expectFollowsTheSlowTable(positions, started, pairs);
}

// A controller that hangs takes no command, but the table it holds is its own motion
// and plays on through the spell.
TEST(Gs232SimProcess, PlaysTheTableOnThroughASilentSpell)
{
    test::ScratchDir scratch;
    const QString positions = scratch.file(QStringLiteral("positions.log"));
    const QDateTime launched = QDateTime::currentDateTime();
    // Silent from 4 s to 8 s after its start, which came between the launch and the
    // device path: time enough to hand it the table first.
    Gs232Simulator simulator({"--speed-scale", QString::number(tableScale), "--az", "10", "--el", "20",
        "--position-log", positions, "--silent-at", "4", "--silent-for", "4"});
    ASSERT_TRUE(simulator.started());
    const QDateTime ready = QDateTime::currentDateTime();
    const int pairs = 150;
    RawSerialClient client(simulator.devicePath());
    ASSERT_TRUE(client.isOpen());
    ASSERT_TRUE(client.send(slowTable(pairs) + "\rT\r"));
    ASSERT_EQ(client.receive(2), QByteArray("\r\r"));
    const QDateTime started = receivedAt(simulator.logPath(), "T");
    ASSERT_TRUE(started.isValid());

    // 4.5 s after the path it hangs, until 8 s after the launch at the earliest.
    const qint64 sinceReady = ready.msecsTo(QDateTime::currentDateTime());
    if (sinceReady < 4500)
        QTest::qWait(int(4500 - sinceReady));
    ASSERT_LT(launched.msecsTo(QDateTime::currentDateTime()), 7000) << "too late to find it silent";
    ASSERT_TRUE(client.send("N\r"));
    EXPECT_EQ(client.receive(12, 500), QByteArray()) << "silent";

    ASSERT_TRUE(QTest::qWaitFor([&] {
        const std::vector<sim::LoggedPosition> log = sim::readPositionLog(positions);
        return !log.empty() && launched.msecsTo(log.back().time) > 9000;
    }, 20000));
    ASSERT_TRUE(client.send("N\r"));
    const QDateTime asked = QDateTime::currentDateTime();
    EXPECT_GE(pairInForce(client.receive(12), pairs), pairAfter(double(started.msecsTo(asked)) / 1000, pairs) - 1);
    expectFollowsTheSlowTable(positions, started, pairs);
}

// The flag makes a controller that knows nothing of tables, for the program's fallback.
TEST(Gs232SimProcess, WithoutTablesTheirCommandsAreUnknown)
{
    struct Case {
        QStringList options;
        QByteArray answers; // to "W001 100 010 110 020", T, N, W
    };
    const Case cases[] = {
        {{}, "\r\r+0002+0002\r\n?>\r"},
        {{"--no-table"}, "?>\r?>\r?>\r?>\r"},
        {{"--no-table", "--form", "B"}, "?>\r?>\r?>\r?>\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.join(u' ').toStdString());
        Gs232Simulator simulator(c.options);
        ASSERT_TRUE(simulator.started());
        RawSerialClient client(simulator.devicePath());
        ASSERT_TRUE(client.isOpen());
        ASSERT_TRUE(client.send("W001 100 010 110 020\rT\rN\rW\r"));
        EXPECT_EQ(client.receive(c.answers.size()), c.answers);
    }
}

TEST(Gs232SimProcess, RefusesBadOptions)
{
    struct Case {
        QStringList options;
        const char* complaint; // the option the message must name
    };
    const Case cases[] = {
        {{"--form", "C"}, "--form"},
        {{"--max-az", "400"}, "--max-az"},
        {{"--fault", "loud"}, "--fault"},
        {{"--speed-scale", "fast"}, "--speed-scale"},
        {{"--az-speed", "0"}, "--az-speed"},
        {{"--el-speed", "slow"}, "--el-speed"},
        {{"--unplug-at", "5"}, "--unplug-for"},
        {{"--unplug-for", "2"}, "--unplug-at"},
        {{"--unplug-at", "-1", "--unplug-for", "2"}, "--unplug-at"},
        {{"--unplug-at", "0", "--unplug-for", "2"}, "--unplug-at"},
        {{"--unplug-at", "5", "--unplug-for", "-0.5"}, "--unplug-for"},
        {{"--unplug-at", "soon", "--unplug-for", "2"}, "--unplug-at"},
        {{"--unplug-at", "5", "--unplug-for", "2s"}, "--unplug-for"},
        {{"--unplug-first-at", "5"}, "--unplug-first-at"},
        {{"--jam-az", "later"}, "--jam-az"},
        {{"--jam-el", "-1"}, "--jam-el"},
        {{"--unplug-at", "5", "--unplug-for", "2", "--unplug-first-at", "0"}, "--unplug-first-at"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.join(u' ').toStdString());
        QProcess process;
        process.start(Gs232Simulator::executable(), c.options);
        ASSERT_TRUE(process.waitForFinished(5000));
        EXPECT_EQ(process.exitCode(), 2);
        const QString complaint = QString::fromLocal8Bit(process.readAllStandardError());
        EXPECT_TRUE(complaint.contains(QLatin1String(c.complaint))) << complaint.toStdString();
    }
}

} // namespace
} // namespace azelin
