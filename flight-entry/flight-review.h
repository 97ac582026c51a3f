// The review of a whole flight profile with its total air time, the append
// of a confirmed profile to the BIG file, and the question whether more
// flights follow.
#pragma once

#include <string>
#include <string_view>

#include "flight-entry/entry-state.h"
#include "main-program/flight-file.h"

namespace flightentry {

// The total air time in minutes: climb, every en-route minutes text 1 to N
// and descent, by their numeric values.
float TotalAirTime(const EnteredFlight& flight);

// The total as the review shows it: "7 hours  25 minutes" for 445.
std::string AirTimeText(float total);

// Shows the profile and asks whether it is correct: "Y", "N", or an empty
// text when GoMain became TRUE (also at the pause before the tenth
// altitude).
std::string ReviewFlight(const EnteredFlight& flight);

// The record as written: every value as typed.
mainprog::FlightRecordText FlightRecordOf(const EnteredFlight& flight);

// Appends the profile to the BIG file as one record (a new file is created
// by its first append); the identification joins the list once the record
// is written. A failed write leaves the file as it was and ends the program
// with the standard message.
void AppendFlight(std::string_view bigFile, const EnteredFlight& flight, FlightIdList& ids);

// "More flights to enter ?": true unless the answer is "N".
bool MoreFlights();

}  // namespace flightentry
