#include <QApplication>
#include <gtest/gtest.h>

// Widget tests run real Qt widgets on the offscreen platform: ctest selects it, and
// so does this main where nothing chose a platform (the build lists the tests by
// running the binary outside ctest).
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
