#include "platform/AzelinError.h"
#include "settings/TXMLIniFile.h"

#include <gtest/gtest.h>

namespace azelin {
namespace {

TEST(TXMLIniFileNodes, OpenNodeResolvesAbsoluteRelativeAndFinalSlash)
{
    struct Case {
        const char* start;
        const char* path;
        const char* expectedPath;
    };
    const Case cases[] = {
        {"/", "/", "/"},
        {"/", "/Options/Com", "/Options/Com/"},
        {"/", "/Options/Com/", "/Options/Com/"},
        {"/Options", "GS232", "/Options/GS232/"},
        {"/Options", "GS232/", "/Options/GS232/"},
        {"/Options/Com", "/Main", "/Main/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " + " + c.path);
        TXMLIniFile store(QString{});
        ASSERT_TRUE(store.OpenNode(c.start, true));
        ASSERT_TRUE(store.OpenNode(c.path, true));
        EXPECT_EQ(store.CurrentLocationPath(), c.expectedPath);
        QStringList names = QString(c.expectedPath).split('/', Qt::SkipEmptyParts);
        const QString expectedName = names.isEmpty() ? QString("root") : names.last();
        EXPECT_EQ(store.CurrentNode().tagName(), expectedName);
    }
}

TEST(TXMLIniFileNodes, RelativeAndAbsolutePathsNameTheSameElement)
{
    TXMLIniFile store(QString{});
    store.OpenNode("/Options", true);
    store.OpenNode("GS232", true);
    store.WriteInteger("Offset", 20);
    store.OpenNode("/Options/GS232/", false);
    EXPECT_EQ(store.ReadInteger("Offset", 0), 20);
    QStringList names;
    store.GetNodeNames(names, store.RootNode().firstChildElement("Options"));
    EXPECT_EQ(names, QStringList{"GS232"});
}

TEST(TXMLIniFileNodes, FailedOpenNodeLeavesCurrentNodeUnchanged)
{
    TXMLIniFile store(QString{});
    ASSERT_TRUE(store.OpenNode("/Options", true));
    const QDomElement before = store.CurrentNode();
    EXPECT_FALSE(store.OpenNode("/Options/Com", false));
    EXPECT_EQ(store.CurrentLocationPath(), "/Options/");
    EXPECT_EQ(store.CurrentNode(), before);
    EXPECT_FALSE(store.NodeExists("/Options/Com"));
    EXPECT_TRUE(store.OpenNode("/Options/Com", true));
    EXPECT_TRUE(store.NodeExists("/Options/Com"));
}

TEST(TXMLIniFileNodes, InvalidElementNamesAreErrorsNotBrokenXml)
{
    TXMLIniFile store(QString{});
    EXPECT_THROW(store.OpenNode("/Bad Name", true), AzelinError);
    EXPECT_THROW(store.OpenNode("/Options//Com", true), AzelinError);
    EXPECT_FALSE(store.OpenNode("/Options//Com", false));
    EXPECT_THROW(store.WriteInteger("two words", 1), AzelinError);
    EXPECT_FALSE(store.CreateNode("1st"));
}

// An empty name is no element: it must not pick whatever element comes first.
TEST(TXMLIniFileNodes, EmptyNamesMatchNoElement)
{
    TXMLIniFile store(QString{});
    store.OpenNode("/Options/Com", true);
    store.WriteString("Port", "COM3");
    store.OpenNode("/Options", false);
    EXPECT_FALSE(store.OpenNode("/Options//Port", false));
    EXPECT_FALSE(store.NodeExists("//"));
    store.OpenNode("/Options/Com", false);
    EXPECT_EQ(store.ReadString("", "dflt"), "dflt");
    EXPECT_EQ(store.GetNodeType(""), TXMLNodeType::xdtUnknown);
    EXPECT_THROW(store.ChildNodeByName(""), AzelinError);
    EXPECT_THROW(store.WriteString("", "x"), AzelinError);
    EXPECT_EQ(store.ReadString("Port", ""), "COM3");
}

TEST(TXMLIniFileNodes, NodeOperations)
{
    TXMLIniFile store(QString{});
    EXPECT_FALSE(store.HasChildNodes());
    EXPECT_TRUE(store.CreateNode("Item"));
    EXPECT_TRUE(store.CreateNode("Item"));
    EXPECT_TRUE(store.CreateNode("Other"));
    EXPECT_EQ(store.ChildNodesCount(), 3);
    QStringList names;
    store.GetNodeNames(names);
    EXPECT_EQ(names, (QStringList{"Item", "Item", "Other"}));
    EXPECT_EQ(store.ChildNodes(2).tagName(), "Other");
    EXPECT_THROW(store.ChildNodes(3), AzelinError);
    EXPECT_THROW(store.ChildNodeByName("Missing"), AzelinError);
    EXPECT_TRUE(store.DeleteNode("Item"));
    EXPECT_TRUE(store.DeleteNode("Missing"));
    EXPECT_EQ(store.ChildNodesCount(), 2);
    store.WriteInteger("Count", 5, store.ChildNodeByName("Other"));
    EXPECT_EQ(store.GetNodeType("Count", store.ChildNodeByName("Other")), TXMLNodeType::xdtInteger);
    EXPECT_EQ(store.GetNodeType("Missing"), TXMLNodeType::xdtUnknown);
    EXPECT_EQ(store.GetNodeType("Item"), TXMLNodeType::xdtUnknown);
}

TEST(TXMLIniFileValues, WritesRecordTheirKindOrdinal)
{
    struct Case {
        const char* key;
        TXMLNodeType kind;
        std::function<void(TXMLIniFile&)> write;
    };
    const Case cases[] = {
        {"Bin", TXMLNodeType::xdtBinary, [](TXMLIniFile& s) { s.WriteBinaryData("Bin", {1, 2}); }},
        {"Bool", TXMLNodeType::xdtBool, [](TXMLIniFile& s) { s.WriteBool("Bool", true); }},
        {"Cur", TXMLNodeType::xdtCurrency, [](TXMLIniFile& s) { s.WriteCurrency("Cur", {12345}); }},
        {"Date", TXMLNodeType::xdtDate, [](TXMLIniFile& s) { s.WriteDate("Date", 43478.0); }},
        {"DT", TXMLNodeType::xdtDateTime, [](TXMLIniFile& s) { s.WriteDateTime("DT", 43478.5); }},
        {"Exp", TXMLNodeType::xdtExpandString, [](TXMLIniFile& s) { s.WriteExpandString("Exp", "%HOME%"); }},
        {"Float", TXMLNodeType::xdtFloat, [](TXMLIniFile& s) { s.WriteFloat("Float", 1.5); }},
        {"I64", TXMLNodeType::xdtInt64, [](TXMLIniFile& s) { s.WriteInt64("I64", 1LL << 40); }},
        {"Int", TXMLNodeType::xdtInteger, [](TXMLIniFile& s) { s.WriteInteger("Int", -7); }},
        {"Str", TXMLNodeType::xdtString, [](TXMLIniFile& s) { s.WriteString("Str", "COM3"); }},
        {"Time", TXMLNodeType::xdtTime, [](TXMLIniFile& s) { s.WriteTime("Time", 0.75); }},
    };
    TXMLIniFile store(QString{});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        c.write(store);
        EXPECT_EQ(store.GetNodeType(c.key), c.kind);
        EXPECT_EQ(store.ChildNodeByName(c.key).attribute("Type"), QString::number(static_cast<int>(c.kind)));
    }
}

TEST(TXMLIniFileValues, ValuesRoundTrip)
{
    TXMLIniFile store(QString{});
    store.OpenNode("/Values", true);
    const QString tricky = "a&b <c> \"d\" &amp; &LT;";
    store.WriteString("Str", tricky);
    store.WriteExpandString("Exp", tricky);
    store.WriteInteger("Int", -2147483647 - 1);
    store.WriteInt64("I64", -(1LL << 50));
    store.WriteFloat("Float", -1.0 / 3.0);
    store.WriteCurrency("Cur", {-123456789});
    store.WriteDate("Date", 43478.0);
    store.WriteDateTime("DT", 43478.5);
    store.WriteTime("Time", 0.5 + 1.0 / 86400);
    const std::vector<std::uint8_t> bytes{0x00, 0x7F, 0x80, 0xFF};
    store.WriteBinaryData("Bin", bytes);

    EXPECT_EQ(store.ReadString("Str", ""), tricky);
    EXPECT_EQ(store.ReadExpandString("Exp", ""), tricky);
    EXPECT_EQ(store.ReadInteger("Int", 0), -2147483647 - 1);
    EXPECT_EQ(store.ReadInt64("I64", 0), -(1LL << 50));
    EXPECT_EQ(store.ReadFloat("Float", 0), -0.333333333333333); // fifteen significant digits
    EXPECT_EQ(store.ReadCurrency("Cur", {}), Currency{-123456789});
    EXPECT_DOUBLE_EQ(store.ReadDate("Date", 0), 43478.0);
    EXPECT_DOUBLE_EQ(store.ReadDateTime("DT", 0), 43478.5);
    EXPECT_NEAR(store.ReadTime("Time", 0), 0.5 + 1.0 / 86400, 1e-9);
    std::vector<std::uint8_t> read;
    store.ReadBinaryData("Bin", read);
    EXPECT_EQ(read, bytes);
}

TEST(TXMLIniFileValues, MissingElementsGiveTheDefault)
{
    TXMLIniFile store(QString{});
    EXPECT_EQ(store.ReadString("None", "dflt"), "dflt");
    EXPECT_EQ(store.ReadInteger("None", 42), 42);
    EXPECT_EQ(store.ReadInt64("None", 43), 43);
    EXPECT_TRUE(store.ReadBool("None", true));
    EXPECT_DOUBLE_EQ(store.ReadFloat("None", 2.5), 2.5);
    EXPECT_EQ(store.ReadCurrency("None", {5}), Currency{5});
    EXPECT_DOUBLE_EQ(store.ReadDate("None", 7.0), 7.0);
    EXPECT_DOUBLE_EQ(store.ReadDateTime("None", 8.5), 8.5);
    EXPECT_DOUBLE_EQ(store.ReadTime("None", 0.25), 0.25);
    std::vector<std::uint8_t> bytes{1};
    store.ReadBinaryData("None", bytes);
    EXPECT_TRUE(bytes.empty());
}

// An element with empty text: some kinds fall back to the default, some read it as
// a value and some cannot convert it.
TEST(TXMLIniFileValues, EmptyTextPerKind)
{
    TXMLIniFile store(QString{});
    store.CreateNode("Empty");
    EXPECT_EQ(store.ReadString("Empty", "dflt"), "");
    EXPECT_EQ(store.ReadExpandString("Empty", "dflt"), "");
    EXPECT_EQ(store.ReadInteger("Empty", 42), 42);
    EXPECT_EQ(store.ReadInt64("Empty", 43), 43);
    EXPECT_DOUBLE_EQ(store.ReadFloat("Empty", 2.5), 2.5);
    EXPECT_DOUBLE_EQ(store.ReadTime("Empty", 0.25), 0.25);
    EXPECT_THROW(store.ReadBool("Empty", true), AzelinError);
    EXPECT_THROW(store.ReadCurrency("Empty", {}), AzelinError);
    EXPECT_THROW(store.ReadDate("Empty", 0), AzelinError);
    EXPECT_THROW(store.ReadDateTime("Empty", 0), AzelinError);
    std::vector<std::uint8_t> bytes{1};
    store.ReadBinaryData("Empty", bytes);
    EXPECT_TRUE(bytes.empty());
}

TEST(TXMLIniFileValues, TextThatDoesNotConvertIsAnError)
{
    TXMLIniFile store(QString{});
    store.WriteString("Text", "1x3");
    EXPECT_THROW(store.ReadInteger("Text", 0), AzelinError);
    EXPECT_THROW(store.ReadInt64("Text", 0), AzelinError);
    EXPECT_THROW(store.ReadBool("Text", false), AzelinError);
    EXPECT_THROW(store.ReadFloat("Text", 0), AzelinError);
    EXPECT_THROW(store.ReadDate("Text", 0), AzelinError);
    std::vector<std::uint8_t> bytes;
    EXPECT_THROW(store.ReadBinaryData("Text", bytes), AzelinError);
    try {
        store.ReadInteger("Text", 0);
    } catch (const AzelinError& error) {
        EXPECT_TRUE(error.text().contains("'1x3' is not a valid integer value")) << error.text().toStdString();
    }
}

TEST(TXMLIniFileValues, ReadBoolForms)
{
    struct Case {
        const char* text;
        bool expected;
    };
    const Case cases[] = {
        {"-1", true}, {"1", true}, {"2", true}, {"0", false}, {"0.0", false},
        {"True", true}, {"TRUE", true}, {"true", true}, {"False", false}, {"fAlSe", false},
    };
    TXMLIniFile store(QString{});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        store.WriteString("Flag", c.text);
        EXPECT_EQ(store.ReadBool("Flag", !c.expected), c.expected);
    }
    store.WriteBool("Flag", true);
    EXPECT_EQ(store.ChildNodeByName("Flag").text(), "-1");
    store.WriteBool("Flag", false);
    EXPECT_EQ(store.ChildNodeByName("Flag").text(), "0");
}

TEST(TXMLIniFileValues, RewriteReplacesTextAndTypeWithoutASecondElement)
{
    TXMLIniFile store(QString{});
    store.WriteString("Offset", "abc");
    store.WriteInteger("Offset", 20);
    EXPECT_EQ(store.ChildNodesCount(), 1);
    EXPECT_EQ(store.ChildNodeByName("Offset").text(), "20");
    EXPECT_EQ(store.GetNodeType("Offset"), TXMLNodeType::xdtInteger);
}

} // namespace
} // namespace azelin
