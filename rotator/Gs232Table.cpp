#include "rotator/Gs232Table.h"

namespace azelin::gs232 {

namespace {

constexpr int fieldDigits = 3;
constexpr int countDigits = 4;
const QLatin1String prompt("?>");

bool fitsField(int value)
{
    return value >= 0 && value <= 999;
}

// Whether `text` holds nothing but answers to earlier commands: CRs, LFs, "?>".
bool onlyAnswers(QStringView text)
{
    for (const QChar c : text)
        if (c != u'\r' && c != u'\n' && c != u'?' && c != u'>')
            return false;
    return true;
}

// "+dddd": a sign and exactly four digits.
std::optional<int> signedCount(QStringView text)
{
    if (text.size() != countDigits + 1 || text.front() != u'+')
        return std::nullopt;
    int value = 0;
    for (const QChar c : text.mid(1)) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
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
    const qsizetype begin = received.indexOf(u'+');
    if (begin < 0 || !onlyAnswers(QStringView(received).left(begin)))
        return std::nullopt;
    const QStringView reply = QStringView(received).mid(begin);
    const qsizetype end = reply.indexOf(QLatin1String("\r\n"));
    if (end != 2 * (countDigits + 1))
        return std::nullopt;
    const std::optional<int> inForce = signedCount(reply.left(countDigits + 1));
    const std::optional<int> stored = signedCount(reply.mid(countDigits + 1, countDigits + 1));
    if (!inForce || !stored || *stored > tablePairsMax || *inForce > *stored || (*stored > 0 && *inForce == 0))
        return std::nullopt;
    return TableState{*inForce, *stored};
}

// A reply ends with its LF; a refusal is the prompt and its CR, with no reply begun.
bool tableStateComplete(const QString& received)
{
    if (received.contains(u'\n'))
        return true;
    const qsizetype promptAt = received.indexOf(prompt);
    return promptAt >= 0 && !received.contains(u'+') && received.indexOf(u'\r', promptAt) > promptAt;
}

bool refused(const QString& answer)
{
    return answer.contains(prompt);
}

} // namespace azelin::gs232
