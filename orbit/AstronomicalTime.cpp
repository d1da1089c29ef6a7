#include "orbit/AstronomicalTime.h"

namespace azelin {

namespace {

constexpr double kDaysPerYear = 365.25;

// One polynomial of TT - UT in t = year - Centre, for years from From on.
struct DeltaTPiece {
    double From;
    double Centre;
    double C[6]; // seconds, coefficients of t⁰ to t⁵
};

constexpr DeltaTPiece kPieces[] = {
    {1900, 1900, {-2.79, 1.494119, -0.0598939, 0.0061966, -0.000197, 0}},
    {1920, 1920, {21.20, 0.84493, -0.076100, 0.0020936, 0, 0}},
    {1941, 1950, {29.07, 0.407, -1.0 / 233, 1.0 / 2547, 0, 0}},
    {1961, 1975, {45.45, 1.067, -1.0 / 260, -1.0 / 718, 0, 0}},
    {1986, 2000, {63.86, 0.3345, -0.060374, 0.0017275, 0.000651814, 0.00002373599}},
    {2005, 2000, {62.92, 0.32217, 0.005589, 0, 0, 0}},
};
constexpr double kPiecesEnd = 2050;
constexpr double kBridgeEnd = 2150;

// The long-term parabola, fitted to the eclipse record.
double longTermAt(double year)
{
    const double u = (year - 1820) / 100;
    return -20 + 32 * u * u;
}

} // namespace

double TerrestrialMinusUniversal(TDateTime ut)
{
    const double year = 2000 + (ut - kJ2000) / kDaysPerYear;
    if (year >= kPiecesEnd && year < kBridgeEnd) {
        // Joins the last polynomial to the parabola without a jump in 2150.
        return longTermAt(year) - 0.5628 * (kBridgeEnd - year);
    }
    if (year < kPieces[0].From || year >= kBridgeEnd)
        return longTermAt(year);

    const DeltaTPiece* piece = &kPieces[0];
    for (const DeltaTPiece& candidate : kPieces) {
        if (year >= candidate.From)
            piece = &candidate;
    }
    const double t = year - piece->Centre;
    double sum = 0;
    for (int i = 5; i >= 0; --i)
        sum = sum * t + piece->C[i];
    return sum;
}

double JulianCenturiesTT(TDateTime ut)
{
    const double tt = ut + TerrestrialMinusUniversal(ut) / kSecondsPerDay;
    return (tt - kJ2000) / kDaysPerJulianCentury;
}

} // namespace azelin
