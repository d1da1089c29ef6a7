#include "orbit/TOrbit.h"
#include "platform/RegFile.h"
#include "platform/TerminationSignals.h"
#include "platform/UserMessages.h"
#include "tools/parent-sim/ParentSimOptions.h"
#include "tools/parent-sim/ParentValues.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

using namespace azelin;
using namespace azelin::parentsim;

namespace {

class StderrMessages : public UserMessages {
public:
    void show(MessageIcon, const QString& text) override { std::fprintf(stderr, "parent-sim: %s\n", qPrintable(text)); }
};

// Publishes the parent's values on every period until told to end.
class Publisher {
public:
    Publisher(const ParentSimOptions& options, TOrbit& orbit)
        : m_options(options), m_orbit(orbit), m_start(options.startMjd.value_or(mjdNow()))
    {
        m_clock.start();
    }

    // False when the program is to end: the file could not be written or the end is reached.
    bool publishOnce()
    {
        const double mjd = simulatedMjd(m_start, m_options.speed, m_clock.elapsed());
        if (m_options.switchAtMjd && !m_switched && mjd >= *m_options.switchAtMjd) {
            m_switched = true;
            m_orbit.SetOrbitaEle(m_options.elements, m_options.switchTo);
        }
        const QString name = (m_switched ? m_options.switchTo : m_options.satellite) + m_options.decoration;
        const QString file = QDir(m_options.hive).filePath(m_options.fileName);
        if (!writeRegFile(file, parentSections(m_options.key, valuesAt(m_orbit, name, mjd)))) {
            std::fprintf(stderr, "parent-sim: cannot write %s\n", qPrintable(file));
            m_failed = true;
            return false;
        }
        return !m_options.once && !(m_options.untilMjd && mjd >= *m_options.untilMjd);
    }

    bool failed() const { return m_failed; }

private:
    const ParentSimOptions& m_options;
    TOrbit& m_orbit;
    double m_start;
    QElapsedTimer m_clock;
    bool m_switched = false;
    bool m_failed = false;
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
    StderrMessages messages;
    TOrbit orbit(messages);
    if (!orbit.SetObsPoint(options->app, options->ini))
        return 2;
    if (!options->switchTo.isEmpty() && !orbit.SetOrbitaEle(options->elements, options->switchTo)) {
        std::fprintf(stderr, "parent-sim: no element set named %s\n", qPrintable(options->switchTo));
        return 2;
    }
    if (!orbit.SetOrbitaEle(options->elements, options->satellite)) {
        std::fprintf(stderr, "parent-sim: no element set named %s\n", qPrintable(options->satellite));
        return 2;
    }
    if (!QDir().mkpath(options->hive)) {
        std::fprintf(stderr, "parent-sim: cannot create %s\n", qPrintable(options->hive));
        return 1;
    }

    Publisher publisher(*options, orbit);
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
