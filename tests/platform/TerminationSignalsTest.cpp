#include "platform/TerminationSignals.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <csignal>

namespace azelin {
namespace {

// The signal is raised in this process; it must come back as a Qt signal through
// the event loop, with its number, and never end the process.
TEST(TerminationSignalsTest, EachSignalArrivesThroughTheEventLoop)
{
    TerminationSignals signals_;
    QSignalSpy received(&signals_, &TerminationSignals::received);
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signalNumber);
        received.clear();
        ASSERT_EQ(std::raise(signalNumber), 0);
        EXPECT_TRUE(received.isEmpty()) << "nothing runs inside the handler";
        ASSERT_TRUE(received.wait(5000));
        ASSERT_EQ(received.size(), 1);
        EXPECT_EQ(received.at(0).at(0).toInt(), signalNumber);
    }
}

TEST(TerminationSignalsTest, SignalsRaisedTogetherAllArrive)
{
    TerminationSignals signals_;
    QSignalSpy received(&signals_, &TerminationSignals::received);
    std::raise(SIGHUP);
    std::raise(SIGTERM);
    ASSERT_TRUE(received.wait(5000));
    while (received.size() < 2 && received.wait(1000)) {
    }
    ASSERT_EQ(received.size(), 2);
    EXPECT_EQ(received.at(0).at(0).toInt(), SIGHUP);
    EXPECT_EQ(received.at(1).at(0).toInt(), SIGTERM);
}

} // namespace
} // namespace azelin
