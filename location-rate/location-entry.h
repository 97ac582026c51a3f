// The location entry: the screen on which places are typed for DATAIN,
// field by field, with the potential of their month looked up.
#pragma once

#include <string>
#include <string_view>

#include "location-rate/location-files.h"

namespace locationrate {

// Sets `bad` when the typed degrees or minutes are empty, a lone "." or
// hold a second "."; leaves it alone otherwise.
void BadNumberText(std::string_view text, bool& bad);

// How the entry of one place ended.
enum class PlaceOutcome {
  kEntered,    // a whole place with its potential
  kCancelled,  // F1 in a field other than the month
  kLeave,      // F1 on the screen for a month without potential
};

// One place, from the cleared screen to its potential: the hemispheres,
// degrees and minutes, altitude unit and altitude, the month, the
// potential looked up (the screen for a month without one lets the user
// choose another). F10 after a field, and F1 in the month, start the place
// again from the first field.
PlaceOutcome EnterPlace(LocationRecord& place);

// The screen for a month without potential; true when F1 left it, false
// for any other key.
bool ShowNoPotentialScreen(std::string_view month);

// DATAIN MENU items 2 and 3: places until the answer N (finished), each
// appended to DATAIN when complete; F1 in a field or after the question
// for more places cancels (the places written stay). F1 on the screen for
// a month without potential hands back to KOVAMAIN.
enum class EntryOutcome { kFinished, kCancelled };
EntryOutcome EnterLocations();

}  // namespace locationrate
