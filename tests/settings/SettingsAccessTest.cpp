#include "settings/SettingsAccess.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <set>

namespace azelin::settings {
namespace {

// A value of the key's kind that is not its default, within every key's range.
struct OtherValue {
    template <typename T>
    void operator()(const Key<T>& key) const
    {
        if constexpr (std::is_same_v<T, int>)
            write(ini, key, key.defaultValue + 1);
        else if constexpr (std::is_same_v<T, double>)
            write(ini, key, key.defaultValue + 2.25);
        else if constexpr (std::is_same_v<T, bool>)
            write(ini, key, !key.defaultValue);
        else
            write(ini, key, QString::fromLatin1(key.name) + QStringLiteral(" <&\"é>"));
    }
    TXMLIniFile& ini;
};

struct ReadsOtherValue {
    template <typename T>
    bool operator()(const Key<T>& key) const
    {
        if constexpr (std::is_same_v<T, int>)
            return read(ini, key) == key.defaultValue + 1;
        else if constexpr (std::is_same_v<T, double>)
            return read(ini, key) == key.defaultValue + 2.25;
        else if constexpr (std::is_same_v<T, bool>)
            return read(ini, key) == !key.defaultValue;
        else
            return read(ini, key) == QString::fromLatin1(key.name) + QStringLiteral(" <&\"é>");
    }
    TXMLIniFile& ini;
};

struct ReadsDefault {
    template <typename T>
    bool operator()(const Key<T>& key) const
    {
        if constexpr (std::is_same_v<T, const char*>)
            return read(ini, key) == QString::fromLatin1(key.defaultValue);
        else
            return read(ini, key) == key.defaultValue;
    }
    TXMLIniFile& ini;
};

TEST(SettingsAccessTest, AnEmptyFileReadsTheSchemaDefaultsAndReadingChangesNothing)
{
    test::ScratchDir scratch;
    const QString file = scratch.file(QStringLiteral("azelin.xml"));
    {
        TXMLIniFile empty(file);
        empty.UpdateFile();
    }
    const QByteArray before = test::ScratchDir::read(file);
    TXMLIniFile ini(file);
    for (const AnyKey& key : allKeys) {
        SCOPED_TRACE(pathOf(key).toStdString());
        EXPECT_TRUE(std::visit(ReadsDefault{ini}, key));
    }
    ini.UpdateFile();
    EXPECT_EQ(test::ScratchDir::read(file), before) << "reading created no node";
}

TEST(SettingsAccessTest, EveryKeyKeepsItsValueInItsOwnNode)
{
    test::ScratchDir scratch;
    const QString file = scratch.file(QStringLiteral("azelin.xml"));
    {
        TXMLIniFile ini(file);
        for (const AnyKey& key : allKeys)
            std::visit(OtherValue{ini}, key);
        ini.UpdateFile();
    }
    TXMLIniFile ini(file);
    std::set<QString> paths;
    for (const AnyKey& key : allKeys) {
        const QString path = pathOf(key);
        SCOPED_TRACE(path.toStdString());
        EXPECT_TRUE(paths.insert(path).second) << "each key has a path of its own";
        EXPECT_TRUE(std::visit(ReadsOtherValue{ini}, key));
        EXPECT_TRUE(ini.OpenNode(path.section(u'/', 0, -2), false));
        EXPECT_FALSE(ini.ChildNodeByName(path.section(u'/', -1)).isNull()) << "stored under its node";
    }
    EXPECT_EQ(pathOf(com::Port), QStringLiteral("/Options/Com/Port"));
}

TEST(SettingsAccessTest, RegistryKeyOfAParentProgram)
{
    TXMLIniFile ini(QString{});
    EXPECT_EQ(registryKeyOf(ini, QStringLiteral("CALSAT32")), QString()) << "no /Registry node";
    writeRegistryKeyOf(ini, QStringLiteral("CALSAT32"), QStringLiteral("Software\\Calsat32"));
    writeRegistryKeyOf(ini, QStringLiteral("CALSAT99"), QStringLiteral("Software\\Calsat99"));
    EXPECT_EQ(registryKeyOf(ini, QStringLiteral("CALSAT99")), QStringLiteral("Software\\Calsat99"));
    EXPECT_EQ(registryKeyOf(ini, QStringLiteral("KSAT")), QString());
    EXPECT_EQ(registryKeyOf(ini, QString()), QString()) << "no program is not the first of them";
}

} // namespace
} // namespace azelin::settings
