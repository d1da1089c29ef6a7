#include "rotator/Gs232Table.h"

#include "rotator/Gs232Protocol.h"

#include <algorithm>

namespace azelin::gs232 {

namespace {

constexpr int fieldDigits = 3;
constexpr int countDigits = 4;
const QLatin1String prompt("?>");

bool fitsField(int value)
{
    return value >= 0 && value <= 999;
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// "+dddd": a sign and exactly four digits.
std::optional<int> signedCount(QStringView text)
{
    if (text.size() != countDigits + 1 || text.front() != u'+')
        return std::nullopt;
    int value = 0;
    for (const QChar c : text.mid(1)) {
        if (!isDigit(c))
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// A count alone, as some controllers answer "N": up to four digits, signed or not.
std::optional<int> bareCount(QStringView text)
{
    if (text.startsWith(u'+'))
        text = text.mid(1);
    if (text.isEmpty() || text.size() > countDigits || !std::all_of(text.begin(), text.end(), isDigit))
        return std::nullopt;
    return text.toInt();
}

} // namespace

std::optional<QString> timedTableCommand(int stepSeconds, const std::vector<plan::Direction>& pairs)
{
    if (stepSeconds < tableStepMin || stepSeconds > tableStepMax || pairs.empty() || int(pairs.size()) > tablePairsMax)
        return std::nullopt;
    QString command = QString::asprintf("W%.3d", stepSeconds);
    command.reserve(command.size() + qsizetype(pairs.size()) * (2 * (fieldDigits + 1)));
    for (const plan::Direction& pair : pairs) {
        if (!fitsField(pair.az) || !fitsField(pair.el))
            return std::nullopt;
        command += QString::asprintf(" %.3d %.3d", pair.az, pair.el);
    }
    return command;
}

std::optional<TableState> parseTableState(const QString& received)
{
    const QStringView reply = withoutLineEnd(replyAfterEarlierAnswers(received));
    if (const std::optional<int> stored = bareCount(reply)) {
        if (*stored > tablePairsMax)
            return std::nullopt;
        return TableState{.inForce = 0, .stored = *stored, .inForceTold = false};
    }
    if (reply.size() != 2 * (countDigits + 1))
        return std::nullopt;
    const std::optional<int> inForce = signedCount(reply.left(countDigits + 1));
    const std::optional<int> stored = signedCount(reply.mid(countDigits + 1));
    if (!inForce || !stored || *stored > tablePairsMax || *inForce > *stored || (*stored > 0 && *inForce == 0))
        return std::nullopt;
    return TableState{.inForce = *inForce, .stored = *stored};
}

// A reply ends with its line end; a refusal is the prompt and its CR, with no reply
// begun.
bool tableStateComplete(const QString& received)
{
    const QStringView reply = replyAfterEarlierAnswers(received);
    if (!reply.isEmpty())
        return withoutLineEnd(reply).size() < reply.size() || reply.contains(u'\n');
    const qsizetype promptAt = received.lastIndexOf(prompt);
    return promptAt >= 0 && received.indexOf(u'\r', promptAt) > promptAt;
}

bool refused(const QString& answer)
{
    return answer.contains(prompt);
}

} // namespace azelin::gs232
