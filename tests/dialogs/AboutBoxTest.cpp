#include "dialogs/TAboutBox.h"
#include "platform/AzelinError.h"
#include "tests/support/RecordedMessages.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace azelin::test {
namespace {

const quint32 usEnglish1252 = 0x04E40409u;
const QString table = QStringLiteral("\\StringFileInfo\\040904E4\\");

VersionReader fixed(std::optional<VersionResource> resource)
{
    return [resource](const QString&, const QStringList&) { return resource; };
}

VersionResource resourceWith(std::map<QString, QString> strings)
{
    VersionResource resource;
    resource.translations = {usEnglish1252};
    for (const auto& [name, value] : strings)
        resource.strings[table + name] = value;
    return resource;
}

TEST(GetVersionInfoTest, KeysInTheirFixedOrder)
{
    EXPECT_EQ(versionKeyNames(),
              (QStringList{"Comments", "CompanyName", "FileDescription", "FileVersion", "InternalName", "LegalCopyright",
                           "LegalTrademarks", "OriginalFilename", "PrivateBuild", "ProductName", "ProductVersion",
                           "SpecialBuild"}));
}

// The running program answers with the strings of its build; any other file has no
// resource and leaves the value as passed in.
TEST(GetVersionInfoTest, RunningProgramAnswersWithItsBuildStrings)
{
    const QString self = QCoreApplication::applicationFilePath();
    struct Case {
        VersionKey key;
        QString expected;
    };
    const Case cases[] = {
        {VersionKey::ProductName, QStringLiteral(AZELIN_TEST_PRODUCT)},
        {VersionKey::FileVersion, QStringLiteral(AZELIN_TEST_VERSION)},
        {VersionKey::ProductVersion, QStringLiteral(AZELIN_TEST_VERSION)},
        {VersionKey::Comments, QString::fromUtf8(AZELIN_TEST_DESCRIPTION)},
        {VersionKey::CompanyName, QString::fromUtf8(AZELIN_TEST_AUTHOR)},
        {VersionKey::LegalCopyright, QString::fromUtf8(AZELIN_TEST_COPYRIGHT)},
        {VersionKey::FileDescription, QStringLiteral("kept")},
        {VersionKey::SpecialBuild, QStringLiteral("kept")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(versionKeyName(c.key).toStdString());
        QString value = QStringLiteral("kept");
        GetVersionInfo(self, c.key, value);
        EXPECT_EQ(value, c.expected);
    }
    QString other = QStringLiteral("kept");
    GetVersionInfo(QStringLiteral("/bin/sh"), VersionKey::ProductName, other);
    EXPECT_EQ(other, QStringLiteral("kept"));
}

TEST(GetVersionInfoTest, StringsAreLookedUpUnderTheFirstTranslationOnly)
{
    VersionResource resource;
    resource.translations = {0x04B00411u, usEnglish1252};
    resource.strings[table + QStringLiteral("ProductName")] = QStringLiteral("English");
    resource.strings[QStringLiteral("\\StringFileInfo\\041104B0\\FileVersion")] = QStringLiteral("2.0");
    QString name;
    GetVersionInfo(QStringLiteral("x"), VersionKey::ProductName, name, fixed(resource));
    EXPECT_EQ(name, QString());
    QString version;
    GetVersionInfo(QStringLiteral("x"), VersionKey::FileVersion, version, fixed(resource));
    EXPECT_EQ(version, QStringLiteral("2.0"));
}

TEST(GetVersionInfoTest, NoTranslationTableRaises)
{
    VersionResource resource;
    resource.strings[table + QStringLiteral("ProductName")] = QStringLiteral("Azelin");
    QString value = QStringLiteral("kept");
    try {
        GetVersionInfo(QStringLiteral("x"), VersionKey::ProductName, value, fixed(resource));
        FAIL() << "no error raised";
    } catch (const AzelinError& error) {
        EXPECT_EQ(error.text(), QStringLiteral("情報の取得に失敗しました"));
    }
    EXPECT_EQ(value, QStringLiteral("kept"));
}

TEST(AboutBoxTest, LabelsShowTheRunningProgramsStringsInTheirPlaces)
{
    RecordedMessages messages;
    TAboutBox box(messages);
    EXPECT_TRUE(messages.entries.empty());
    EXPECT_EQ(box.windowTitle(), QStringLiteral("バージョン情報"));
    EXPECT_EQ(box.size(), QSize(324, 213));
    EXPECT_EQ(box.lblProductName->text(), QStringLiteral(AZELIN_TEST_PRODUCT));
    EXPECT_EQ(box.lblVersion->text(), QStringLiteral(AZELIN_TEST_VERSION));
    EXPECT_EQ(box.lblCopyRight->text(), QString::fromUtf8(AZELIN_TEST_COPYRIGHT));
    EXPECT_EQ(box.lblComment->text(), QString::fromUtf8(AZELIN_TEST_DESCRIPTION));
    EXPECT_EQ(box.lblCompanyName->text(), QString::fromUtf8(AZELIN_TEST_AUTHOR));
    EXPECT_FALSE(box.lblComment->wordWrap());
    EXPECT_TRUE(box.Comments->wordWrap());

    struct Place {
        QWidget* control;
        QPoint at;
    };
    const Place places[] = {
        {box.ProductName, {88, 16}}, {box.lblProductName, {154, 16}}, {box.Version, {93, 39}},
        {box.lblVersion, {154, 40}}, {box.Copyright, {8, 80}},        {box.lblCopyRight, {79, 80}},
        {box.Comments, {8, 101}},    {box.lblComment, {79, 101}},     {box.CompanyName, {8, 123}},
        {box.lblCompanyName, {79, 123}}, {box.ProgramIcon, {20, 16}},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.control->objectName().toStdString());
        EXPECT_EQ(place.control->pos(), place.at);
        EXPECT_EQ(place.control->parentWidget(), box.Panel1);
    }
    EXPECT_EQ(box.Panel1->geometry(), QRect(8, 8, 308, 161));
    EXPECT_EQ(box.OKButton->geometry(), QRect(127, 180, 75, 25));
    EXPECT_EQ(box.palette().color(QPalette::WindowText), QColor(43, 95, 147));
    EXPECT_EQ(box.font().pixelSize(), 11);
}

TEST(AboutBoxTest, OkClosesWithResultOne)
{
    RecordedMessages messages;
    TAboutBox box(messages);
    box.show();
    box.OKButton->click();
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.result(), 1);
}

