#include "platform/RegFile.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ScratchDir.h"

#include <QDir>
#include <gtest/gtest.h>

namespace azelin {
namespace {

std::vector<RegFileSection> satelliteNamed(const QString& name)
{
    return {{RegistryRoot::CurrentUser, QStringLiteral("Software\\Parent\\Calsat32"), false,
        {{QStringLiteral("Satellite"), RegFileValue::Kind::String, name}}}};
}

// A disk that fills up in the middle of a write: the old file must stay as it was,
// not be replaced by the part that got written.
TEST(RegFileWriteTest, AWriteCutShortLeavesTheOldFileWhole)
{
    test::ScratchDir dir;
    const QString file = dir.file(QStringLiteral("parent.reg"));
    ASSERT_TRUE(writeRegFile(file, satelliteNamed(QStringLiteral("ISS"))));
    const QByteArray before = test::ScratchDir::read(file);
    {
        test::FileSizeLimit limit(64);
        EXPECT_FALSE(writeRegFile(file, satelliteNamed(QString(4096, u'x'))));
    }
    EXPECT_EQ(test::ScratchDir::read(file), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("parent.reg")});
}

} // namespace
} // namespace azelin
