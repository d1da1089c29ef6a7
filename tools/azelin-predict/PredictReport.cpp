#include "tools/azelin-predict/PredictReport.h"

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
    QString text
        = QStringLiteral(R"({"pass": {"AosAz": %1, "MaxAz": %2, "MaxEl": %3, "LosAz": %4, "EpochRev": %5}, "at": [)")
                       .arg(exact(pass.AosAz), exact(pass.MaxAz), exact(pass.MaxEl), exact(pass.LosAz))
                       .arg(pass.EpochRev);
    for (size_t i = 0; i < at.size(); ++i) {
        const LookAngles& look = at[i];
        text += QStringLiteral(R"(%1{"mjd": %2, "az": %3, "el": %4, "range": %5, "rev": %6})")
                    .arg(i == 0 ? QString() : QStringLiteral(", "), exact(look.mjd), exact(look.az), exact(look.el),
                         exact(look.range))
                    .arg(look.rev);
    }
    return text + QStringLiteral("]}\n");
}

} // namespace azelin::predict
