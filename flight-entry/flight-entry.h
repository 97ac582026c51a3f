// TRIPEDIT, the flight entry program: the start, the two key events, the
// steps of one flight with the points where the dialogue starts again, and
// the way out to KOVAMAIN.
#pragma once

#include <string>
#include <string_view>

#include "flight-entry/big-file-menu.h"
#include "flight-entry/entry-state.h"

namespace flightentry {

// The chosen BIG file and what has been entered into it.
struct Session {
  std::string bigFile;
  BigFileChoice choice = BigFileChoice::kNew;
  FlightIdList ids;
  EnteredFlight flight;
};

// The F5 handler: the airport list, then a cleared screen.
void F5Handler();

// Ordinal words, FALSE and TRUE, both key-event handlers routed, F1 armed.
void StartTripedit();

// One flight after another until the user leaves (F1, or "N" to "More
// flights"); returns for the way out.
void EnterFlightProfile(Session& session);

// The screen for a month that neither potential file holds; returns after
// a key, or with GoMain TRUE.
void ShowPotentialMissing(std::string_view date);

// Clears the screen, closes every file and hands over to KOVAMAIN.
[[noreturn]] void WayOut();

// The whole program: start, BIG file menu, flights, way out.
[[noreturn]] void RunTripedit();

}  // namespace flightentry
