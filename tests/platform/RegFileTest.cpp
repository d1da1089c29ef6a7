#include "platform/RegFile.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

namespace azelin {
namespace {

using Kind = RegFileValue::Kind;

QByteArray utf16WithBom(const QString& text)
{
    QStringEncoder encoder(QStringEncoder::Utf16LE);
    return QByteArray("\xFF\xFE", 2) + QByteArray(encoder(text));
}

struct ValueCase {
    const char* line;
    const char* name;
    Kind kind;
    const char* text;
};

TEST(RegFileTest, ValueLinesOfEveryKind)
{
    const ValueCase cases[] = {
        {R"("Satellite"="AO-7[B]")", "Satellite", Kind::String, "AO-7[B]"},
        {R"("Path"="C:\\Calsat\\elem.txt")", "Path", Kind::String, "C:\\Calsat\\elem.txt"},
        {R"("Quote"="say \"hi\"")", "Quote", Kind::String, "say \"hi\""},
        {R"("Lone"="a\b")", "Lone", Kind::String, "a\\b"},
        {R"("Empty"="")", "Empty", Kind::String, ""},
        {R"(@="default text")", "", Kind::String, "default text"},
        {R"("Na\"me"="x")", "Na\"me", Kind::String, "x"},
        {R"("Spaced" = "x"  )", "Spaced", Kind::String, "x"},
        {R"("Count"=dword:0000001f)", "Count", Kind::Other, ""},
        {R"("Blob"=hex:01,02,ff)", "Blob", Kind::Other, ""},
        {R"("Expand"=hex(2):25,00,41,00,00,00)", "Expand", Kind::Other, ""},
        {R"("NoData"=hex:)", "NoData", Kind::Other, ""},
        {R"("Gone"=-)", "Gone", Kind::Deleted, ""},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.line);
        const auto sections = parseRegFile(QByteArray("REGEDIT4\n[HKCU\\K]\n") + c.line + "\n");
        ASSERT_TRUE(sections.has_value());
        ASSERT_EQ(sections->size(), 1u);
        ASSERT_EQ(sections->front().values.size(), 1u);
        const RegFileValue& value = sections->front().values.front();
        EXPECT_EQ(value.name, QString::fromUtf8(c.name));
        EXPECT_EQ(value.kind, c.kind);
        EXPECT_EQ(value.text, QString::fromUtf8(c.text));
    }
}

TEST(RegFileTest, SectionsRootsAndPaths)
{
    const auto sections = parseRegFile(
        "Windows Registry Editor Version 5.00\r\n"
        "\r\n"
        "; a comment\r\n"
        "[HKEY_CURRENT_USER\\Software\\JR1HUO\\Calsat32\\]\r\n"
        "\"A\"=\"1\"\r\n"
        "[hklm\\HARDWARE\\DEVICEMAP\\SERIALCOMM]\r\n"
        "\"\\\\Device\\\\Serial0\"=\"COM1\"\r\n"
        "[HKEY_CLASSES_ROOT\\Ignored]\r\n"
        "\"B\"=\"2\"\r\n"
        "[-HKCU\\Software\\Old]\r\n"
        "[HKEY_CURRENT_USER]\r\n");
    ASSERT_TRUE(sections.has_value());
    ASSERT_EQ(sections->size(), 4u);
    EXPECT_EQ((*sections)[0].root, RegistryRoot::CurrentUser);
    EXPECT_EQ((*sections)[0].path, QStringLiteral("Software\\JR1HUO\\Calsat32"));
    EXPECT_EQ((*sections)[1].root, RegistryRoot::LocalMachine);
    EXPECT_EQ((*sections)[1].values.front().name, QStringLiteral("\\Device\\Serial0"));
    EXPECT_TRUE((*sections)[2].deleted);
    EXPECT_EQ((*sections)[2].path, QStringLiteral("Software\\Old"));
    EXPECT_EQ((*sections)[3].path, QString());
}

