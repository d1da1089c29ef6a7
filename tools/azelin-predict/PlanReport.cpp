#include "tools/azelin-predict/PlanReport.h"

#include "orbit/TimeConversions.h"
#include "tools/azelin-predict/PlanWords.h"
#include "tools/azelin-predict/PredictReport.h"

#include <QJsonArray>
#include <QJsonObject>

#include <array>
#include <charconv>

namespace azelin::predict {

namespace {

using plan::PassPreview;

QString exact(double value)
{
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
}

QString mjd(TDateTime time)
{
    return exact(DateTimeToMJD(time));
}

// Items of a JSON array, each made by `item`.
template <typename T, typename Item>
QJsonArray jsonArray(const std::vector<T>& values, Item item)
{
    QJsonArray items;
    for (const T& value : values)
        items.append(item(value));
    return items;
}

} // namespace

QString TextPlanReport(const PassPreview& preview)
{
    if (!preview.hasPass)
        return QStringLiteral("No pass\n");
    QString text = QStringLiteral("Mode=%1 Reason=%2\nAosMJD=%3 LosMJD=%4 Slew=%5s\n")
                       .arg(pathModeName(preview).replace(u' ', u'-'), reasonText(preview), mjd(preview.aos), mjd(preview.los),
                            QString::number(preview.slewSeconds, 'f', 1));
    for (const plan::Hold& hold : preview.holds)
        text += QStringLiteral("Hold FromMJD=%1 ToMJD=%2 MaxError=%3\n").arg(mjd(hold.from), mjd(hold.to)).arg(hold.maxErrorDeg);
    for (const plan::Hold& hold : preview.zoneHolds)
        text += QStringLiteral("KeptOut FromMJD=%1 ToMJD=%2 MaxError=%3\n").arg(mjd(hold.from), mjd(hold.to)).arg(hold.maxErrorDeg);
    for (const plan::Swing& swing : preview.swings)
        text += QStringLiteral("Swing MJD=%1 El=%2\n").arg(mjd(swing.time)).arg(swing.elevation);
    for (const TDateTime crossing : preview.zenithCrossings)
        text += QStringLiteral("Zenith MJD=%1\n").arg(mjd(crossing));
    for (const plan::PlannedCommand& c : preview.commands)
        text += QStringLiteral("MJD=%1 W%2 %3\n").arg(mjd(c.time)).arg(c.command.az, 3, 10, QChar(u'0')).arg(c.command.el, 3, 10, QChar(u'0'));
    return text;
}

QString JsonPlanReport(const PassPreview& preview)
{
    if (!preview.hasPass)
        return jsonLine(QJsonObject{{QStringLiteral("plan"), QJsonValue::Null}});
    const auto holdJson = [](const plan::Hold& h) {
        return QJsonObject{{QStringLiteral("fromMjd"), DateTimeToMJD(h.from)}, {QStringLiteral("toMjd"), DateTimeToMJD(h.to)},
                           {QStringLiteral("maxErrorDeg"), h.maxErrorDeg}};
    };
    const QJsonArray holds = jsonArray(preview.holds, holdJson);
    const QJsonArray keptOut = jsonArray(preview.zoneHolds, holdJson);
    const QJsonArray swings = jsonArray(preview.swings, [](const plan::Swing& s) {
        return QJsonObject{{QStringLiteral("mjd"), DateTimeToMJD(s.time)}, {QStringLiteral("el"), s.elevation}};
    });
    const QJsonArray commands = jsonArray(preview.commands, [](const plan::PlannedCommand& c) {
        return QJsonObject{{QStringLiteral("mjd"), DateTimeToMJD(c.time)}, {QStringLiteral("az"), c.command.az},
                           {QStringLiteral("el"), c.command.el}};
    });
    QJsonArray zenith;
    for (const TDateTime crossing : preview.zenithCrossings)
        zenith.append(DateTimeToMJD(crossing));
    const QJsonObject plan{{QStringLiteral("mode"), pathModeName(preview)},
                           {QStringLiteral("zenithMjd"), zenith},
                           {QStringLiteral("reason"), reasonText(preview)},
                           {QStringLiteral("aosMjd"), DateTimeToMJD(preview.aos)},
                           {QStringLiteral("losMjd"), DateTimeToMJD(preview.los)},
                           {QStringLiteral("slewSeconds"), preview.slewSeconds},
                           {QStringLiteral("predictedMaxErrorDeg"), preview.predictedMaxErrorDeg},
                           {QStringLiteral("secondsBeyondHalfBeam"), preview.secondsBeyondHalfBeam},
                           {QStringLiteral("holds"), holds},
                           {QStringLiteral("keptOut"), keptOut},
                           {QStringLiteral("swings"), swings},
                           {QStringLiteral("commands"), commands}};
    return jsonLine(QJsonObject{{QStringLiteral("plan"), plan}});
}

} // namespace azelin::predict
