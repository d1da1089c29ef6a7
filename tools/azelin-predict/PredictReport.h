#pragma once

#include "orbit/SunMoon.h"

#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <vector>

namespace azelin::predict {

struct PassSummary {
    double AosAz = 0;
    double MaxAz = 0;
    double MaxEl = 0;
    double LosAz = 0;
    std::int32_t EpochRev = 0;
    bool found = true; // an AOS within the search
};

struct LookAngles {
    double mjd = 0;
    double az = 0;    // degrees
    double el = 0;    // degrees
    double range = 0; // km
    std::int32_t rev = 0;
};

// Where the Sun or the Moon stands at an instant.
struct BodyPlace {
    Body body = Body::Sun;
    double mjd = 0;
    double az = 0;    // degrees
    double el = 0;    // degrees, no refraction
    double range = 0; // km
};

// "AosAz=182 MaxAz=126 MaxEl=13 LosAz=66 EpochRev=10001", then one line per
// instant, "MJD=58496.6 Az=… El=… Range=… Rev=…" with six decimals.
QString TextReport(const PassSummary& pass, const std::vector<LookAngles>& at);

// The same as one JSON object, numbers in their shortest exact form.
QString JsonReport(const PassSummary& pass, const std::vector<LookAngles>& at);
// "MJD=61393.5 Az=… El=… Range=…", as an instant of TextReport without its revolution.
QString TextBodyReport(const BodyPlace& place);

// {"body":"sun","mjd":…,"az":…,"el":…,"range":…}, numbers in their shortest exact form.
QString JsonBodyReport(const BodyPlace& place);

// An object as one line of compact JSON, ended by a line feed.
QString jsonLine(const QJsonObject& object);

} // namespace azelin::predict
