#include "tools/azelin-demo/WindowReading.h"

#include "app/TSpeedButton.h"

namespace azelin::demo {

std::optional<int> degrees(const QLabel* label)
{
    QString text = label->text();
    if (!text.endsWith(u'\u00B0'))
        return std::nullopt;
    text.chop(1);
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<TickSample> sampleOf(const TMain& window, double seconds)
{
    const auto satAz = degrees(window.lblSatelliteAz), satEl = degrees(window.lblSatelliteEl);
    const auto antAz = degrees(window.lblAntennaAz), antEl = degrees(window.lblAntennaEl);
    const auto rotAz = degrees(window.lblRotatorAz), rotEl = degrees(window.lblRotatorEl);
    if (!satAz || !satEl || !antAz || !antEl || !rotAz || !rotEl)
        return std::nullopt;
    return TickSample{seconds, *satAz, *satEl, *antAz, *antEl, *rotAz, *rotEl};
}

bool trackingOn(const TMain& window)
{
    return window.btnTracking->text() == QStringLiteral("&Tracking Off");
}

bool isPrediction(const QString& summary)
{
    return summary.startsWith(QStringLiteral("(Aos)"));
}

} // namespace azelin::demo
