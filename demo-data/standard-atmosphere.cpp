#include "demo-data/standard-atmosphere.h"

#include <cmath>
#include <stdexcept>

#include "platform/numbers.h"

namespace demo {
namespace {

// The standard's constants.
constexpr double kG0 = 9.80665;            // m/s2
constexpr double kGasConstant = 8.31432;   // J/(mol K), the value the standard uses
constexpr double kMolarMass = 0.0289644;   // kg/mol
constexpr double kGmr = kG0 * kMolarMass / kGasConstant;  // K/m
constexpr double kSeaLevelPressure = 101325.0;
constexpr double kMetresPerFoot = 0.3048;

struct Layer {
  double baseMetres;
  double baseKelvin;
  double lapseKelvinPerMetre;
};
constexpr Layer kLayers[] = {
    {0, 288.15, -0.0065},  {11000, 216.65, 0.0},     {20000, 216.65, 0.001},
    {32000, 228.65, 0.0028}, {47000, 270.65, 0.0},   {51000, 270.65, -0.0028},
    {71000, 214.65, -0.002},
};
constexpr double kTopMetres = 84852.0;

// Pressure at `metres` within a layer, from the layer's base pressure.
double WithinLayer(const Layer& layer, double basePressure, double metres) {
  const double dh = metres - layer.baseMetres;
  if (layer.lapseKelvinPerMetre == 0.0) {
    return basePressure * std::exp(-kGmr * dh / layer.baseKelvin);
  }
  const double t = layer.baseKelvin + layer.lapseKelvinPerMetre * dh;
  return basePressure * std::pow(layer.baseKelvin / t, kGmr / layer.lapseKelvinPerMetre);
}

}  // namespace

double StandardPressure(double geopotentialMetres) {
  if (!(geopotentialMetres >= -5000.0 && geopotentialMetres <= kTopMetres)) {
    throw std::out_of_range("altitude outside the standard atmosphere's layers");
  }
  double basePressure = kSeaLevelPressure;
  constexpr int kCount = sizeof kLayers / sizeof kLayers[0];
  for (int i = 0; i < kCount; ++i) {
    const bool last = i + 1 == kCount;
    if (last || geopotentialMetres < kLayers[i + 1].baseMetres) {
      return WithinLayer(kLayers[i], basePressure, geopotentialMetres);
    }
    basePressure = WithinLayer(kLayers[i], basePressure, kLayers[i + 1].baseMetres);
  }
  return basePressure;  // not reached
}

double AtmosphericDepth(double thousandsOfFeet) {
  // Pressure altitude is the standard atmosphere's geopotential altitude.
  const double pascals = StandardPressure(thousandsOfFeet * 1000.0 * kMetresPerFoot);
  // kg/m2 to g/cm2 is a factor of 1/10.
  return pascals / kG0 / 10.0;
}

std::string AltitudeDepthTableText(int lowest, int highest) {
  std::string text = "PRESSURE ALTITUDE (1000 FT), ATMOSPHERIC DEPTH (G/CM2): 1976 U.S. STANDARD ATMOSPHERE\r\n";
  for (int kft = lowest; kft <= highest; ++kft) {
    // The table is read as singles; write each depth as its single.
    const float depth = platform::StoreSingle(AtmosphericDepth(kft));
    text += platform::NumberText(static_cast<float>(kft)) + "," + platform::NumberText(depth) + "\r\n";
  }
  return text;
}

}  // namespace demo
