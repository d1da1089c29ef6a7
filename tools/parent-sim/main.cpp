#include "orbit/Propagator.h"
#include "parent/ElementsFile.h"
#include "parent/ObserverIni.h"
#include "platform/RegFile.h"
#include "platform/RegistryWriter.h"
#include "platform/TerminationSignals.h"
#include "tools/parent-sim/OperatorChoice.h"
#include "tools/parent-sim/ParentSimOptions.h"
#include "tools/parent-sim/ParentValues.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <optional>

using namespace azelin;
using namespace azelin::parentsim;

namespace {

void complain(const QString& text)
{
    std::fprintf(stderr, "parent-sim: %s\n", qPrintable(text));
}

QString failureWords(ParentFileFailure failure)
{
    switch (failure) {
    case ParentFileFailure::FileMissing:
        return QStringLiteral(" not found");
    case ParentFileFailure::IsFolder:
        return QStringLiteral(" is a folder, not a file");
    case ParentFileFailure::TooLarge:
        return QStringLiteral(" is over 16 MiB, not read");
    default:
        return QStringLiteral(" cannot be read");
    }
}

std::optional<Station> readStation(const ParentSimOptions& options)
{
    const auto observer = ReadObserverFile(options.ini, options.app, TObservationPoint());
    if (const auto* failure = std::get_if<ParentFileFailure>(&observer)) {
        complain(options.ini + failureWords(*failure));
        return std::nullopt;
    }
    return StationOf(std::get<TObservationPoint>(observer));
}

std::optional<Propagator> readSet(const ParentSimOptions& options, const QString& satellite)
{
    const auto set = ReadElementSet(options.elements, satellite);
    if (std::holds_alternative<ParentFileFailure>(set)) {
        complain(QStringLiteral("no element set named ") + satellite + QStringLiteral(" in ") + options.elements);
        return std::nullopt;
    }
    return Propagator(std::get<Elements>(set));
}

// Publishes the parent's values on every period until told to end.
class Publisher {
public:
    // With operated satellites the choice of satellite is the operator's.
    Publisher(const ParentSimOptions& options, const Station& station, const Propagator& satellite,
              const std::optional<Propagator>& switchTo, std::vector<Satellite> operated)
        : m_options(options), m_station(station), m_satellite(satellite), m_switchTo(switchTo),
          m_start(options.startMjd.value_or(mjdNow())), m_operated(std::move(operated))
    {
        m_clock.start();
    }

    // False when the program is to end: the file could not be written or the end is reached.
    bool publishOnce()
    {
        const double mjd = simulatedMjd(m_start, m_options.speed, m_clock.elapsed());
        if (m_options.switchAtMjd && !m_switched && mjd >= *m_options.switchAtMjd)
            m_switched = true;
        if (!m_operated.empty() && (!m_choice || mjd > m_choice->losMjd))
            chooseAt(mjd);
        QString name = (m_switched ? m_options.switchTo : m_options.satellite) + m_options.decoration;
        const Propagator* propagator = m_switched ? &*m_switchTo : &m_satellite;
        if (m_choice) {
            name = m_operated[m_choice->index].name + m_options.decoration;
            propagator = &m_operated[m_choice->index].propagator;
        }
        if (!writeRegistry(m_options.hive, m_options.fileName,
                           parentSections(m_options.key, valuesAt(*propagator, m_station, name, mjd)))) {
            complain(QStringLiteral("cannot write ")
                     + (registryIsFolder() ? QDir(m_options.hive).filePath(m_options.fileName)
                                           : QStringLiteral("HKEY_CURRENT_USER\\") + m_options.key));
            m_failed = true;
            return false;
        }
        return !m_options.once && !(m_options.untilMjd && mjd >= *m_options.untilMjd);
    }

    bool failed() const { return m_failed; }

private:
    void chooseAt(double mjd)
    {
        const std::optional<Choice> next = nextPass(m_operated, m_station, mjd, m_options.minElevation);
        // With nothing rising soon the operator stays on the satellite they have.
        if (!next)
            return;
        m_choice = next;
        std::printf("operator: %s, pass %.5f to %.5f\n", qPrintable(m_operated[next->index].name), next->aosMjd, next->losMjd);
        std::fflush(stdout);
    }

    const ParentSimOptions& m_options;
    const Station& m_station;
    const Propagator& m_satellite;
    const std::optional<Propagator>& m_switchTo;
    double m_start;
    std::vector<Satellite> m_operated;
    QElapsedTimer m_clock;
    bool m_switched = false;
    bool m_failed = false;
    std::optional<Choice> m_choice;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString error;
    const std::optional<ParentSimOptions> options = parseOptions(app.arguments(), error);
    if (!options) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    const std::optional<Station> station = readStation(*options);
    if (!station)
        return 2;
    std::optional<Propagator> switchTo;
    if (options->switchAtMjd) {
        switchTo = readSet(*options, options->switchTo);
        if (!switchTo)
            return 2;
    }
    const std::optional<Propagator> satellite = readSet(*options, options->satellite);
    if (!satellite)
        return 2;
    if (registryIsFolder() && !QDir().mkpath(options->hive)) {
        complain(QStringLiteral("cannot create ") + options->hive);
        return 1;
    }

    Publisher publisher(*options, *station, *satellite, switchTo,
                        options->asOperator ? satellitesIn(options->elements) : std::vector<Satellite>());
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::received, &app, &QCoreApplication::quit);
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &app, [&] {
        if (!publisher.publishOnce()) {
            timer.stop();
            app.exit(publisher.failed() ? 1 : 0);
        }
    });
    if (!publisher.publishOnce())
        return publisher.failed() ? 1 : 0;
    timer.start(options->periodMs);
    return app.exec();
}
