/*
 * Checks how settings outside their range are read, reported and refused. Each table row is put
 * into a file as raw text and read back through a second ini object, which gives both the value
 * the program would use and the notes about it. Reading must not repair the file, so its bytes are
 * compared before and after. The other tests cover the order of several notes and the wording
 * given to a user whose input is refused.
 */
#include "settings/SettingRanges.h"
#include "settings/SettingsAccess.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <variant>

// A hand-edited settings file, read as the program reads it: a value outside its
// key's range reads as the default and is told, one message per key; a value at
// either end of the range reads as it stands.

namespace azelin::settings {
namespace {

// One row of the table below. The variant lets integer and real keys share it, and the value read
// is a double because that holds the integers used here exactly.
struct HeldValue {
    std::variant<IntegerKey, RealKey> key;
    const char* text;    // as the file holds it
    double read;         // what the program reads
    const char* told;    // the message, or nothing when the value is in range
};

// Limits are tested on both sides: 3600000 is kept and 3600001 reads as 1000. The rows "nan" and
// "inf" matter for ranges without an upper end: nan < 0 is false, so a check for values below the
// minimum alone would let nan through, and infinity is refused although it is more than 0.
const HeldValue kHeld[] = {
    {main_window::Interval, "-5", 1000, "/Main/Interval in the settings file is -5, out of range (0 to 3600000): the default 1000 is used"},
    {main_window::Interval, "0", 0, nullptr}, // the timer never fires
    {main_window::Interval, "3600000", 3600000, nullptr},
    {main_window::Interval, "3600001", 1000, "/Main/Interval in the settings file is 3600001, out of range (0 to 3600000): the default 1000 is used"},
    {main_window::Interval, "2147483647", 1000, "/Main/Interval in the settings file is 2147483647, out of range (0 to 3600000): the default 1000 is used"},
    {gs232::GsMode, "99", 0, "/Options/GS232/GsMode in the settings file is 99, out of range (0 to 3): the default 0 is used"},
    {gs232::GsMode, "-1", 0, "/Options/GS232/GsMode in the settings file is -1, out of range (0 to 3): the default 0 is used"},
    {gs232::GsMode, "3", 3, nullptr},
    {gs232::Offset, "100000", 0, "/Options/GS232/Offset in the settings file is 100000, out of range (-359 to 359): the default 0 is used"},
    {gs232::Offset, "-359", -359, nullptr},
    {gs232::Offset, "360", 0, "/Options/GS232/Offset in the settings file is 360, out of range (-359 to 359): the default 0 is used"},
    {gs232::ElOffset, "100000", 0, "/Options/GS232/ElOffset in the settings file is 100000, out of range (-90 to 90): the default 0 is used"},
    {gs232::ElOffset, "-90", -90, nullptr},
    {gs232::ElOffset, "91", 0, "/Options/GS232/ElOffset in the settings file is 91, out of range (-90 to 90): the default 0 is used"},
    {gs232::DeadBand, "-1", 0, "/Options/GS232/DeadBand in the settings file is -1, out of range (0 or more): the default 0 is used"},
    {gs232::DeadBand, "0", 0, nullptr},
    {gs232::ReconnectSeconds, "-1", 60, "/Options/GS232/ReconnectSeconds in the settings file is -1, out of range (0 or more): the default 60 is used"},
    {gs232::ReconnectSeconds, "0", 0, nullptr}, // a lost line told at once
    {gs232::AzSpeed, "-1.5", 0, "/Options/GS232/AzSpeed in the settings file is -1.5, out of range (0 or more): the default 0 is used"},
    {gs232::AzSpeed, "nan", 0, "/Options/GS232/AzSpeed in the settings file is nan, out of range (0 or more): the default 0 is used"},
    {gs232::ElSpeed, "inf", 0, "/Options/GS232/ElSpeed in the settings file is inf, out of range (0 or more): the default 0 is used"},
    {gs232::ElSpeed, "2.5", 2.5, nullptr},
};

TEST(SettingRangesTest, ValuesOutOfRangeReadAsTheDefaultAndAreTold)
{
    for (const HeldValue& c : kHeld) {
        const QString path = std::visit([](const auto& key) { return pathOf(key); }, c.key);
        SCOPED_TRACE(path.toStdString() + "=" + c.text);
        // A new folder for each row keeps the notes to that row's key.
        test::ScratchDir scratch;
        const QString file = scratch.file(QStringLiteral("azelin.xml"));
        {
            TXMLIniFile ini(file);
            // Written as a string because the typed writers could not store the text exactly as a
            // person might type it. The true lets OpenNode make the node, which a new file does
            // not have.
            std::visit([&](const auto& key) { ini.OpenNode(QString::fromLatin1(key.node), true); ini.WriteString(QString::fromLatin1(key.name), QString::fromLatin1(c.text)); }, c.key);
            ini.UpdateFile();
        }
        const QByteArray before = test::ScratchDir::read(file);
        // A second object, so the value comes from the file and not from what the first one held
        // in memory.
        TXMLIniFile ini(file);
        // The cast gives both alternatives one return type, as std::visit requires. The call is
        // qualified because the variable being declared hides the function's name.
        const double read = std::visit([&](const auto& key) { return double(settings::read(ini, key)); }, c.key);
        EXPECT_EQ(read, c.read);
        EXPECT_EQ(outOfRangeNotes(ini), c.told ? QStringList{QString::fromUtf8(c.told)} : QStringList{});
        // Saving after the read would reveal a default written over the bad value.
        ini.UpdateFile();
        EXPECT_EQ(test::ScratchDir::read(file), before) << "reading leaves the file as it was";
    }
}

TEST(SettingRangesTest, AFileWithSeveralIsToldEachInTurnAndAFreshOneNothing)
{
    test::ScratchDir scratch;
    const QString file = scratch.file(QStringLiteral("azelin.xml"));
    {
        TXMLIniFile ini(file);
        EXPECT_TRUE(outOfRangeNotes(ini).isEmpty());
        // The typed write stores a value outside the range without complaint. ElSpeed goes in
        // first, yet its note comes second, so the notes do not follow the order of writing.
        write(ini, gs232::ElSpeed, -2.0);
        write(ini, main_window::Interval, -1);
        ini.UpdateFile();
    }
    TXMLIniFile ini(file);
    const QStringList notes = outOfRangeNotes(ini);
    // Stops the test here if the count is wrong, since the lines below index the list.
    ASSERT_EQ(notes.size(), 2);
    // The space after the path makes sure the key's name ends there.
    EXPECT_TRUE(notes[0].startsWith(QStringLiteral("/Main/Interval "))) << notes[0].toStdString();
    EXPECT_TRUE(notes[1].startsWith(QStringLiteral("/Options/GS232/ElSpeed "))) << notes[1].toStdString();
}

TEST(SettingRangesTest, WritersRefuseInTheUsersWords)
{
    // The refusal names the setting in words instead of by its path and quotes the text as it was
    // entered, so the text is passed on unconverted.
    const struct {
        const KeyRange<int>* checked;
        const char* text;
        const char* refusal;
    } cases[] = {
        {rangeOf(gs232::ElOffset), "100000", "The elevation offset '100000' is out of range (-90 to 90)"},
        {rangeOf(gs232::Offset), "-360", "The azimuth offset '-360' is out of range (-359 to 359)"},
        {rangeOf(gs232::DeadBand), "-2", "The dead band '-2' is out of range (0 or more)"},
        {rangeOf(main_window::Interval), "-5", "The tick interval '-5' is out of range (0 to 3600000)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // rangeOf returns null for a key without a range, so the pointer is checked before it is
        // dereferenced.
        ASSERT_NE(c.checked, nullptr);
        EXPECT_EQ(refusalText(*c.checked, QString::fromLatin1(c.text)), QString::fromLatin1(c.refusal));
    }
    EXPECT_EQ(rangeOf(gs232::ParkingAz), nullptr) << "a key without a range takes any number";
}

} // namespace
} // namespace azelin::settings
