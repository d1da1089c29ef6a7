#pragma once

#include "orbit/DateTime.h"
#include "orbit/OrbitTypes.h"
#include "orbit/StationConst.h"

#include <QString>
#include <cstdint>

namespace azelin {

class UserMessages;

// The orbit and pass calculator: holds the observer and the loaded element set,
// propagates the set to an instant with look angles from the observer, and
// predicts the coming pass.
//
// The maths (CalcOrbit, CalcAosLos, the station constants) is in azelin_orbit.
// SetObsPoint and SetOrbitaEle read the parent program's files and are defined
// with those readers in azelin_parent, which builds on this library.
class TOrbit {
public:
    // Failures the user must see (a missing file, a bad elements file) go to
    // messages as error boxes.
    explicit TOrbit(UserMessages& messages);

    TOrbit(const TOrbit&) = delete;
    TOrbit& operator=(const TOrbit&) = delete;

    // Reads the observer from the parent program's INI file in the layout of
    // App ("CALSAT32", "KSAT", "CALSAT99"); false only when the file is missing
    // (message "<FileName> Not found") or cannot be read (no message).
    bool SetObsPoint(const QString& App, const QString& FileName);

    // Loads the element set named Sat from the elements file. False when the file
    // is missing (" Not found"), the name or its two lines are not there ("ELEM.Txt
    // Invalid format.") or a field does not convert (no message); after any
    // failure no element set is loaded, so a following pass search finds nothing.
    bool SetOrbitaEle(const QString& FileName, const QString& Sat);

    // Propagates KE to the UT instant Ut and computes the look angles from the
    // observer of the last SetObsPoint. OB is not read; callers pass ObsPoint().
    void CalcOrbit(TOrbitalElments KE, const TObservationPoint& OB, TDateTime Ut);

    // Searches the 3001 minutes after DT for the next pass of the loaded set.
    // Without a loaded set (mean motion 0) the four results are 0 and EpochRev
    // keeps its value.
    void CalcAosLos(TDateTime DT);

    const TObservationPoint& ObsPoint() const { return FObsPoint; }
    const TOrbitalElments& KeplerEle() const { return FKeplerEle; }

    // Results of the last CalcOrbit.
    const TOrbitalElments& OrbitEle_N() const { return FOrbitEle_N; }
    double Az_d() const { return FAz_d; }       // degrees, 0 <= value < 360, north through east
    double El_d() const { return FEl_d; }       // degrees, -90 to 90, no refraction
    double Range_km() const { return FRange; }  // km from the observer

    // Results of the last CalcAosLos, whole degrees.
    double AosAz() const { return FAosAz; }
    double MaxAz() const { return FMaxAz; }
    double MaxEl() const { return FMaxEl; }
    double LosAz() const { return FLosAz; }
    std::int32_t EpochRev() const { return FEpochRev; }

private:
    void CalcObsConst();

    UserMessages& FMessages;
    TOrbitalElments FOrbitEle_N;
    double FAz_d = 0;
    double FEl_d = 0;
    double FRange = 0;
    TStationConst FStation;
    TObservationPoint FObsPoint;
    TOrbitalElments FKeplerEle;
    double FAosAz = 0;
    double FMaxAz = 0;
    double FMaxEl = 0;
    double FLosAz = 0;
    std::int32_t FEpochRev = 0;
};

} // namespace azelin
