// A timed table met by the controller's upsets, as the upset schedule switches them:
// the server runs in the test's own process, so each upset is switched on and off
// at a moment the test knows.
#include "tests/support/CommandLog.h"
#include "tests/support/RawSerialClient.h"
#include "tests/support/ScratchDir.h"
#include "tools/gs232-sim/LinePlug.h"
#include "tools/gs232-sim/SimServer.h"

#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace azelin {
namespace {

using test::RawSerialClient;

// A step long enough that no step falls due while the test runs.
const QByteArray table = "W999 100 010 110 010 120 010";

class Gs232SimUpsets : public testing::Test {
protected:
    void SetUp() override
    {
        sim::ControllerConfig controller;
        controller.startAzimuth = 100;
        controller.startElevation = 10;
        sim::LineConfig line;
        line.logPath = logPath;
        server = std::make_unique<sim::SimServer>(controller, line);
        ASSERT_TRUE(server->start());
        plug = std::make_unique<sim::LinePlug>(*server, sim::PlugConfig{});
        ASSERT_TRUE(plug->plugIn());
        client = std::make_unique<RawSerialClient>(plug->devicePath());
        ASSERT_TRUE(client->isOpen());
    }

    // What the controller answers to `sent` within the time, the server's events
    // handled meanwhile; stops at `count` characters.
    QByteArray exchange(const QByteArray& sent, qsizetype count, int timeoutMs = 3000)
    {
        QByteArray got;
        if (!client->send(sent))
            return got;
        // Judged by what came: a controller that stays silent runs the time out.
        static_cast<void>(QTest::qWaitFor([&] {
            got += client->receive(count - got.size(), 0);
            return got.size() >= count;
        }, timeoutMs));
        return got;
    }

    bool received(qsizetype commands)
    {
        return QTest::qWaitFor([&] { return test::logCommands(logPath).size() >= commands; }, 5000);
    }

    test::ScratchDir scratch;
    const QString logPath = scratch.file(QStringLiteral("commands.log"));
    std::unique_ptr<sim::SimServer> server;
    std::unique_ptr<sim::LinePlug> plug;
    std::unique_ptr<RawSerialClient> client;
};

// A silent controller takes nothing; one that answers junk or late carries the
// table out all the same, as it does any other command.
TEST_F(Gs232SimUpsets, ATableSentDuringAnUpsetIsTakenOrLostAsAnyCommand)
{
    struct Case {
        const char* name;
        sim::Upset upset;
        QByteArray answers; // to the table and T, during the upset
        QByteArray status;  // N's answer after it
    };
    const Case cases[] = {
        {"none", sim::Upset::None, "\r\r", "+0002+0003\r\n"},
        {"silence", sim::Upset::Silence, "", "+0000+0000\r\n"},
        {"garbage", sim::Upset::Garbage, sim::garbageReply + sim::garbageReply, "+0002+0003\r\n"},
        {"late reply", sim::Upset::LateReply, "\r\r", "+0002+0003\r\n"},
    };
    qsizetype logged = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(exchange("W\r", 3), QByteArray("?>\r")) << "no table left from the case before";
        server->setUpset(c.upset);
        // Late replies come after the grace a plain one is waited for.
        const QByteArray answers = exchange(table + "\rT\r", qMax<qsizetype>(c.answers.size(), 1), 2 * sim::lateReplyMs);
        EXPECT_EQ(answers, c.answers);
        ASSERT_TRUE(received(logged += 3));
        server->setUpset(sim::Upset::None);
        EXPECT_EQ(exchange("N\r", 12), c.status);
        ++logged;
    }
}

} // namespace
} // namespace azelin
