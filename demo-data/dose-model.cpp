#include "demo-data/dose-model.h"

#include <cmath>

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
constexpr double kModulation = 0.79;    // p
constexpr double kModulationRigidity = 4.5;  // Rm, GV

double DepthProfile(double depth) {
  return (kPrimaryShare + 1.0 - std::exp(-depth / kBuildUp)) * std::exp(-depth / kAttenuation);
}

}  // namespace

Dipole DipoleOf(dose::GeomagneticEpoch epoch) {
  const FieldCoefficients c = CoefficientsOf(epoch);
  const double b0 = std::sqrt(c.g10 * c.g10 + c.g11 * c.g11 + c.h11 * c.h11);
  Dipole d;
  d.poleLatitude = 90.0 - std::acos(-c.g10 / b0) / kRadian;
  d.poleLongitude = std::atan2(-c.h11, -c.g11) / kRadian;
  d.equatorialCutoff = kSpeedOfLight * (b0 * 1e-9) * kReferenceRadius / 4.0 / 1e9;
  return d;
}

double GeomagneticLatitude(const Dipole& dipole, double latitude, double longitudeEast) {
  const double s = std::sin(latitude * kRadian) * std::sin(dipole.poleLatitude * kRadian) +
                   std::cos(latitude * kRadian) * std::cos(dipole.poleLatitude * kRadian) *
                       std::cos((longitudeEast - dipole.poleLongitude) * kRadian);
  return std::asin(std::fmax(-1.0, std::fmin(1.0, s))) / kRadian;
}

double DipoleCutoff(const Dipole& dipole, double latitude, double longitudeEast) {
  const double c = std::cos(GeomagneticLatitude(dipole, latitude, longitudeEast) * kRadian);
  return dipole.equatorialCutoff * c * c * c * c;
}

double ModelDoseRate(double cutoffRigidity, double depth, double potential) {
  static const double kDepth35 = AtmosphericDepth(35.0);
  const double profile = DepthProfile(depth) / DepthProfile(kDepth35);
  const double rigidity = 1.0 / (1.0 + std::pow(cutoffRigidity / kHalfRigidity, kRigiditySlope));
  const double modulation =
      std::pow((kPhi0 + kPhiRef) / (kPhi0 + potential),
               kModulation / (1.0 + cutoffRigidity / kModulationRigidity));
  return kRatePolar35 * profile * rigidity * modulation;
}

void WriteModelDoseTables(std::string_view directory) {
  dose::DoseTableModel model;
  model.cutoffGrid = [](dose::GeomagneticEpoch epoch, float latitude, float longitude) {
    return dose::CutoffCell{platform::StoreSingle(DipoleCutoff(DipoleOf(epoch), latitude, longitude)), 0.0f};
  };
  model.cutoffDose = [](float potential, float depth, float rigidity) {
    return platform::StoreSingle(ModelDoseRate(rigidity, depth, potential));
  };
  model.geoDose = [](dose::GeomagneticEpoch epoch, float potential, float depth, float latitude,
                     float longitude) {
    const double cutoff = DipoleCutoff(DipoleOf(epoch), latitude, longitude);
    return platform::StoreSingle(ModelDoseRate(cutoff, depth, potential));
  };
  dose::WriteDoseTables(model, directory);
}

}  // namespace demo
