/*
 * Starts azelin-predict from AZELIN_BUILD_DIR, waits up to a minute for it and hands a test its
 * exit code and both output streams.
 */
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace azelin::test {

struct ProcessRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the predictor as a separate process, as a user does.
inline ProcessRun predict(const QStringList& arguments)
{
    QProcess process;
    process.start(qEnvironmentVariable("AZELIN_BUILD_DIR") + QStringLiteral("/tools/azelin-predict/azelin-predict"),
                  arguments);
    ProcessRun run;
    // A failed start, a timeout or a crash leaves the defaults: -1 and no text.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

} // namespace azelin::test
