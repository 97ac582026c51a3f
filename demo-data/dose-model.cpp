/*
 * Computes a synthetic dose rate as a constant times a depth factor and a rigidity factor, and
 * fills the dose tables with it. The field coefficients of an epoch give a dipole, the dipole and
 * a place give a cutoff rigidity, and that cutoff with the potential gives the rigidity factor.
 * WriteModelDoseTables passes this chain as callbacks to the table writer and caches the rigidity
 * factors between calls.
 */
#include "demo-data/dose-model.h"

#include <cmath>
#include <map>
#include <tuple>

#include "demo-data/standard-atmosphere.h"
#include "dose-engine/table-writer.h"
#include "platform/numbers.h"

namespace demo {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadian = kPi / 180.0;

// First-degree coefficients of the international reference field, nT.
struct FieldCoefficients {
  double g10, g11, h11;
};
FieldCoefficients CoefficientsOf(dose::GeomagneticEpoch epoch) {
  switch (epoch) {
    case dose::GeomagneticEpoch::k1965: return {-30334, -2119, 5776};
    case dose::GeomagneticEpoch::k1980: return {-29992, -1956, 5604};
    case dose::GeomagneticEpoch::k1990: return {-29775, -1848, 5406};
    case dose::GeomagneticEpoch::k1995: return {-29692, -1784, 5306};
  }
  return {-29692, -1784, 5306};
}

constexpr double kSpeedOfLight = 2.99792458e8;  // m/s
constexpr double kReferenceRadius = 6371200.0;  // m

// The dose model's constants.
constexpr double kRatePolar35 = 650.0;  // urem/h at 35,000 ft, Rc 0, phi = kPhiRef
constexpr double kPrimaryShare = 0.1;   // c0: primaries above the build-up
constexpr double kBuildUp = 110.0;      // beta, g/cm2
constexpr double kAttenuation = 150.0;  // lambda, g/cm2
constexpr double kHalfRigidity = 8.0;   // Rh, GV
constexpr double kRigiditySlope = 1.3;  // k
constexpr double kPhi0 = 1000.0;        // MV
constexpr double kPhiRef = 400.0;       // MV
constexpr double kModulation = 2.0;     // p
constexpr double kModulationRigidity = 3.0;  // Rm, GV

double DepthProfile(double depth) {
  return (kPrimaryShare + 1.0 - std::exp(-depth / kBuildUp)) * std::exp(-depth / kAttenuation);
}

// The rigidity at which g(R) = u.
double RigidityAtShare(double u) {
  // Inverse of RigidityShare: a share of 0.5 gives kHalfRigidity, a share of 1 gives 0. The
  // argument must lie above 0 and not above 1, since 0 would divide by zero and more than 1 would
  // raise a negative number to a fraction.
  return kHalfRigidity * std::pow((1.0 - u) / u, 1.0 / kRigiditySlope);
}

double Modulation(double rigidity, double potential) {
  // At kPhiRef the base is 1, so nothing is modulated. At 1000 MV the base is 1400 / 2000 = 0.7:
  // rigidity 0 has exponent 2 and gives 0.49, rigidity 3 has exponent 1 and gives 0.7.
  return std::pow((kPhi0 + kPhiRef) / (kPhi0 + potential),
                  kModulation / (1.0 + rigidity / kModulationRigidity));
}

double RigidityShare(double rigidity) {
  return 1.0 / (1.0 + std::pow(rigidity / kHalfRigidity, kRigiditySlope));
}

}  // namespace

Dipole DipoleOf(dose::GeomagneticEpoch epoch) {
  const FieldCoefficients c = CoefficientsOf(epoch);
  const double b0 = std::sqrt(c.g10 * c.g10 + c.g11 * c.g11 + c.h11 * c.h11);
  Dipole d;
  // g10 is negative, so the sign change picks the pole in the northern hemisphere; acos gives its
  // distance from the geographic pole. For 1995 the pole comes out near 79.3 degrees north and
  // 71.4 degrees west.
  d.poleLatitude = 90.0 - std::acos(-c.g10 / b0) / kRadian;
  d.poleLongitude = std::atan2(-c.h11, -c.g11) / kRadian;
  // 1e-9 turns nanotesla into tesla and the last division turns volts into gigavolts. The 1995
  // field of about 30215 nT gives roughly 14.4 GV.
  d.equatorialCutoff = kSpeedOfLight * (b0 * 1e-9) * kReferenceRadius / 4.0 / 1e9;
  return d;
}

