#include <QCoreApplication>
#include <gtest/gtest.h>

// Tests that cross an event loop (serial receive events, timers, processes) need
// an application object, so every core test binary runs inside one.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
