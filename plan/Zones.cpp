#include "plan/Zones.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace azelin::plan {

namespace {

constexpr int fullTurn = 360;
constexpr int zenith = 90;

std::string_view trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Digits only: a sign or a fraction is no whole degree of this form.
std::optional<int> wholeNumber(std::string_view text)
{
    text = trimmed(text);
    if (text.empty() || text.size() > 4)
        return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.front() == '-' || text.front() == '+')
        return std::nullopt;
    return value;
}

std::optional<int> azimuthOf(std::string_view text)
{
    const std::optional<int> value = wholeNumber(text);
    return value && *value <= fullTurn ? value : std::nullopt;
}

// A zone, or why its text is none.
struct OneZone {
    Zone zone;
    std::optional<ZoneFault> fault;
};

OneZone readZone(std::string_view text)
{
    const std::size_t colon = text.find(':');
    const std::size_t dash = text.find('-');
    if (colon == std::string_view::npos || dash == std::string_view::npos || dash > colon
        || text.find(':', colon + 1) != std::string_view::npos)
        return {{}, ZoneFault::NotAZone};
    const auto from = azimuthOf(text.substr(0, dash));
    const auto to = azimuthOf(text.substr(dash + 1, colon - dash - 1));
    if (!from || !to)
        return {{}, ZoneFault::AzimuthNotValid};
    const auto below = wholeNumber(text.substr(colon + 1));
    if (!below || *below < 1 || *below > zenith)
        return {{}, ZoneFault::ElevationNotValid};
    return {{*from, *to, *below}, std::nullopt};
}

} // namespace

bool contains(const Zone& zone, double azimuth, double elevation)
{
    if (!(elevation < zone.below))
        return false;
    const double az = std::fmod(std::fmod(azimuth, fullTurn) + fullTurn, fullTurn);
    if (zone.from <= zone.to)
        return (az >= zone.from && az <= zone.to) || (zone.to == fullTurn && az == 0);
    return az >= zone.from || az <= zone.to;
}

bool inAnyZone(const Zones& zones, double azimuth, double elevation)
{
    for (const Zone& zone : zones)
        if (contains(zone, azimuth, elevation))
            return true;
    return false;
}

Zones widened(const Zones& zones, int degrees)
{
    Zones wide;
    for (const Zone& zone : zones) {
        const int span = (zone.to - zone.from + fullTurn) % fullTurn + (zone.to == fullTurn && zone.from == 0 ? fullTurn : 0);
        const int below = std::min(zone.below + degrees, zenith);
        if (span + 2 * degrees >= fullTurn)
            wide.push_back({0, fullTurn, below});
        else
            wide.push_back({(zone.from - degrees + fullTurn) % fullTurn, (zone.to + degrees) % fullTurn, below});
    }
    return wide;
}

ZonesRead readZones(std::string_view text)
{
    ZonesRead read;
    while (true) {
        const std::size_t end = text.find(';');
        const std::string_view part = trimmed(text.substr(0, end));
        if (!part.empty()) {
            const OneZone one = readZone(part);
            if (one.fault)
                read.errors.push_back({std::string(part), *one.fault});
            else
                read.zones.push_back(one.zone);
        }
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return read;
}

std::string zonesText(const Zones& zones)
{
    std::string text;
    for (const Zone& zone : zones) {
        if (!text.empty())
            text += ';';
        text += std::to_string(zone.from) + '-' + std::to_string(zone.to) + ':' + std::to_string(zone.below);
    }
    return text;
}

} // namespace azelin::plan