// A key missing from the string table leaves its label empty; a file without a
// resource leaves all five empty and says nothing.
TEST(AboutBoxTest, MissingKeysLeaveTheirLabelsEmpty)
{
    struct Case {
        const char* what;
        std::optional<VersionResource> resource;
        QStringList labels; // product, version, copyright, comment, author
    };
    const Case cases[] = {
        {"product version only: the version label wants FileVersion",
         resourceWith({{"ProductName", "Azelin"}, {"ProductVersion", "9.9"}, {"Comments", "c"}}),
         {"Azelin", "", "", "c", ""}},
        {"all five", resourceWith({{"ProductName", "P"}, {"FileVersion", "1.2"}, {"LegalCopyright", "(C)"},
                                   {"Comments", "c"}, {"CompanyName", "a"}}),
         {"P", "1.2", "(C)", "c", "a"}},
        {"no resource", std::nullopt, {"", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordedMessages messages;
        TAboutBox box(messages, nullptr, fixed(c.resource));
        EXPECT_EQ((QStringList{box.lblProductName->text(), box.lblVersion->text(), box.lblCopyRight->text(),
                               box.lblComment->text(), box.lblCompanyName->text()}),
                  c.labels);
        EXPECT_TRUE(messages.entries.empty());
    }
}

// Without a translation table the first key fails: the error reaches the user, no
// label is filled, and the box is there all the same.
TEST(AboutBoxTest, NoTranslationTableReportsOnceAndLeavesLabelsEmpty)
{
    VersionResource resource = resourceWith({{"ProductName", "P"}, {"FileVersion", "1"}});
    resource.translations.clear();
    RecordedMessages messages;
    TAboutBox box(messages, nullptr, fixed(resource));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("情報の取得に失敗しました")});
    EXPECT_EQ(box.lblProductName->text(), QString());
    EXPECT_EQ(box.lblVersion->text(), QString());
    box.show();
    EXPECT_TRUE(box.isVisible());
}

} // namespace
} // namespace azelin::test
