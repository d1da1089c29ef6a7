#include "tools/azelin-predict/PredictOptions.h"

#include "orbit/TimeConversions.h"
#include "parent/ObserverIni.h"

#include <QCommandLineParser>
#include <QLocale>

#include <optional>

namespace azelin::predict {

namespace {

std::optional<double> mjdOf(const QString& text)
{
    QLocale decimal = QLocale::c();
    decimal.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = decimal.toDouble(text.trimmed(), &ok);
    return ok && servedMjd(value) ? std::optional<double>(value) : std::nullopt;
}

QCommandLineOption option(const char* name, const char* description, const char* valueName)
{
    return QCommandLineOption(QString::fromLatin1(name), QString::fromLatin1(description),
                              QString::fromLatin1(valueName));
}

struct Options {
    QCommandLineOption body = option("body", "The Sun's or the Moon's place at --mjd instead of a satellite's pass: sun or moon.", "NAME");
    QCommandLineOption elements = option("elements", "Elements file (name line and two lines per satellite).", "FILE");
    QCommandLineOption sat = option("sat", "Satellite name as on its name line.", "NAME");
    QCommandLineOption ini = option("ini", "The parent program's INI file with the observer.", "FILE");
    QCommandLineOption app{QStringLiteral("app"),
                           QStringLiteral("Layout of the INI file: CALSAT32 (default), KSAT or CALSAT99."),
                           QStringLiteral("NAME"), QString::fromLatin1(parent::defaultParentProgram.name)};
    QCommandLineOption mjd = option("mjd", "Start of the pass search (with --body: the instant), Modified Julian Date in UT.", "MJD");
    QCommandLineOption at = option("at", "Instants for look angles, MJD in UT, separated by commas.", "MJD[,MJD...]");
    QCommandLineOption plan{QStringLiteral("plan"), QStringLiteral("Print the rotator's plan for the pass.")};
    QCommandLineOption settings = option("settings", "Plan: the settings file with the mode, offset, speed and dead-band.", "FILE");
    QCommandLineOption rotator = option("rotator", "Plan: where the rotator stands, rotator azimuth and elevation.", "AZ,EL");
    QCommandLineOption step = option("step", "Plan: list the go-tos every so many seconds, lead included (60: at the track's minute steps; 1: as the loop sends them).", "SECONDS");
    QCommandLineOption json{QStringLiteral("json"), QStringLiteral("Print one JSON object instead of text lines.")};
    QCommandLineOption help{QStringList{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Show this help.")};
};

void describe(QCommandLineParser& parser, const Options& o)
{
    parser.setApplicationDescription(
        QStringLiteral("Predicts the next pass of a satellite and its look angles, or where the Sun or the Moon stands."));
    parser.addOptions({o.body, o.elements, o.sat, o.ini, o.app, o.mjd, o.at, o.plan, o.settings, o.rotator, o.step, o.json, o.help});
}

// "AZ,EL", whole degrees within the rotator's reach.
std::optional<plan::Direction> rotatorOf(const QString& text)
{
    const QStringList parts = text.split(u',');
    if (parts.size() != 2)
        return std::nullopt;
    bool azOk = false;
    bool elOk = false;
    const plan::Direction direction{parts[0].trimmed().toInt(&azOk), parts[1].trimmed().toInt(&elOk)};
    if (!azOk || !elOk || direction.az < 0 || direction.az > 450 || direction.el < 0 || direction.el > 180)
        return std::nullopt;
    return direction;
}

// The checks of a command line with --body: an observer and an instant, nothing
// of a satellite's pass.
std::optional<UsageError> bodyUsageError(const QCommandLineParser& parser, const Options& o)
{
    for (const QCommandLineOption* satelliteOnly : {&o.elements, &o.sat, &o.at, &o.plan, &o.settings, &o.rotator, &o.step}) {
        if (parser.isSet(*satelliteOnly))
            return UsageError{QStringLiteral("--body does not go with --") + satelliteOnly->names().constFirst()};
    }
    for (const QCommandLineOption* required : {&o.ini, &o.mjd}) {
        if (!parser.isSet(*required))
            return UsageError{QStringLiteral("Missing --") + required->names().constFirst()};
    }
    return std::nullopt;
}

} // namespace

std::optional<Body> BodyNamed(const QString& name)
{
    if (name.compare(QStringLiteral("sun"), Qt::CaseInsensitive) == 0)
        return Body::Sun;
    if (name.compare(QStringLiteral("moon"), Qt::CaseInsensitive) == 0)
        return Body::Moon;
    return std::nullopt;
}

QString PredictUsage()
{
    QCommandLineParser parser;
    const Options o;
    describe(parser, o);
    return QStringLiteral("Usage: azelin-predict --elements FILE --sat NAME --ini FILE [--app CALSAT32] "
                          "--mjd MJD [--at MJD[,MJD...] | --plan [--settings FILE] [--rotator AZ,EL] [--step SECONDS]] [--json]\n"
                          "       azelin-predict --body sun|moon --ini FILE [--app CALSAT32] --mjd MJD [--json]\n")
        + parser.helpText().section(u'\n', 1).trimmed() + u'\n';
}

ParsedCommandLine ParsePredictArguments(const QStringList& arguments)
{
    QCommandLineParser parser;
    const Options o;
    describe(parser, o);
    if (!parser.parse(arguments))
        return UsageError{parser.errorText()};
    if (parser.isSet(o.help))
        return ShowHelp{};
    if (!parser.positionalArguments().isEmpty())
        return UsageError{QStringLiteral("Unexpected argument: ") + parser.positionalArguments().constFirst()};

    PredictOptions options;
    if (parser.isSet(o.body)) {
        if (const auto error = bodyUsageError(parser, o))
            return *error;
        options.body = BodyNamed(parser.value(o.body));
        if (!options.body)
            return UsageError{QStringLiteral("Unknown --body: ") + parser.value(o.body) + QStringLiteral(" (sun or moon)")};
    } else {
        for (const QCommandLineOption* required : {&o.elements, &o.sat, &o.ini, &o.mjd}) {
            if (!parser.isSet(*required))
                return UsageError{QStringLiteral("Missing --") + required->names().constFirst()};
        }
    }
    options.elementsFile = parser.value(o.elements);
    options.satellite = parser.value(o.sat);
    options.iniFile = parser.value(o.ini);
    options.app = parser.value(o.app);
    options.json = parser.isSet(o.json);
    if (!parent::parentProgram(options.app))
        return UsageError{QStringLiteral("Unknown --app: ") + options.app};

    options.plan = parser.isSet(o.plan);
    if (!options.plan && (parser.isSet(o.settings) || parser.isSet(o.rotator) || parser.isSet(o.step)))
        return UsageError{QStringLiteral("--settings, --rotator and --step go with --plan")};
    if (parser.isSet(o.step)) {
        bool ok = false;
        options.stepSeconds = parser.value(o.step).toInt(&ok);
        if (!ok || options.stepSeconds < 1 || options.stepSeconds > 60)
            return UsageError{QStringLiteral("--step is not a whole number of seconds from 1 to 60: ") + parser.value(o.step)};
    }
    if (options.plan && parser.isSet(o.at))
        return UsageError{QStringLiteral("--at does not go with --plan")};
    options.settingsFile = parser.value(o.settings);
    if (parser.isSet(o.rotator)) {
        options.rotator = rotatorOf(parser.value(o.rotator));
        if (!options.rotator)
            return UsageError{QStringLiteral("--rotator is not AZ,EL within 0..450 and 0..180: ") + parser.value(o.rotator)};
    }

    const auto start = mjdOf(parser.value(o.mjd));
    if (!start)
        return UsageError{QStringLiteral("--mjd is not a number from 15020 to 124593 (the years 1900 to 2199): ") + parser.value(o.mjd)};
    options.startMjd = *start;
    for (const QString& list : parser.values(o.at)) {
        for (const QString& item : list.split(u',')) {
            const auto instant = mjdOf(item);
            if (!instant)
                return UsageError{QStringLiteral("--at is not a list of numbers from 15020 to 124593 (the years 1900 to 2199): ") + list};
            options.atMjd.push_back(*instant);
        }
    }
    return options;
}

} // namespace azelin::predict
