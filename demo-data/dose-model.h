// The small physical model behind the demonstration dose tables: a centred
// dipole field per geomagnetic epoch for the cutoff rigidity, and a dose
// rate that falls with cutoff rigidity and heliocentric potential and
// follows the atmospheric depth through a maximum near 85 g/cm2. Synthetic
// data to show the suite working, not for dosimetry.
#pragma once

#include <string_view>

#include "dose-engine/dose-tables.h"

namespace demo {

// The dipole of an epoch: its north geomagnetic pole and its equatorial
// vertical cutoff rigidity.
struct Dipole {
  double poleLatitude;      // degrees north
  double poleLongitude;     // degrees east, -180..180
  double equatorialCutoff;  // GV
};

// From the epoch's first-degree field coefficients (g10, g11, h11): the pole
// where the dipole axis meets the surface, and Rc0 = c * B0 * R / 4, the
// vertical Stoermer cutoff at the dipole equator for the reference radius R.
Dipole DipoleOf(dose::GeomagneticEpoch epoch);

// Geomagnetic latitude in degrees of a geographic place (degrees north,
// degrees east) for a dipole.
double GeomagneticLatitude(const Dipole& dipole, double latitude, double longitudeEast);

// Vertical cutoff rigidity in GV: Rc0 cos^4 of the geomagnetic latitude.
double DipoleCutoff(const Dipole& dipole, double latitude, double longitudeEast);

// Effective dose rate in microrem per hour at a cutoff rigidity (GV), an
// atmospheric depth (g/cm2) and a heliocentric potential (MV):
//   K * DepthFactor(X) * RigidityFactor(Rc, phi)
double ModelDoseRate(double cutoffRigidity, double depth, double potential);

// The depth profile, 1 at 35,000 ft:
//   f(X) / f(X35),  f(X) = (c0 + 1 - exp(-X / beta)) * exp(-X / lambda)
// a build-up of secondaries over the primaries and an attenuation.
double DepthFactor(double depth);

// The share of the primaries above the cutoff, as the sun modulates them:
//   integral from Rc to infinity of  -g'(R) * m(R, phi)  dR
//   g(R)      = 1 / (1 + (R / Rh)^k)          (1 at R = 0, falling)
//   m(R, phi) = ((phi0 + phiRef) / (phi0 + phi))^(p / (1 + R / Rm))
// Without modulation (m = 1) it is g(Rc). It falls with the cutoff and
// with the potential everywhere, and the sun modulates the low rigidities
// most. The constants are in dose-model.cpp and demo-data/README.md.
double RigidityFactor(double cutoffRigidity, double potential);

// Writes the nine dose table files into `directory` from the model: the
// cutoff grids with A = the dipole cutoff of the cell and B = 0 (so the
// cutoff does not depend on the depth and place factor), the cutoff dose
// table at every rigidity, depth and potential of its grids, and each
// epoch's geographic dose grid at each grid point's own dipole cutoff.
void WriteModelDoseTables(std::string_view directory);

}  // namespace demo
