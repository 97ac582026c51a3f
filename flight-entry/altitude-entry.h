// The en-route altitude profile of a flight: the number of altitudes, the
// climb minutes, each altitude with its minutes, the descent minutes, all
// kept as typed; a profile whose first or last altitude lies below its
// airport is refused.
#pragma once

#include <array>
#include <string>

#include "flight-entry/entry-state.h"

namespace flightentry {

// The whole section, asked again from its first question after a refusal.
// Returns with the texts set, or as soon as GoMain is TRUE.
void EnterAltitudeSection(EnteredFlight& flight);

// The climb minutes text, or an empty text when GoMain became TRUE.
std::string ClimbMinutes();

// Altitude and minutes texts of slots 1 to n (n from 1 to 25).
void EnterAltitudes(std::array<std::string, kMostAltitudes>& altitudes,
                    std::array<std::string, kMostAltitudes>& minutes, int n);

// The refusal of altitudes below an airport; returns after "C", or with
// GoMain TRUE.
void ShowAltitudeBelowAirport();

}  // namespace flightentry
