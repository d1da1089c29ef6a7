#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace azelin::test {

// What one run of a command-line tool gave.
struct ToolResult {
    bool finished = false; // ended by itself before its deadline
    int exitCode = -1;
    QString output;
    QString errors;

    bool succeeded() const { return finished && exitCode == 0; }
};

// Runs a tool to its end, or kills it at the deadline: some X tools wait forever
// for a window manager that will not do what they asked.
ToolResult runTool(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
    int timeoutMs);

} // namespace azelin::test
