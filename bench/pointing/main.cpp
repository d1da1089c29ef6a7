// How closely the antenna follows the satellite: the replay set's passes, each as
// the tracking loop takes it, on rotators of three speeds in each rotator kind.
// Prints per rotator and kind the median, 95th percentile and largest of the
// passes' largest great-circle errors above 10° at each second's end (the plan's own
// score), the same of the plans' exact values, the gap between the two and the passes
// it leaves beyond 0.1°, the largest error looked at four times a second, the swings, the passes taken over the zenith, and the time and memory of planning;
// then the time and memory to plan a 15-minute pass, a two-hour Sun pass and a
// 12-hour high orbit. With a file name, writes each pass's figures there.
#include "bench/OrbitBenchSupport.h"
#include "bench/pointing/LoopReplay.h"
#include "bench/pointing/ReplaySet.h"
#include "orbit/TimeConversions.h"
#include "parent/ElementsFile.h"
#include "orbit/BodyPass.h"
#include "plan/PassPointing.h"
#include "plan/PassPreview.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <variant>
#include <vector>

namespace {

using namespace azelin;
using namespace azelin::bench;

// The element sets' epochs lie on 20 and 21 January 2018.
constexpr double replayFromMjd = 58139.0;
constexpr double replayDays = 1.5;

double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto index = std::size_t(std::ceil(fraction * double(values.size()))) - 1;
    return values[std::min(index, values.size() - 1)];
}

double largestOf(const std::vector<double>& values)
{
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

const char* modeName(plan::TGsMode mode)
{
    switch (mode) {
    case plan::TGsMode::gsNone: return "normal";
    case plan::TGsMode::gsOverlap: return "overlap";
    case plan::TGsMode::gsFlip: return "flip";
    case plan::TGsMode::gsOverlapOrFlip: return "both";
    }
    return "?";
}

void printRow(const ReplaySet& set, const plan::RotatorSpeeds& speeds, plan::TGsMode mode, std::FILE* dump)
{
    ReplayConfig config;
    config.mode = mode;
    config.speeds = speeds;
    std::vector<double> measured;
    std::vector<double> exact;
    std::vector<double> gaps;
    std::vector<double> between;
    int beyondTenth = 0;
    std::vector<double> planMs;
    std::size_t cells = 0;
    int swings = 0;
    int beyond6 = 0;
    int overZenith = 0;
    double secondsBeyond = 0;
    for (std::size_t i = 0; i < set.passes().size(); ++i) {
        const ReplayPass& pass = set.passes()[i];
        const PassOutcome outcome = replayPass(pass, config);
        swings += outcome.swings;
        planMs.push_back(outcome.planMs);
        cells = std::max(cells, outcome.cells);
        if (!outcome.measured)
            continue;
        measured.push_back(outcome.largestErrorDeg);
        exact.push_back(outcome.exactDeg);
        gaps.push_back(outcome.largestErrorDeg - outcome.exactDeg);
        beyondTenth += gaps.back() > 0.1 ? 1 : 0;
        between.push_back(outcome.largestBetweenDeg);
        beyond6 += outcome.largestErrorDeg > 6 ? 1 : 0;
        overZenith += outcome.overZenith ? 1 : 0;
        secondsBeyond += outcome.secondsBeyondHalfBeam;
        if (dump)
            std::fprintf(dump, "%.1f/%.1f\t%s\t%zu\t%.4f\t%.4f\t%.4f\n", speeds.azimuth, speeds.elevation, modeName(mode), i,
                outcome.largestErrorDeg, outcome.exactDeg, outcome.largestBetweenDeg);
    }
    char rotator[32];
    std::snprintf(rotator, sizeof rotator, "%.1f/%.1f °/s", speeds.azimuth, speeds.elevation);
    std::printf("%-14s %-7s %6zu %6.2f° %6.2f° %6.2f° | %6.2f° %6.2f° %6.2f° | %+6.2f° %+6.2f° %5d | %6.2f° %6.2f° | %4d %6d %7.0f %5d | %6.1f %6.1f %7.1f %7.1f\n",
        rotator, modeName(mode), measured.size(), percentile(measured, 0.5), percentile(measured, 0.95), largestOf(measured),
        percentile(exact, 0.5), percentile(exact, 0.95), largestOf(exact), percentile(gaps, 0.5), largestOf(gaps), beyondTenth,
        percentile(between, 0.5), largestOf(between), beyond6,
        swings, secondsBeyond, overZenith, percentile(planMs, 0.5), percentile(planMs, 0.95), largestOf(planMs),
        double(cells) * sizeof(float) / 1e6);
    std::fflush(stdout);
}

// The time and memory to plan one long pass, on a rotator with both ranges, with
// go-tos of `goToStep` degrees (whole degrees on a GS-232, tenths through rotctld).
void timePlan(const char* what, const Pass& pass, const plan::RotatorSpeeds& speeds, double goToStep = 1)
{
    plan::PreviewSettings settings;
    settings.mode = plan::TGsMode::gsOverlapOrFlip;
    settings.speeds = speeds;
    settings.goToStep = goToStep;
    const auto started = std::chrono::steady_clock::now();
    const plan::PassPlan planned = plan::planPointing(pass, plan::passSetupOf(settings), std::nullopt, std::nullopt);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    std::printf("%-40s %.1f/%.1f °/s, go-tos of %.1f°: %6zu s, %8.1f ms, %7.1f MB, best %.2f°\n", what, speeds.azimuth,
        speeds.elevation, goToStep,
        planned.path ? std::size_t(planned.path->seconds()) : 0, ms,
        planned.path ? double(planned.path->cellCount()) * sizeof(float) / 1e6 : 0.0,
        planned.forecast ? planned.forecast->largestErrorDeg : 0.0);
    std::fflush(stdout);
}

Pass passOf(const char* satellite, double fromMjd)
{
    const auto set = ReadElementSet(realElementsFile(), QString::fromLatin1(satellite));
    return findPass(Propagator(std::get<Elements>(set)), StationOf(observerAt(35.6895, 139.6917)), MJDToDateTime(fromMjd));
}

} // namespace

