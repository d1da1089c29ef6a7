#pragma once

#include "platform/RegFile.h"

#include <QLocale>
#include <QString>

#include <cstdint>
#include <vector>

// What the parent program publishes under its registry key: five string values,
// their names and their text forms. The tracking loop reads them, parent-sim writes
// them, and both go through here.

namespace azelin::parent {

namespace value_names {
inline constexpr const char* Satellite = "Satellite";
inline constexpr const char* Revolution = "Revolution"; // published by CALSAT32 only
inline constexpr const char* MJD = "MJD";               // UT
inline constexpr const char* Azimuth = "Azimuth";       // degrees
inline constexpr const char* Elevation = "Elevation";   // degrees, negative below the horizon
} // namespace value_names

// One instant as the parent publishes it.
struct ParentValues {
    QString satellite; // the name in the elements file, plus any decoration such as "[B]"
    std::int32_t revolution = 0;
    double mjd = 0;       // UT
    double azimuth = 0;   // degrees
    double elevation = 0; // degrees
};

// The text of the "Satellite" value before its first "[", untrimmed:
// "ABC-1 [B]" gives "ABC-1 ".
QString satelliteName(const QString& value);

// A number the parent published as its value `name`: in the decimal form of
// `locale`, or with a point (the form our own stand-in writes). Raises AzelinError
// naming the value and quoting its text when it is not a finite number.
double parentNumber(const char* name, const QString& text, const QLocale& locale);

// The "MJD" value, refused (AzelinError) when it is not a number or lies outside
// the years the orbit code serves (servedMjd).
double parentMjd(const QString& text, const QLocale& locale);

// "Azimuth" (within ±360°) or "Elevation" (within ±90°) in whole degrees, rounded
// as roundHalfEven does; refused (AzelinError) beyond those bounds.
std::int32_t parentAzimuth(const QString& text, const QLocale& locale);
std::int32_t parentElevation(const QString& text, const QLocale& locale);

// A whole number ("Revolution"); raises AzelinError when the text is not one.
std::int32_t parentInteger(const QString& text);

// The satellite's direction from the parent in whole degrees, by the one rule of
// plan::wholeDegrees (nearest, halves to even: 122.5 → 122, -1.5 → -2). Raises
// AzelinError when the value is not finite or does not fit.
std::int32_t roundHalfEven(double value);

// The five values as string values of a registry key, numbers with a point
// whatever the locale.
std::vector<RegFileValue> parentValueTexts(const ParentValues& values);

} // namespace azelin::parent