double GeomagneticLatitude(const Dipole& dipole, double latitude, double longitudeEast) {
  const double s = std::sin(latitude * kRadian) * std::sin(dipole.poleLatitude * kRadian) +
                   std::cos(latitude * kRadian) * std::cos(dipole.poleLatitude * kRadian) *
                       std::cos((longitudeEast - dipole.poleLongitude) * kRadian);
  // Rounding can push the sine slightly past 1 at a pole of the dipole, where asin would return
  // NaN; the clamp prevents that.
  return std::asin(std::fmax(-1.0, std::fmin(1.0, s))) / kRadian;
}

double DipoleCutoff(const Dipole& dipole, double latitude, double longitudeEast) {
  const double c = std::cos(GeomagneticLatitude(dipole, latitude, longitudeEast) * kRadian);
  return dipole.equatorialCutoff * c * c * c * c;
}

double DepthFactor(double depth) {
  // The reference depth is worked out once, on the first call; the argument is in thousands of
  // feet.
  static const double kDepth35 = AtmosphericDepth(35.0);
  return DepthProfile(depth) / DepthProfile(kDepth35);
}

double RigidityFactor(double cutoffRigidity, double potential) {
  // With u = g(R) the integral runs over u from 0 to g(Rc) of m(R(u)):
  // composite Simpson, the integrand being smooth and 1 at u = 0.
  constexpr int kIntervals = 128;
  // The number of intervals must stay even for Simpson's rule. It is also a power of two, so the
  // last u is exactly top and cannot round above 1, which RigidityAtShare could not take.
  const double top = RigidityShare(cutoffRigidity);
  const double h = top / kIntervals;
  double sum = 0;
  for (int i = 0; i <= kIntervals; ++i) {
    const double u = i * h;
    // The first point is set by hand because RigidityAtShare cannot take 0; the rigidity there is
    // infinite and the exponent of the modulation goes to 0.
    const double m = i == 0 ? 1.0 : Modulation(RigidityAtShare(u), potential);
    const double weight = (i == 0 || i == kIntervals) ? 1.0 : (i % 2 == 1 ? 4.0 : 2.0);
    sum += weight * m;
  }
  // With every m equal to 1 the weights add up to 384, and 384 * h / 3 is top again, the share
  // without modulation.
  return sum * h / 3.0;
}

// The two dose callbacks below repeat this product with a cached rigidity factor, so a change to
// the formula has to be made in all three places.
double ModelDoseRate(double cutoffRigidity, double depth, double potential) {
  return kRatePolar35 * DepthFactor(depth) * RigidityFactor(cutoffRigidity, potential);
}

void WriteModelDoseTables(std::string_view directory) {
  // The rigidity factor is the costly part and does not depend on the
  // depth: one per grid point and potential.
  std::map<std::tuple<dose::GeomagneticEpoch, float, float, float>, double> pointFactors;
  std::map<std::pair<float, float>, double> rigidityFactors;

  dose::DoseTableModel model;
  model.cutoffGrid = [](dose::GeomagneticEpoch epoch, float latitude, float longitude) {
    return dose::CutoffCell{platform::StoreSingle(DipoleCutoff(DipoleOf(epoch), latitude, longitude)), 0.0f};
  };
  model.cutoffDose = [&rigidityFactors](float potential, float depth, float rigidity) {
    // The 0.0 is only a placeholder: try_emplace reports whether the key is new, and only then is
    // the integral computed. The depth is left out of the key and applied afterwards, so all
    // depths share one entry.
    auto [it, fresh] = rigidityFactors.try_emplace({potential, rigidity}, 0.0);
    if (fresh) it->second = RigidityFactor(rigidity, potential);
    return platform::StoreSingle(kRatePolar35 * DepthFactor(depth) * it->second);
  };
  model.geoDose = [&pointFactors](dose::GeomagneticEpoch epoch, float potential, float depth,
                                  float latitude, float longitude) {
    auto [it, fresh] = pointFactors.try_emplace({epoch, potential, latitude, longitude}, 0.0);
    if (fresh) it->second = RigidityFactor(DipoleCutoff(DipoleOf(epoch), latitude, longitude), potential);
    return platform::StoreSingle(kRatePolar35 * DepthFactor(depth) * it->second);
  };
  // The callbacks hold references to the two maps above, so they must not be used after this
  // function returns.
  dose::WriteDoseTables(model, directory);
}

}  // namespace demo