TEST(RegFileTest, HexContinuationLinesJoin)
{
    const auto sections = parseRegFile("REGEDIT4\n[HKCU\\K]\n\"Blob\"=hex:01,02,\\\n  03,04\n\"After\"=\"x\"\n");
    ASSERT_TRUE(sections.has_value());
    ASSERT_EQ(sections->front().values.size(), 2u);
    EXPECT_EQ(sections->front().values[0].kind, Kind::Other);
    EXPECT_EQ(sections->front().values[1].text, QStringLiteral("x"));
}

TEST(RegFileTest, Utf16WithByteOrderMarkAndUtf8WithBom)
{
    const QString text = QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\K]\r\n"
                                        "\"Satellite\"=\"ふじ-3[FO-29]\"\r\n");
    for (const QByteArray& bytes : {utf16WithBom(text), QByteArray("\xEF\xBB\xBF") + text.toUtf8(), text.toUtf8()}) {
        const auto sections = parseRegFile(bytes);
        ASSERT_TRUE(sections.has_value());
        EXPECT_EQ(sections->front().values.front().text, QStringLiteral("ふじ-3[FO-29]"));
    }
}

TEST(RegFileTest, ContentsNotInTheFormatAreRefused)
{
    const char* cases[] = {
        "",
        "Windows Registry Editor Version 4.00\n[HKCU\\K]\n",
        "[HKCU\\K]\n\"A\"=\"1\"\n",
        "REGEDIT4\n\"A\"=\"1\"\n",                   // value before any section
        "REGEDIT4\n[HKCU\\K\n",                       // unclosed section
        "REGEDIT4\n[HKCU\\K]\n\"A\"=\"unterminated\n", // unclosed text
        "REGEDIT4\n[HKCU\\K]\n\"A\"=\"1\" trailing\n",
        "REGEDIT4\n[HKCU\\K]\nA=\"1\"\n",             // unquoted name
        "REGEDIT4\n[HKCU\\K]\n\"A\"=dword:xyz\n",
        "REGEDIT4\n[HKCU\\K]\n\"A\"=1.5\n",
        "REGEDIT4\n[HKCU\\K]\njust some words\n",
        "REGEDIT4\n[HKCU\\K]\n\"A\"=\"\xC3\x28\"\n",  // invalid UTF-8
    };
    for (const char* contents : cases) {
        SCOPED_TRACE(contents);
        EXPECT_FALSE(parseRegFile(QByteArray(contents)).has_value());
    }
    EXPECT_FALSE(parseRegFile(QByteArray("\xFF\xFE\x00\xD8", 4)).has_value()); // lone surrogate
}

TEST(RegFileTest, FormattedFileParsesBackToTheSameStrings)
{
    const std::vector<RegFileSection> written{
        {RegistryRoot::CurrentUser, QStringLiteral("Software\\Parent"), false,
            {{QStringLiteral("Satellite"), Kind::String, QStringLiteral("AO-7 [\"B\"] C:\\x\\")},
                {QString(), Kind::String, QStringLiteral("default")}}},
        {RegistryRoot::LocalMachine, QStringLiteral("HARDWARE\\DEVICEMAP\\SERIALCOMM"), false,
            {{QStringLiteral("/dev/pts/7"), Kind::String, QStringLiteral("/dev/pts/7")}}},
    };
    const auto read = parseRegFile(formatRegFile(written));
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), 2u);
    for (size_t i = 0; i < written.size(); ++i) {
        EXPECT_EQ((*read)[i].root, written[i].root);
        EXPECT_EQ((*read)[i].path, written[i].path);
        ASSERT_EQ((*read)[i].values.size(), written[i].values.size());
        for (size_t v = 0; v < written[i].values.size(); ++v) {
            EXPECT_EQ((*read)[i].values[v].name, written[i].values[v].name);
            EXPECT_EQ((*read)[i].values[v].text, written[i].values[v].text);
        }
    }
}

} // namespace
} // namespace azelin
