#pragma once

#include "settings/SettingsSchema.h"
#include "settings/TXMLIniFile.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <limits>
#include <optional>

// The values a numeric key may hold. Readers take the key's default for any other
// value the file holds (a hand-edited file), and the writers (the Options dialog,
// azelin-settings) refuse it, each with words from here.

namespace azelin::settings {

template <typename T>
struct Range {
    T min;
    T max = std::numeric_limits<T>::max(); // the largest: no bound above
    // False for a value that is no number.
    bool contains(T value) const { return value >= min && value <= max; }
};

// One checked key: its range and, for the dialog's message, what its value is.
template <typename T>
struct KeyRange {
    Key<T> key;
    Range<T> range;
    const char* what; // translated in the context "azelin::settings"
};

inline constexpr KeyRange<int> integerRanges[] = {
    // Milliseconds between ticks; 0 stops the ticks altogether, beyond an hour is no tracking.
    {main_window::Interval, {0, 3'600'000}, QT_TRANSLATE_NOOP("azelin::settings", "tick interval")},
    {gs232::GsMode, {0, 3}, QT_TRANSLATE_NOOP("azelin::settings", "rotator mode")},
    {gs232::Offset, {-359, 359}, QT_TRANSLATE_NOOP("azelin::settings", "azimuth offset")},
    // Beyond a quarter turn the antenna would point below the horizon or past the
    // zenith at every rotator elevation.
    {gs232::ElOffset, {-90, 90}, QT_TRANSLATE_NOOP("azelin::settings", "elevation offset")},
    {gs232::DeadBand, {0}, QT_TRANSLATE_NOOP("azelin::settings", "dead band")},
    {gs232::ReconnectSeconds, {0}, QT_TRANSLATE_NOOP("azelin::settings", "reconnect time")},
};

// 0 stands for the controller's own rate; a speed of its own is above it.
inline constexpr KeyRange<double> realRanges[] = {
    {gs232::AzSpeed, {0.0}, QT_TRANSLATE_NOOP("azelin::settings", "azimuth speed")},
    {gs232::ElSpeed, {0.0}, QT_TRANSLATE_NOOP("azelin::settings", "elevation speed")},
};

// The key's entry in the tables above, if it has one.
const KeyRange<int>* rangeOf(const IntegerKey& key);
const KeyRange<double>* rangeOf(const RealKey& key);

// "-90 to 90", "0 or more".
QString rangeText(const Range<int>& range);
QString rangeText(const Range<double>& range);

// The message a writer refuses a value with: "The elevation offset '100000' is out
// of range (-90 to 90)".
template <typename T>
QString refusalText(const KeyRange<T>& checked, const QString& text);

// What the file holds outside its ranges, one message per key, each saying which
// key, what it holds and the default read instead. Empty for a file without any.
QStringList outOfRangeNotes(TXMLIniFile& ini);

} // namespace azelin::settings
