#include "tools/gs232-sim/SimOptions.h"

#include <QCommandLineParser>

namespace azelin::sim {

namespace {

const char* const description =
    "GS-232A/B rotator controller on a pseudo-terminal. Prints the device path on stdout,\n"
    "and each new one on a line of its own when the line is plugged in again.\n"
    "Speeds in degrees per second at scale 1: azimuth X1 1.5, X2 3, X3 4.5, X4 6 (X2 at power-on);\n"
    "elevation 3 at every X setting (see --az-speed and --el-speed).\n"
    "It keeps a GS-232A timed table: \"Wsss aaa eee aaa eee ...\" stores a step of sss seconds\n"
    "(001-999) and 1 to 1900 azimuth-elevation pairs and turns to the first; T steps through the\n"
    "rest (the next pair at once, then one every sss seconds, staying at the last); N answers\n"
    "+nnnn+mmmm, the pair in force and the pairs stored; W alone clears the table (answered ?>).\n"
    "A go-to, M, S, A, E, L, R, U or D ends the stepping; the table lasts until the simulator ends,\n"
    "through unplugged lines and silent spells.";

struct Parsed {
    QString error;
    template <typename T>
    T number(const QCommandLineParser& parser, const QString& name, T low, T high)
    {
        bool ok = false;
        const double value = parser.value(name).toDouble(&ok);
        // Written so that no number (nan) fails too; one out of range is never
        // converted, since it may not fit the type.
        if (ok && value >= double(low) && value <= double(high))
            return T(value);
        error = QStringLiteral("--%1 wants a number from %2 to %3").arg(name).arg(low).arg(high);
        return low;
    }
    // Both halves of a plan or neither: a line that goes out and never comes back is
    // what --close-after is for.
    std::optional<UnplugPlan> unplugPlan(const QCommandLineParser& parser)
    {
        if (!parser.isSet("unplug-at") && !parser.isSet("unplug-for")) {
            if (parser.isSet("unplug-first-at"))
                error = QStringLiteral("--unplug-first-at goes with --unplug-at and --unplug-for");
            return std::nullopt;
        }
        if (!parser.isSet("unplug-at") || !parser.isSet("unplug-for")) {
            error = QStringLiteral("--unplug-at and --unplug-for go together");
            return std::nullopt;
        }
        UnplugPlan plan;
        plan.pluggedSeconds = number(parser, "unplug-at", 0.001, maxSeconds);
        plan.unpluggedSeconds = number(parser, "unplug-for", 0.0, maxSeconds);
        if (parser.isSet("unplug-first-at"))
            plan.firstPluggedSeconds = number(parser, "unplug-first-at", 0.001, maxSeconds);
        return plan;
    }
    static constexpr double maxSeconds = 86400.0; // a day
};

} // namespace

std::optional<SimOptions> parseOptions(const QStringList& arguments, QString& error)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(description));
    parser.addHelpOption();
    parser.addOptions({
        {"form", "Position reply form: A (+0aaa+0eee) or B (AZ=aaa  EL=eee).", "A|B", "A"},
        {"line-end", "What ends a report (C2, C, B, N): CRLF, CR, LF or none.", "end", "CRLF"},
        {"echo", "Repeat each command line, and a CR, before answering it, as some controllers do."},
        {"bare-count", "Answer N with the number of pairs stored alone, as some controllers do."},
        {"max-az", "Azimuth range end: 450 (overlap rotator) or 360.", "degrees", "450"},
        {"speed-scale", "Multiplies every speed, and runs the timed table's clock as many times fast "
                        "(a step of sss seconds lasts sss / factor), for accelerated demos.", "factor", "1"},
        {"no-table", "A controller without the timed table: W with a step and pairs, W alone, T and N "
                     "are answered ?> as unknown commands."},
        {"az-speed", "Azimuth degrees per second at X4; X1 to X3 turn at a quarter, half and three quarters.", "degrees", "6"},
        {"el-speed", "Elevation degrees per second.", "degrees", "3"},
        {"position-log", "Write where the antenna is, every tenth of a second and at each command, to this file:\n"
                         "time (ISO 8601 with milliseconds), rotator azimuth and elevation, tab-separated.", "file"},
        {"az", "Azimuth at start.", "degrees", "0"},
        {"el", "Elevation at start.", "degrees", "0"},
        {"log", "Append every command received, timestamped, to this file.", "file"},
        {"path-file", "Also write the device path to this file.", "file"},
        {"link", "Keep a symbolic link here pointing at the device while the line is in.", "path"},
        {"unplug-at", "Pull the line out after this many seconds plugged in, again and again.", "seconds"},
        {"silent-at", "Stop answering (and acting) this many seconds after start ...", "seconds", "0"},
        {"silent-for", "... for this many seconds, then answer again.", "seconds", "0"},
        {"unplug-for", "Plug a new line in this many seconds after pulling one out.", "seconds"},
        {"unplug-in-table", "Pull the line out once, in the middle of the first timed table it receives, and plug\n"
                            "a new one in this many seconds later.", "seconds"},
        {"unplug-first-at", "Pull the line out the first time this many seconds after start (default: --unplug-at).",
         "seconds"},
        {"register", "Register the device path as a serial port in this registry hive folder while running.", "folder"},
        {"fault", "Misbehave: silent (answer nothing) or garbage (answer junk).", "kind"},
        {"close-after", "Close the line after this many commands.", "count", "0"},
        {"reply-delay", "Answer this many milliseconds late.", "ms", "0"},
        {"jam-az", "Jam the azimuth this many seconds after start: it turns no further, though the controller\n"
                   "goes on driving it.", "seconds"},
        {"jam-el", "Jam the elevation this many seconds after start.", "seconds"},
        {"reverse-az", "The azimuth motor wired the wrong way round: it turns away from every go-to, and\n"
                       "L and R turn it the other way, until the end of its range."},
        {"reverse-el", "The elevation motor wired the wrong way round."},
        {"upsets-every", "Upset the controller at random moments about this many seconds apart: silence, junk,\n"
                         "late replies or the line pulled out, each for 2 to 5 seconds.", "seconds"},
        {"upsets-seed", "Seed of the upsets' moments and kinds.", "number", "1"},
    });
    if (!parser.parse(arguments)) {
        error = parser.errorText();
        return std::nullopt;
    }
    if (parser.isSet("help")) {
        error = parser.helpText();
        return std::nullopt;
    }

    SimOptions options;
    Parsed parsed;
    const QString form = parser.value("form").toUpper();
    if (form != "A" && form != "B")
        parsed.error = QStringLiteral("--form wants A or B");
    options.controller.form = form == "B" ? ReplyForm::B : ReplyForm::A;
    const QString lineEnd = parser.value("line-end").toUpper();
    if (lineEnd == "CRLF")
        options.controller.lineEnd = "\r\n";
    else if (lineEnd == "CR")
        options.controller.lineEnd = "\r";
    else if (lineEnd == "LF")
        options.controller.lineEnd = "\n";
    else if (lineEnd == "NONE")
        options.controller.lineEnd.clear();
    else
        parsed.error = QStringLiteral("--line-end wants CRLF, CR, LF or none");
    options.controller.echo = parser.isSet("echo");
    options.controller.bareCount = parser.isSet("bare-count");
    options.controller.maxAzimuth = parsed.number(parser, "max-az", 360, 450);
    if (options.controller.maxAzimuth != 360 && options.controller.maxAzimuth != 450)
        parsed.error = QStringLiteral("--max-az wants 360 or 450");
    options.controller.speedScale = parsed.number(parser, "speed-scale", 0.01, 1000.0);
    options.controller.timedTable = !parser.isSet("no-table");
    options.controller.azimuthTopSpeed = parsed.number(parser, "az-speed", 0.1, 100.0);
    options.controller.elevationSpeed = parsed.number(parser, "el-speed", 0.1, 100.0);
    options.line.positionLogPath = parser.value("position-log");
    options.controller.startAzimuth = parsed.number(parser, "az", 0.0, double(options.controller.maxAzimuth));
    options.controller.startElevation = parsed.number(parser, "el", 0.0, double(options.controller.maxElevation));
    const QString fault = parser.value("fault");
    if (fault == "silent")
        options.controller.fault = Fault::Silent;
    else if (fault == "garbage")
        options.controller.fault = Fault::Garbage;
    else if (!fault.isEmpty())
        parsed.error = QStringLiteral("--fault wants silent or garbage");
    if (parser.isSet("jam-az"))
        options.controller.azimuthFault.jamAfterSeconds = parsed.number(parser, "jam-az", 0.0, Parsed::maxSeconds);
    if (parser.isSet("jam-el"))
        options.controller.elevationFault.jamAfterSeconds = parsed.number(parser, "jam-el", 0.0, Parsed::maxSeconds);
    options.controller.azimuthFault.reversed = parser.isSet("reverse-az");
    options.controller.elevationFault.reversed = parser.isSet("reverse-el");
    options.line.logPath = parser.value("log");
    options.line.closeAfter = parsed.number(parser, "close-after", 0, 1000000);
    options.line.replyDelayMs = parsed.number(parser, "reply-delay", 0, 60000);
    options.line.silentFrom = parsed.number(parser, "silent-at", 0.0, Parsed::maxSeconds);
    options.line.silentFor = parsed.number(parser, "silent-for", 0.0, Parsed::maxSeconds);
    if (parser.isSet("unplug-in-table"))
        options.line.unplugInTableFor = parsed.number(parser, "unplug-in-table", 0.0, Parsed::maxSeconds);
    options.plug.pathFile = parser.value("path-file");
    options.plug.linkPath = parser.value("link");
    options.unplug = parsed.unplugPlan(parser);
    options.registryFolder = parser.value("register");
    if (parser.isSet("upsets-every")) {
        UpsetPlan plan;
        plan.meanGapSeconds = parsed.number(parser, "upsets-every", 1.0, Parsed::maxSeconds);
        plan.seed = parsed.number(parser, "upsets-seed", 0u, 4000000000u);
        options.upsets = plan;
    }

    if (!parsed.error.isEmpty()) {
        error = parsed.error;
        return std::nullopt;
    }
    return options;
}

} // namespace azelin::sim
