// azelin-predict: the pass and look angles of one satellite, computed by the same
// code the program tracks with, for users and for comparison with other predictors.
#include "orbit/TOrbit.h"
#include "orbit/TimeConversions.h"
#include "platform/UserMessages.h"
#include "tools/azelin-predict/PredictOptions.h"
#include "tools/azelin-predict/PredictReport.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

using namespace azelin;
using namespace azelin::predict;

enum ExitStatus { kOk = 0, kFileProblem = 1, kBadUsage = 2 };

// The program's message boxes become lines on standard error.
class StderrMessages : public UserMessages {
public:
    void show(MessageIcon, const QString& text) override
    {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        shown = true;
    }
    bool shown = false;
};

void print(FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

int runPrediction(const PredictOptions& options)
{
    StderrMessages messages;
    TOrbit orbit(messages);
    if (!orbit.SetObsPoint(options.app, options.iniFile)) {
        if (!messages.shown)
            print(stderr, options.iniFile + QStringLiteral(" cannot be read\n"));
        return kFileProblem;
    }
    if (!orbit.SetOrbitaEle(options.elementsFile, options.satellite)) {
        if (!messages.shown)
            print(stderr, options.elementsFile + QStringLiteral(": the element set of ") + options.satellite
                              + QStringLiteral(" cannot be read\n"));
        return kFileProblem;
    }

    orbit.CalcAosLos(MJDToDateTime(options.startMjd));
    const PassSummary pass{orbit.AosAz(), orbit.MaxAz(), orbit.MaxEl(), orbit.LosAz(), orbit.EpochRev()};
    std::vector<LookAngles> at;
    for (double mjd : options.atMjd) {
        orbit.CalcOrbit(orbit.KeplerEle(), orbit.ObsPoint(), MJDToDateTime(mjd));
        at.push_back({mjd, orbit.Az_d(), orbit.El_d(), orbit.Range_km(), orbit.OrbitEle_N().EpochRev});
    }
    print(stdout, options.json ? JsonReport(pass, at) : TextReport(pass, at));
    return kOk;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const ParsedCommandLine parsed = ParsePredictArguments(QCoreApplication::arguments());
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        print(stderr, QStringLiteral("azelin-predict: ") + error->text + u'\n' + PredictUsage());
        return kBadUsage;
    }
    if (std::holds_alternative<ShowHelp>(parsed)) {
        print(stdout, PredictUsage());
        return kOk;
    }
    return runPrediction(std::get<PredictOptions>(parsed));
}
