#pragma once

#include "plan/Direction.h"
#include "plan/PassPreview.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <vector>

// The controller simulator's command log read back: one line a command, its time,
// a tab, then the command as the controller received it.
namespace azelin::test {

// Every command in the log at `logPath`, in order, without its time; nothing when
// there is no log yet.
inline QStringList logCommands(const QString& logPath)
{
    QFile log(logPath);
    if (!log.open(QIODevice::ReadOnly))
        return {};
    QStringList all;
    for (const QByteArray& line : log.readAll().split('\n')) {
        const qsizetype tab = line.indexOf('\t');
        if (tab >= 0)
            all << QString::fromLatin1(line.mid(tab + 1));
    }
    return all;
}

// The go-to commands ("W370 040") among them, as the rotator directions they name.
inline std::vector<plan::Direction> gotoCommands(const QStringList& commands)
{
    std::vector<plan::Direction> out;
    for (const QString& command : commands)
        if (command.size() == 8 && command.startsWith(u'W') && command[4] == u' ')
            out.push_back({command.mid(1, 3).toInt(), command.mid(5, 3).toInt()});
    return out;
}

// For EXPECT_TRUE(startsAsPreviewed(sent, preview)): the controller got go-tos,
// the first the preview's (where the antenna waits for the pass). The rest are the
// plan's best from where the rotator was read back each tick, which a parent that
// steps a minute at a time leaves off the path; they are judged as a path.
inline ::testing::AssertionResult startsAsPreviewed(const std::vector<plan::Direction>& sent, const plan::PassPreview& preview)
{
    if (sent.empty() || preview.commands.empty())
        return ::testing::AssertionFailure() << sent.size() << " go-tos sent, " << preview.commands.size() << " previewed";
    const plan::Direction previewed = preview.commands.front().command;
    if (sent.front() != previewed)
        return ::testing::AssertionFailure() << "first go-to sent W" << sent.front().az << " " << sent.front().el
                                             << ", previewed W" << previewed.az << " " << previewed.el;
    return ::testing::AssertionSuccess();
}

} // namespace azelin::test
