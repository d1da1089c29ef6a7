#include "rotator/RotatorSettings.h"

#include "rotator/ControllerKind.h"
#include "settings/SettingsAccess.h"

#include <QLocale>

#include <cmath>

namespace azelin {

namespace {

const QString rotctldText = QStringLiteral("rotctld");

ParkingSettings readParking(TXMLIniFile& ini)
{
    namespace keys = settings::gs232;
    ParkingSettings parking;
    parking.az = settings::read(ini, keys::ParkingAz);
    parking.el = settings::read(ini, keys::ParkingEl);
    parking.go = settings::read(ini, keys::GoParking);
    return parking;
}

} // namespace

LinkKind linkKindOf(const QString& text)
{
    return text == rotctldText ? LinkKind::Rotctld : LinkKind::Serial;
}

plan::RotatorScale scaleOf(const RotatorSettings& settings)
{
    const plan::TGsMode mode = settings.plan.mode;
    return {
        .offset = settings.plan.offset,
        .elOffset = settings.plan.elOffset,
        .maxAz = mode == plan::TGsMode::gsOverlap || mode == plan::TGsMode::gsOverlapOrFlip ? plan::overlapRangeEnd : 360,
        .maxEl = mode == plan::TGsMode::gsFlip || mode == plan::TGsMode::gsOverlapOrFlip ? 180 : 90,
    };
}

std::optional<plan::Zone> parkingZone(const ParkingSettings& parking, const RotatorSettings& settings)
{
    const plan::Direction parked = plan::antennaFromRotator(
        {plan::parkingAzimuth(parking.az, settings.plan.offset), parking.el}, settings.plan.offset, settings.plan.elOffset);
    for (const plan::Zone& zone : settings.obstacles.keepOut)
        if (plan::contains(zone, parked.az, parked.el))
            return zone;
    return std::nullopt;
}

RotatorSettings readRotatorSettings(const QString& settingsFile)
{
    namespace keys = settings::gs232;
    namespace com = settings::com;
    TXMLIniFile ini(settingsFile);
    RotatorSettings rotator;
    rotator.plan.mode = plan::gsModeFromOrdinal(settings::read(ini, keys::GsMode));
    rotator.link = linkKindOf(settings::read(ini, keys::Link));
    rotator.parking = readParking(ini);
    // A speed step the controller does not have (a hand-edited file) is its nearest.
    rotator.plan.rotateSpeed = speedIndexWithin(controllerKind(rotator.link), settings::read(ini, keys::RotateSpeed));
    rotator.plan.offset = settings::read(ini, keys::Offset);
    rotator.plan.elOffset = settings::read(ini, keys::ElOffset);
    rotator.plan.deadBand = settings::read(ini, keys::DeadBand);
    rotator.plan.speeds
        = plan::speedsOf(settings::read(ini, keys::AzSpeed), settings::read(ini, keys::ElSpeed), rotator.plan.rotateSpeed);
    rotator.plan.halfBeamDeg = settings::read(ini, keys::BeamWidth) / 2.0;
    rotator.plan.goToStep = controllerKind(rotator.link).goToStep;
    rotator.reconnectSeconds = settings::read(ini, keys::ReconnectSeconds);
    rotator.passInController = settings::read(ini, keys::PassInController);
    rotator.stallSeconds = settings::read(ini, keys::StallSeconds);
    rotator.serial.port = settings::read(ini, com::Port);
    rotator.serial.baudRate = settings::read(ini, com::BaudRate);
    rotator.serial.dataBits = settings::read(ini, com::DataBits);
    rotator.serial.parity = settings::read(ini, com::Parity);
    rotator.serial.stopBits = settings::read(ini, com::StopBits);
    rotator.serial.flowControl = settings::read(ini, com::FlowControl);
    rotator.rotctld.host = settings::read(ini, settings::rotctld::Host);
    rotator.rotctld.port = settings::read(ini, settings::rotctld::Port);
    settings::StationZones zones = settings::readStationZones(ini);
    rotator.obstacles = std::move(zones.obstacles);
    rotator.zoneErrors = std::move(zones.errors);
    // A limit that is no number was never one the dialog would save: the daemon's holds.
    const auto limit = [&](const settings::TextKey& key) { return limitOverrideOf(settings::read(ini, key)).value_or(std::nullopt); };
    rotator.rotctld.limits = {limit(settings::rotctld::MinAz), limit(settings::rotctld::MaxAz),
                              limit(settings::rotctld::MinEl), limit(settings::rotctld::MaxEl)};
    return rotator;
}

std::optional<std::optional<double>> limitOverrideOf(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::optional<double>();
    bool ok = false;
    const double degrees = QLocale::c().toDouble(trimmed, &ok);
    constexpr double farthest = 1e5;
    if (!ok || !(std::abs(degrees) <= farthest))
        return std::nullopt;
    return std::optional<double>(degrees);
}

ParkingSettings readParkingSettings(const QString& settingsFile)
{
    TXMLIniFile ini(settingsFile);
    return readParking(ini);
}

} // namespace azelin
