// The 1976 U.S. Standard Atmosphere below 84.852 km geopotential altitude,
// from its layer formulas, and the altitude-to-depth table FT-GM.DAT made
// from it.
#pragma once

#include <string>

namespace demo {

// Pressure in pascals at a geopotential altitude in metres (-5000 to
// 84852): the seven layers of constant lapse rate, each layer's base
// pressure carried up from 101325 Pa at sea level.
double StandardPressure(double geopotentialMetres);

// Atmospheric depth in g/cm2 above a pressure altitude in thousands of
// feet: the pressure divided by standard gravity (1033.2 at 0 ft).
double AtmosphericDepth(double thousandsOfFeet);

// The text of FT-GM.DAT: a heading line, then one line per thousand feet
// from `lowest` to `highest` with the altitude in thousands of feet, a
// comma and the depth in g/cm2. CR LF line ends.
std::string AltitudeDepthTableText(int lowest = -2, int highest = 100);

}  // namespace demo
