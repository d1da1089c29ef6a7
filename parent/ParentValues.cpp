#include "parent/ParentValues.h"

#include "orbit/TimeConversions.h"
#include "plan/Direction.h"
#include "platform/AzelinError.h"

#include <QCoreApplication>

#include <cmath>
#include <limits>

namespace azelin::parent {

namespace {

RegFileValue text(const char* name, const QString& value)
{
    return {QString::fromLatin1(name), RegFileValue::Kind::String, value};
}

} // namespace

QString satelliteName(const QString& value)
{
    const qsizetype bracket = value.indexOf(u'[');
    return bracket < 0 ? value : value.left(bracket);
}

double parentNumber(const char* name, const QString& text, const QLocale& locale)
{
    QLocale strict = locale;
    strict.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    double value = strict.toDouble(text, &ok);
    if (!ok)
        value = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(value))
        throw AzelinError(QCoreApplication::translate("azelin::CoreMessages", "%1 '%2' is not a number").arg(QString::fromLatin1(name), text));
    return value;
}

double parentMjd(const QString& text, const QLocale& locale)
{
    const double mjd = parentNumber(value_names::MJD, text, locale);
    if (!servedMjd(mjd))
        throw AzelinError(QCoreApplication::translate("azelin::CoreMessages", "MJD '%1' is outside the years 1900 to 2199").arg(text));
    return mjd;
}

namespace {

std::int32_t parentDegrees(const char* name, const QString& text, const QLocale& locale, double bound)
{
    const double degrees = parentNumber(name, text, locale);
    if (std::abs(degrees) > bound)
        throw AzelinError(QCoreApplication::translate("azelin::CoreMessages", "%1 '%2' is beyond ±%3°")
                              .arg(QString::fromLatin1(name), text)
                              .arg(bound));
    return roundHalfEven(degrees);
}

} // namespace

std::int32_t parentAzimuth(const QString& text, const QLocale& locale)
{
    return parentDegrees(value_names::Azimuth, text, locale, 360);
}

std::int32_t parentElevation(const QString& text, const QLocale& locale)
{
    return parentDegrees(value_names::Elevation, text, locale, 90);
}

std::int32_t parentInteger(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw AzelinError(QCoreApplication::translate("azelin::CoreMessages", "Revolution '%1' is not a whole number").arg(text));
    return value;
}

std::vector<RegFileValue> parentValueTexts(const ParentValues& values)
{
    namespace names = value_names;
    return {text(names::Satellite, values.satellite), text(names::Revolution, QString::number(values.revolution)),
        text(names::MJD, QString::number(values.mjd, 'f', 8)), text(names::Azimuth, QString::number(values.azimuth, 'f', 3)),
        text(names::Elevation, QString::number(values.elevation, 'f', 3))};
}

std::int32_t roundHalfEven(double value)
{
    if (const std::optional<int> whole = plan::wholeDegrees(value))
        return *whole;
    throw AzelinError(QCoreApplication::translate("azelin::TMain", "Invalid floating point operation"));
}

} // namespace azelin::parent
