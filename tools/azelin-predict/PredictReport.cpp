#include "tools/azelin-predict/PredictReport.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <array>
#include <charconv>

namespace azelin::predict {

namespace {

// The shortest text that reads back as the same double.
QString exact(double value)
{
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
}

QString sixDecimals(double value)
{
    return QString::number(value, 'f', 6);
}

} // namespace

QString TextReport(const PassSummary& pass, const std::vector<LookAngles>& at)
{
    QString text = QStringLiteral("AosAz=%1 MaxAz=%2 MaxEl=%3 LosAz=%4 EpochRev=%5\n")
                       .arg(exact(pass.AosAz), exact(pass.MaxAz), exact(pass.MaxEl), exact(pass.LosAz))
                       .arg(pass.EpochRev);
    for (const LookAngles& look : at) {
        text += QStringLiteral("MJD=%1 Az=%2 El=%3 Range=%4 Rev=%5\n")
                    .arg(exact(look.mjd), sixDecimals(look.az), sixDecimals(look.el), sixDecimals(look.range))
                    .arg(look.rev);
    }
    return text;
}

QString JsonReport(const PassSummary& pass, const std::vector<LookAngles>& at)
{
    QJsonArray looks;
    for (const LookAngles& look : at)
        looks.append(QJsonObject{{QStringLiteral("mjd"), look.mjd}, {QStringLiteral("az"), look.az},
                                 {QStringLiteral("el"), look.el}, {QStringLiteral("range"), look.range},
                                 {QStringLiteral("rev"), look.rev}});
    const QJsonObject summary{{QStringLiteral("AosAz"), pass.AosAz}, {QStringLiteral("MaxAz"), pass.MaxAz},
                              {QStringLiteral("MaxEl"), pass.MaxEl}, {QStringLiteral("LosAz"), pass.LosAz},
                              {QStringLiteral("EpochRev"), pass.EpochRev}};
    // A satellite that does not rise within the search has no pass, not one of zeros.
    const QJsonValue passValue = pass.found ? QJsonValue(summary) : QJsonValue(QJsonValue::Null);
    return jsonLine(QJsonObject{{QStringLiteral("pass"), passValue}, {QStringLiteral("at"), looks}});
}

QString TextBodyReport(const BodyPlace& place)
{
    return QStringLiteral("MJD=%1 Az=%2 El=%3 Range=%4\n")
        .arg(exact(place.mjd), sixDecimals(place.az), sixDecimals(place.el), sixDecimals(place.range));
}

QString JsonBodyReport(const BodyPlace& place)
{
    const QString name = place.body == Body::Sun ? QStringLiteral("sun") : QStringLiteral("moon");
    return jsonLine(QJsonObject{{QStringLiteral("body"), name}, {QStringLiteral("mjd"), place.mjd},
                                {QStringLiteral("az"), place.az}, {QStringLiteral("el"), place.el},
                                {QStringLiteral("range"), place.range}});
}

QString jsonLine(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) + u'\n';
}

} // namespace azelin::predict
