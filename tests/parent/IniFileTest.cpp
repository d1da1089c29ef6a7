#include "platform/IniFile.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

namespace azelin {
namespace {

const char* const kIni = "\xEF\xBB\xBF"
                         "Orphan=1\r\n"
                         "[MyQth]\r\n"
                         "  MyIdo = 35.5  \r\n"
                         "MYIDO=99\r\n"
                         "; MyKeido=1\r\n"
                         "MyKeido=139\r\n"
                         "Empty=\r\n"
                         "Word=abc\r\n"
                         "Tail=12abc\r\n"
                         "Neg=-12.25\r\n"
                         "Exp=1.5e3\r\n"
                         "NotFinite=inf\r\n"
                         "Grouped=1,500\r\n"
                         "Comma=35,5\r\n"
                         "Quoted=\"UTC+9\"\r\n"
                         "Single='x'\r\n"
                         "Label=日本標準時\r\n"
                         "[ other ]\n"
                         "Key=other\n"
                         "[MYQTH]\n"
                         "MyTakasa=35\n"
                         "Late=1\n";

TEST(IniFileTest, LooksUpLikeTheWindowsProfileFunctions)
{
    const IniFile ini = IniFile::parse(QString::fromUtf8(kIni));
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"MYQTH", "MyIdo", "35.5"},     // blanks dropped, first key of a name wins
        {"myqth", "myido", "35.5"},     // names ignore letter case
        {"MyQth", "MyKeido", "139"},    // the comment line is no key
        {"MyQth", "Empty", ""},         // an empty value is a value
        {"MyQth", "Quoted", "UTC+9"},   // matching quotes are dropped
        {"MyQth", "Single", "x"},
        {"MyQth", "Label", "日本標準時"},
        {"OTHER", "key", "other"},      // blanks inside the brackets dropped
        {"MyQth", "MyTakasa", "<none>"}, // only the first section of a name counts
        {"MyQth", "Late", "<none>"},
        {"", "Orphan", "<none>"},        // keys before any section belong nowhere
        {"Missing", "MyIdo", "<none>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.section << "/" << c.key);
        EXPECT_EQ(ini.ReadString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), QStringLiteral("<none>")),
                  QString::fromUtf8(c.expected));
    }
}

TEST(IniFileTest, NumbersFallBackToTheirDefault)
{
    const IniFile ini = IniFile::parse(QString::fromUtf8(kIni));
    struct Case {
        const char* key;
        double expected;
    };
    const Case cases[] = {
        {"MyIdo", 35.5}, {"Neg", -12.25}, {"Exp", 1500}, {"Empty", 7},     {"Word", 7},
        {"Tail", 7},     {"NotFinite", 7}, {"Missing", 7}, {"Quoted", 7},     {"Grouped", 7},
        {"Comma", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ini.ReadFloat(QStringLiteral("MYQTH"), QString::fromUtf8(c.key), 7), c.expected);
    }
}

TEST(IniFileTest, LoadsFilesAndReportsUnreadableOnes)
{
    test::ScratchDir dir;
    const QString path = dir.write(QStringLiteral("parent.ini"), kIni);
    const auto ini = IniFile::load(path);
    ASSERT_TRUE(std::holds_alternative<IniFile>(ini));
    EXPECT_EQ(std::get<IniFile>(ini).ReadFloat(QStringLiteral("myqth"), QStringLiteral("MYKEIDO"), 0), 139);

    for (const QString& unreadable : {dir.file(QStringLiteral("absent.ini")), dir.path()}) {
        const auto failed = IniFile::load(unreadable);
        ASSERT_TRUE(std::holds_alternative<FileReadFailure>(failed));
        EXPECT_EQ(std::get<FileReadFailure>(failed), FileReadFailure::CannotRead);
    }
}

} // namespace
} // namespace azelin