// Optional arguments: the azimuth speed of the one rotator to run, and a file for
// each pass's measured and exact figures.
int main(int argc, char** argv)
{
    const double onlyAzimuthSpeed = argc > 1 ? std::atof(argv[1]) : 0;
    std::FILE* dump = argc > 2 ? std::fopen(argv[2], "w") : nullptr;
    const ReplaySet set(QStringLiteral(AZELIN_DATA_DIR "/elements.txt"), replayFromMjd, replayDays);
    std::printf("replay set: %zu passes of %d element sets over %d stations, %.1f days from MJD %.1f\n",
        set.passes().size(), set.satelliteCount(), set.stationCount(), replayDays, replayFromMjd);
    std::printf("per pass: the largest great-circle error above 10° at each second's end, and the plan's exact best; gap:\n"
                "measured less exact, >0.1°: passes whose gap is beyond; 4/s: the largest looked at four times a second; >6°: passes measured beyond; s >15°: seconds beyond half a 30° beam;\n"
                "zenith: passes whose path crosses the zenith; plan: ms to plan a pass, median, p95, largest; MB: the most a plan keeps\n");
    std::printf("%-14s %-7s %6s %7s %7s %7s | %7s %7s %7s | %7s %7s %5s | %7s %7s | %4s %6s %7s %5s | %6s %6s %7s %7s\n", "rotator az/el", "kind",
        "passes", "median", "p95", "largest", "exact", "p95", "largest", "gap med", "largest", ">0.1°", "4/s med", "largest", ">6°", "swings", "s >15°", "zenith",
        "plan", "p95", "largest", "MB");
    const plan::RotatorSpeeds rotators[] = {{6, 3}, {3, 3}, {1.5, 1.5}};
    const plan::TGsMode modes[] = {plan::TGsMode::gsNone, plan::TGsMode::gsOverlap, plan::TGsMode::gsFlip, plan::TGsMode::gsOverlapOrFlip};
    for (const plan::RotatorSpeeds& speeds : rotators)
        if (onlyAzimuthSpeed == 0 || onlyAzimuthSpeed == speeds.azimuth)
            for (const plan::TGsMode mode : modes)
                printRow(set, speeds, mode, dump);
    if (dump)
        std::fclose(dump);

    // The ISS's 15-minute pass over Tokyo across north, on past 90°.
    const Pass iss = passOf("ISS (ZARYA)", 58139.74125 - 10.0 / 1440);
    const Pass sun = findBodyPass(Body::Sun, observerAt(35.6895, 139.6917), MJDToDateTime(58139.125));
    // Up for 10.6 hours of its 12-hour orbit, 38° high at most.
    const Pass molniya = passOf("MOLNIYA 1-91", 58139.70);
    for (const plan::RotatorSpeeds& speeds : rotators) {
        timePlan("ISS over Tokyo, across north", iss, speeds);
        timePlan("the Sun over Tokyo, two hours", sun, speeds);
        timePlan("MOLNIYA 1-91 over Tokyo, 10.6 hours", molniya, speeds);
        timePlan("ISS over Tokyo, across north", iss, speeds, 0.1);
    }
    return 0;
}
