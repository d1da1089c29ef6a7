#include "tests/desktop/ToolRun.h"

#include <QProcess>

namespace azelin::test {

ToolResult runTool(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
    int timeoutMs)
{
    QProcess tool;
    tool.setProcessEnvironment(environment);
    tool.start(program, arguments);
    ToolResult result;
    if (!tool.waitForStarted(timeoutMs)) {
        result.errors = program + QStringLiteral(": ") + tool.errorString();
        return result;
    }
    result.finished = tool.waitForFinished(timeoutMs);
    if (!result.finished) {
        tool.kill();
        tool.waitForFinished();
    }
    result.exitCode = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    result.output = QString::fromLocal8Bit(tool.readAllStandardOutput());
    result.errors = QString::fromLocal8Bit(tool.readAllStandardError());
    return result;
}

} // namespace azelin::test
