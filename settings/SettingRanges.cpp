/*
 * Looks numeric keys up in the range tables and words what is said about values outside them. The
 * rangeOf lookups serve the reading code, which puts the default in place of a bad value. The
 * notes on a file must therefore read it directly through heldValue, or the bad value would
 * already be hidden. All texts share one translation context.
 */
#include "settings/SettingRanges.h"

#include "settings/SettingsAccess.h"

#include <QCoreApplication>

#include <cstring>

namespace azelin::settings {

namespace {

// Finds a translation only for text marked under this same context, as the range tables do with
// QT_TRANSLATE_NOOP.
QString translated(const char* text)
{
    return QCoreApplication::translate("azelin::settings", text);
}

// Compares the characters, not the pointers, since equal literals need not share an address.
template <typename T>
bool sameKey(const Key<T>& a, const Key<T>& b)
{
    return std::strcmp(a.node, b.node) == 0 && std::strcmp(a.name, b.name) == 0;
}

// Null means the key has no range and any value passes. The entry belongs to a constant table, so
// the pointer stays good.
template <typename T, std::size_t N>
const KeyRange<T>* find(const KeyRange<T> (&table)[N], const Key<T>& key)
{
    for (const KeyRange<T>& entry : table)
        if (sameKey(entry.key, key))
            return &entry;
    return nullptr;
}

template <typename T>
QString rangeTextOf(const Range<T>& range)
{
    // A range left without an upper bound holds the type's largest value, which would otherwise be
    // printed as a number. A range of 0 to 3 reads "0 to 3".
    if (range.max == std::numeric_limits<T>::max())
        return QCoreApplication::translate("azelin::settings", "%1 or more").arg(range.min);
    return QCoreApplication::translate("azelin::settings", "%1 to %2").arg(range.min).arg(range.max);
}

// The value as the file holds it, without the check that gives the default.
int heldValue(TXMLIniFile& ini, const IntegerKey& key)
{
    return ini.OpenNode(QString::fromLatin1(key.node), false) ? ini.ReadInteger(QString::fromLatin1(key.name), key.defaultValue)
                                                              : key.defaultValue;
}

double heldValue(TXMLIniFile& ini, const RealKey& key)
{
    return ini.OpenNode(QString::fromLatin1(key.node), false) ? ini.ReadFloat(QString::fromLatin1(key.name), key.defaultValue)
                                                              : key.defaultValue;
}

template <typename T, std::size_t N>
void noteOutOfRange(TXMLIniFile& ini, const KeyRange<T> (&table)[N], QStringList& notes)
{
    for (const KeyRange<T>& entry : table) {
        const T held = heldValue(ini, entry.key);
        // An azimuth offset of 400 lies outside -359 to 359 and gets a note; 359 itself does not.
        if (!entry.range.contains(held))
            notes << QCoreApplication::translate("azelin::settings", "%1 in the settings file is %2, out of range (%3): the default %4 is used")
                         .arg(pathOf(entry.key), QString::number(held), rangeText(entry.range), QString::number(entry.key.defaultValue));
    }
}

} // namespace

const KeyRange<int>* rangeOf(const IntegerKey& key)
{
    return find(integerRanges, key);
}

const KeyRange<double>* rangeOf(const RealKey& key)
{
    return find(realRanges, key);
}

QString rangeText(const Range<int>& range)
{
    return rangeTextOf(range);
}

QString rangeText(const Range<double>& range)
{
    return rangeTextOf(range);
}

template <typename T>
QString refusalText(const KeyRange<T>& checked, const QString& text)
{
    return QCoreApplication::translate("azelin::settings", "The %1 '%2' is out of range (%3)").arg(translated(checked.what), text, rangeText(checked.range));
}

// The template's body is visible only in this source, so each type used elsewhere needs its own
// instantiation here.
template QString refusalText(const KeyRange<int>&, const QString&);
template QString refusalText(const KeyRange<double>&, const QString&);

QStringList outOfRangeNotes(TXMLIniFile& ini)
{
    QStringList notes;
    noteOutOfRange(ini, integerRanges, notes);
    noteOutOfRange(ini, realRanges, notes);
    return notes;
}

} // namespace azelin::settings
