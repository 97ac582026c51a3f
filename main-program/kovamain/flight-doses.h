// MAIN MENU item 2: the flight doses (FLIGHT PROFILES MENU, DATE MENU,
// OUTPUT MENU, the run header and the flight-dose run).
#pragma once

namespace kovamain {

// Returns when the user goes back to the MAIN MENU (its entry follows);
// the run itself ends by a hand-over of the program to itself.
void FlightDosesItem();

}  // namespace kovamain
