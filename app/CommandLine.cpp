/*
 * Turns the argument list into one outcome value: options for a run that goes on to the window, or
 * a status with the text to print. It prints nothing and ends nothing itself, so the caller acts
 * on the result. Checks run in a fixed order, and the first that applies decides.
 */
#include "app/CommandLine.h"

#include "platform/VersionStrings.h"

#include <QCommandLineParser>

namespace azelin {

namespace {

constexpr int kUsageStatus = 2;
const QString kProgramName = QStringLiteral("azelin");

// Without an application object the parser names the program "<executable_name>".
QString usageText(const QCommandLineParser& parser)
{
    // The first line of the help text carries the parser's own program name, so it is replaced up
    // to its line break. The break itself stays, because mid() starts at it.
    QString text = parser.helpText();
    const qsizetype lineEnd = text.indexOf(u'\n');
    return QStringLiteral("Usage: %1 [options]").arg(kProgramName) + text.mid(lineEnd);
}

// Leaves start empty, which is how the caller tells a run that ends here from one that goes on.
CommandLine finished(int status, const QString& output, const QString& errors)
{
    CommandLine outcome;
    outcome.exitStatus = status;
    outcome.standardOutput = output;
    outcome.standardError = errors;
    return outcome;
}

// The match is exact and case-sensitive: "ja" is Japanese, while "JA" or "fr" gives nullopt and
// ends as a usage error.
std::optional<InterfaceLanguage> languageNamed(const QString& name)
{
    if (name == u"ja")
        return InterfaceLanguage::Japanese;
    if (name == u"en")
        return InterfaceLanguage::English;
    return std::nullopt;
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Turns a GS-232 antenna rotator after the satellite selected in the parent tracking program."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and end."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Show the version and end."));
    const QCommandLineOption settings(QStringLiteral("settings"),
        QStringLiteral("Use this settings file; the parent's registry folder is the folder \"registry\" beside it."),
        QStringLiteral("FILE"));
    const QCommandLineOption track(QStringLiteral("track"),
        QStringLiteral("Switch tracking on by itself whenever a pass has been predicted (for unattended stations)."));
    const QCommandLineOption language(QStringLiteral("lang"),
        QStringLiteral("Texts in Japanese (ja) or English (en); the system's language decides without it."),
        QStringLiteral("ja|en"));
    parser.addOptions({help, version, settings, track, language});

    // parse() only reports a failure, where process() would print and exit by itself. An unknown
    // option beside --help therefore gives status 2, not the help.
    if (!parser.parse(arguments))
        return finished(kUsageStatus, {}, parser.errorText() + u'\n' + usageText(parser));
    if (!parser.positionalArguments().isEmpty())
        return finished(kUsageStatus, {},
            QStringLiteral("Unexpected argument '%1'.\n").arg(parser.positionalArguments().first()) + usageText(parser));
    if (parser.isSet(help))
        return finished(0, usageText(parser), {});
    if (parser.isSet(version))
        return finished(0, QStringLiteral("%1 %2\n").arg(kProgramName, QStringLiteral(AZELIN_VERSION_NUMBER)), {});

    StartOptions start;
    if (parser.isSet(language)) {
        const auto chosen = languageNamed(parser.value(language));
        if (!chosen)
            return finished(kUsageStatus, {},
                QStringLiteral("Unknown language '%1': ja or en.\n").arg(parser.value(language)) + usageText(parser));
        start.language = *chosen;
    }
    // An empty name is refused when given explicitly, because an empty settingsFile already means
    // the usual place.
    if (parser.isSet(settings) && parser.value(settings).isEmpty())
        return finished(kUsageStatus, {}, QStringLiteral("The settings file name is empty.\n") + usageText(parser));
    start.settingsFile = parser.value(settings);
    start.track = parser.isSet(track);
    CommandLine outcome;
    outcome.start = start;
    return outcome;
}

} // namespace azelin
