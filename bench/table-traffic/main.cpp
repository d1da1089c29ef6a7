// The serial traffic of a pass, streamed as today or handed to the controller as one
// GS-232A timed table: characters each way, and the time they take on the line at
// 9600 and 1200 baud (10 bits a character: start, 8 data, stop). Prints the figures
// for the replay set's pass nearest to 15 minutes, a table of 900 and of 1,900 pairs,
// and the spread over every pass of the set. Counts characters; times nothing.
#include "bench/OrbitBenchSupport.h"
#include "bench/pointing/ReplaySet.h"
#include "plan/PassPreview.h"
#include "rotator/Gs232Protocol.h"
#include "tools/gs232-sim/TimedTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using namespace azelin;
using namespace azelin::bench;

// The element sets' epochs lie on 20 and 21 January 2018.
constexpr double replayFromMjd = 58139.0;
constexpr double replayDays = 1.5;
constexpr double bitsPerCharacter = 10;
constexpr int tickSeconds = 1; // /Main/Interval's 1000 ms: a position read every second

// What the controller sends back, by the simulator's own replies.
constexpr int crLength = 1;                    // a go-to's, a table's, T's answer
constexpr int positionReplyLength = 12;        // "+0aaa+0eee" CR LF, the A form
constexpr int tableStatusReplyLength = 12;     // "+nnnn+mmmm" CR LF

int lineLength(const QString& command)
{
    return int(command.size()) + 1; // and its CR
}

// "Wsss aaa eee …" of `pairs` pairs, as long as any such table is.
int tableLength(int pairs)
{
    QByteArray table = "W001";
    for (int k = 0; k < pairs; ++k)
        table += " 000 000";
    return int(table.size()) + 1;
}

struct Traffic {
    long up = 0;   // characters to the controller
    long down = 0; // characters from it
    long once = 0; // of up: sent in one go before the pass (the upload)
};

double seconds(long characters, int baud)
{
    return double(characters) * bitsPerCharacter / baud;
}

// Today: a position read every tick and each go-to the driver sends, for the pass.
Traffic streamed(int ticks, int gotos)
{
    return {long(ticks) * lineLength(gs232::positionQuery) + long(gotos) * lineLength(gs232::gotoCommand(0, 0)),
            long(ticks) * positionReplyLength + long(gotos) * crLength, 0};
}

// The table: the upload and T once, then a position read and N every tick.
Traffic tabled(int ticks, int pairs)
{
    const long upload = tableLength(pairs) + lineLength(QStringLiteral("T"));
    return {upload + long(ticks) * (lineLength(gs232::positionQuery) + lineLength(QStringLiteral("N"))),
            2 * crLength + long(ticks) * (positionReplyLength + tableStatusReplyLength), upload};
}

void printTraffic(const char* what, const Traffic& traffic)
{
    std::printf("  %-34s up %6ld chars (%5.1f s at 9600, %6.1f s at 1200), down %6ld chars (%5.1f s, %6.1f s)\n", what,
                traffic.up, seconds(traffic.up, 9600), seconds(traffic.up, 1200), traffic.down, seconds(traffic.down, 9600),
                seconds(traffic.down, 1200));
}

// The go-tos the driver streams through the pass at a tick a second.
int gotosOf(const ReplayPass& pass)
{
    plan::PreviewSettings settings;
    settings.mode = plan::TGsMode::gsOverlap; // the 450° rotator of the demo
    settings.stepSeconds = tickSeconds;
    return int(plan::previewPass(pass.pass, settings, std::nullopt).commands.size());
}

// The pass's seconds, AOS to LOS: its ticks, and the pairs of its table.
int ticksOf(const ReplayPass& pass)
{
    return int(pass.pass.Seconds.size());
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main()
{
    const ReplaySet set(realElementsFile(), replayFromMjd, replayDays);
    std::vector<const ReplayPass*> passes;
    for (const ReplayPass& pass : set.passes())
        if (ticksOf(pass) > 0)
            passes.push_back(&pass);
    if (passes.empty()) {
        std::fprintf(stderr, "no passes in %s\n", qPrintable(realElementsFile()));
        return 1;
    }

    std::printf("A GS-232A timed table on the line, 10 bits a character\n");
    for (const int pairs : {900, sim::maxTablePairs}) {
        const int length = tableLength(pairs);
        std::printf("  table of %4d pairs at a 1 s step: %5d chars, %5.1f s at 9600 baud, %6.1f s at 1200 baud\n", pairs,
                    length, seconds(length, 9600), seconds(length, 1200));
    }

    const ReplayPass& pass = **std::min_element(passes.begin(), passes.end(), [](const ReplayPass* a, const ReplayPass* b) {
        return std::abs(ticksOf(*a) - 900) < std::abs(ticksOf(*b) - 900);
    });
    const int ticks = ticksOf(pass);
    const int gotos = gotosOf(pass);
    std::printf("\nThe pass nearest to 15 minutes: %s over %s, %d s, %d go-tos at a tick a second\n",
                qPrintable(pass.satellite), qPrintable(pass.station), ticks, gotos);
    const Traffic today = streamed(ticks, gotos);
    const Traffic table = tabled(ticks, ticks);
    printTraffic("streamed (C2 a tick, the go-tos):", today);
    printTraffic("table (upload, T, C2 and N a tick):", table);
    std::printf("  of which the upload before AOS: %ld chars, %.1f s at 9600 baud, %.1f s at 1200 baud\n", table.once,
                seconds(table.once, 9600), seconds(table.once, 1200));
    printTraffic("table, C2 a tick without N:", {table.up - long(ticks) * lineLength(QStringLiteral("N")),
                                                 table.down - long(ticks) * tableStatusReplyLength, table.once});

    std::vector<double> durations;
    for (const ReplayPass* each : passes)
        durations.push_back(ticksOf(*each));
    const double longest = *std::max_element(durations.begin(), durations.end());
    std::printf("\nEvery pass of the set (%zu passes, %d stations, %d satellites): median %.0f s, longest %.0f s;\n"
                "  a table of a pair a second uploads at 1200 baud in a median %.1f s, at most %.1f s\n",
                passes.size(), set.stationCount(), set.satelliteCount(), median(durations), longest,
                seconds(tableLength(int(median(durations))), 1200), seconds(tableLength(int(longest)), 1200));
    return 0;
}
