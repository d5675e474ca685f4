// The ionosphere as "Likely here" reckons with it: the geometry of a hop
// between the ground and a reflecting layer over a spherical earth, the
// critical frequencies of the F2 and E layers from the sun's elevation and the
// sunspot number, and the absorption of the D layer. See docs/likely-here.md.
#pragma once

namespace ondalis {

inline constexpr double kEarthRadiusKm = 6371.0;
inline constexpr double kF2HeightKm = 300.0;     // virtual height of F2 reflection
inline constexpr double kEHeightKm = 110.0;      // E reflection, and where absorption is reckoned
inline constexpr double kLowestElevation = 3.0;  // degrees: lower rays are lost to the ground
inline constexpr double kMaxHopKm = 4000.0;      // one F2 hop at most
inline constexpr double kGyroFrequencyMHz = 1.2;

// The elevation angle (degrees) of a ray that reaches a layer at height over
// the middle of a hop of hopKm on the ground; negative when the layer lies
// below the horizon.
double rayElevation(double hopKm, double heightKm);
// The secant of the angle of incidence at that layer (the oblique factor
// that turns a layer's critical frequency into the hop's highest usable
// frequency): 1 for a vertical ray, about 3.3 for a 3,000 km hop off F2.
double incidenceSecant(double hopKm, double heightKm);
// The same secant where a ray leaving the ground at elevation degrees passes
// through a layer at height: an F2 hop's ray crossing the absorbing layers.
double raySecantAt(double elevation, double heightKm);
// The ray's path length up to the layer and down again.
double hopSlantKm(double hopKm, double heightKm);
// The fewest F2 hops over km whose rays leave the ground at kLowestElevation
// or higher and that are no longer than kMaxHopKm.
int f2Hops(double km);

// The F2 layer's critical frequency (MHz) under a sun at elevation degrees,
// for sunspot number r: the night value below -6 degrees, rising to the
// day value as the sun climbs.
double criticalF2(double solarElevation, double sunspots);
// The E layer's critical frequency (MHz): 0.9 ((180 + 1.44 R) cos chi)^0.25 by day,
// 0 with the sun below the horizon.
double criticalE(double solarElevation, double sunspots);

// Absorption (dB) of a path of hops F2 hops at freqMHz: n (1 + 0.0037 R)
// 677.2 sec i / ((f + fH)^1.98 + 10.2) times the mean of (cos 0.881 chi)^1.3 over
// its D-layer passages; meanDaylight is that mean (0 at night) and secant the
// incidence secant at 110 km.
double absorptionDb(double freqMHz, double sunspots, int hops, double secant, double meanDaylight);
// (cos 0.881 chi)^1.3 for a sun at elevation degrees: 1 with the sun overhead,
// 0 once it is 12 degrees below the horizon.
double daylightFactor(double solarElevation);

// The loss (dB) of a frequency above the path's MUF: 130 (f / MUF - 1)^2,
// no more than 80; 0 at or below it.
double aboveMufLoss(double freqMHz, double mufMHz);

}  // namespace ondalis
