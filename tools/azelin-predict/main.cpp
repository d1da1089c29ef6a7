// azelin-predict: the pass and look angles of one satellite, or the place of the
// Sun or the Moon, computed by the same code the program tracks with, for users
// and for comparison with other predictors.
#include "orbit/PassSearch.h"
#include "orbit/Propagator.h"
#include "orbit/SunMoon.h"
#include "orbit/TimeConversions.h"
#include "parent/ElementsFile.h"
#include "parent/ObserverIni.h"
#include "platform/AzelinError.h"
#include "rotator/RotatorSettings.h"
#include "settings/SettingRanges.h"
#include "tools/azelin-predict/PlanReport.h"
#include "tools/azelin-predict/PredictOptions.h"
#include "tools/azelin-predict/PredictReport.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace {

using namespace azelin;
using predict::PredictOptions;

enum ExitStatus { kOk = 0, kFileProblem = 1, kBadUsage = 2 };

void print(FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// What the program's message box says about a failure that has one; otherwise
// the line the tool prints itself.
QString failureLine(ParentFileFailure failure, const QString& fileName, const QString& otherwise,
                    const QString& satellite = QString())
{
    switch (failure) {
    case ParentFileFailure::FileMissing:
        return fileName + QStringLiteral(" Not found\n");
    case ParentFileFailure::IsFolder:
        return fileName + QStringLiteral(" Not found (a folder, not a file)\n");
    case ParentFileFailure::Line1Checksum:
    case ParentFileFailure::Line2Checksum:
        return QStringLiteral("Line %1 of the element set of '%2' fails its checksum (%3)\n")
            .arg(failure == ParentFileFailure::Line1Checksum ? 1 : 2)
            .arg(satellite, fileName);
    case ParentFileFailure::NoOrbit:
        return QStringLiteral("The orbit of '%1' runs through the Earth: no pass to predict\n").arg(satellite);
    case ParentFileFailure::InvalidFormat:
        return QStringLiteral("ELEM.Txt Invalid format. (no element set of '%1' in %2)\n").arg(satellite, fileName);
    case ParentFileFailure::TooLarge:
        return fileName + QStringLiteral(" Too large (over 16 MiB), not read\n");
    case ParentFileFailure::ReadError:
    case ParentFileFailure::BadFields:
        break;
    }
    return otherwise + u'\n';
}

// The settings the plan is made with; nothing when the file cannot be read.
std::optional<plan::PreviewSettings> planSettings(const QString& settingsFile)
{
    if (settingsFile.isEmpty())
        return plan::PreviewSettings{};
    if (!QFileInfo(settingsFile).isFile()) {
        print(stderr, settingsFile + QStringLiteral(" Not found\n"));
        return std::nullopt;
    }
    try {
        // The plan is made with the defaults of what is out of range, as the program makes it.
        TXMLIniFile ini(settingsFile);
        for (const QString& note : settings::outOfRangeNotes(ini))
            print(stderr, QStringLiteral("azelin-predict: ") + note + u'\n');
        return readRotatorSettings(settingsFile).plan;
    } catch (const AzelinError& error) {
        print(stderr, settingsFile + QStringLiteral(" cannot be read: ") + error.text() + u'\n');
        return std::nullopt;
    }
}

int printPlan(const PredictOptions& options, const Pass& found)
{
    const std::optional<plan::PreviewSettings> settings = planSettings(options.settingsFile);
    if (!settings)
        return kFileProblem;
    plan::PreviewSettings withStep = *settings;
    withStep.stepSeconds = options.stepSeconds;
    const plan::PassPreview preview = plan::previewPass(found, withStep, options.rotator);
    print(stdout, options.json ? predict::JsonPlanReport(preview) : predict::TextPlanReport(preview));
    return kOk;
}

int printBody(const PredictOptions& options, const TObservationPoint& observer)
{
    const LookAngles look = lookAtBody(*options.body, observer, MJDToDateTime(options.startMjd));
    const predict::BodyPlace place{*options.body, options.startMjd, look.Azimuth, look.Elevation, look.Range};
    print(stdout, options.json ? predict::JsonBodyReport(place) : predict::TextBodyReport(place));
    return kOk;
}

int runPrediction(const PredictOptions& options)
{
    const auto observer = ReadObserverFile(options.iniFile, options.app, TObservationPoint());
    if (const auto* failure = std::get_if<ParentFileFailure>(&observer)) {
        print(stderr, failureLine(*failure, options.iniFile, options.iniFile + QStringLiteral(" cannot be read")));
        return kFileProblem;
    }
    if (options.body)
        return printBody(options, std::get<TObservationPoint>(observer));
    const auto set = ReadElementSet(options.elementsFile, options.satellite);
    if (const auto* failure = std::get_if<ParentFileFailure>(&set)) {
        print(stderr, failureLine(*failure, options.elementsFile,
                                  options.elementsFile + QStringLiteral(": the element set of '") + options.satellite
                                      + QStringLiteral("' cannot be read"),
                                  options.satellite));
        return kFileProblem;
    }

    const Propagator propagator(std::get<Elements>(set));
    const Station station = StationOf(std::get<TObservationPoint>(observer));
    const Pass found = findPass(propagator, station, MJDToDateTime(options.startMjd));
    if (options.plan)
        return printPlan(options, found);
    const predict::PassSummary pass{found.AosAz, found.MaxAz, found.MaxEl, found.LosAz,
                                    found.Highest ? found.Highest->Revolution : 0, found.Aos.has_value()};
    std::vector<predict::LookAngles> at;
    for (double mjd : options.atMjd) {
        const LookAngles look = propagator.lookAt(station, MJDToDateTime(mjd));
        at.push_back({mjd, look.Azimuth, look.Elevation, look.Range, look.Revolution});
    }
    print(stdout, options.json ? predict::JsonReport(pass, at) : predict::TextReport(pass, at));
    return kOk;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const predict::ParsedCommandLine parsed = predict::ParsePredictArguments(QCoreApplication::arguments());
    if (const auto* error = std::get_if<predict::UsageError>(&parsed)) {
        print(stderr, QStringLiteral("azelin-predict: ") + error->text + u'\n' + predict::PredictUsage());
        return kBadUsage;
    }
    if (std::holds_alternative<predict::ShowHelp>(parsed)) {
        print(stdout, predict::PredictUsage());
        return kOk;
    }
    return runPrediction(std::get<PredictOptions>(parsed));
}
