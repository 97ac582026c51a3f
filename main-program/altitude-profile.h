// The second half of a flight profile as the dose runs read it: the number
// of en-route altitudes, climb, the altitude lines, descent and separator.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "platform/files.h"

namespace mainprog {

// The altitude and minute tables hold entries 0 to 20.
inline constexpr int kMaxEnRouteAltitudes = 20;

// What ReadAltitudeProfile leaves for the flight-dose run and BuildRoute.
struct AltitudeProfile {
  float n = 0;               // number of en-route altitudes, as read
  float climbMinutes = 0;    // take-off to the first en-route altitude
  std::array<float, kMaxEnRouteAltitudes + 1> alt{};      // ALT(1..N), thousands of feet
  std::array<float, kMaxEnRouteAltitudes + 1> minutes{};  // MIN(1..N), minutes at each
  float descentMinutes = 0;  // last en-route altitude to landing
  float sumMin = 0;          // SUMMIN = MIN(1) + ... + MIN(N)

  // N as the whole number the tables are walked with (1 to 20 once the
  // profile has been read without fault).
  int Count() const;
};

// The two variants: KOVAMAIN's run refuses altitudes above 60000 feet and
// goes on after a failed step; TRIPDOSE's accepts up to 87298 feet and ends
// its run on any error, so there the error is passed on to the caller.
struct AltitudeProfileRules {
  double ceilingFeet;
  bool continueAfterError;
};
inline constexpr AltitudeProfileRules kKovamainProfileRules{60000.0, true};
inline constexpr AltitudeProfileRules kTripdoseProfileRules{87298.0, false};

struct AltitudeProfileRead {
  // FlightErrorCode: 0, or 6 (lines do not match N, N not a whole number
  // from 1 to 20, or the values do not fill the record), or 7 (too high).
  std::int16_t errorCode = 0;
  // The flight file ended before the record's separator: nothing of the
  // file is left. KOVAMAIN reports code 6 and its run then ends; TRIPDOSE
  // ends its run at once.
  bool endOfFile = false;
};

// Reads lines 5 to N + 8 of the current record from the flight file and
// leaves the file right after the record's separator (or at its end).
AltitudeProfileRead ReadAltitudeProfile(platform::TextInput& flightFile, AltitudeProfile& profile,
                                        const AltitudeProfileRules& rules = kKovamainProfileRules);

// KOVAMAIN's error trap of the profile reader, for the steps the run takes
// while it is still installed (the report of code 7): a failing step is
// left and the run goes on with the next one. "File not found" is not
// trapped (the printer file PRINTER has gone) and ends the program with its
// standard message. Returns the number of the trapped error, 0 when none.
int AltProfileTrap(const std::function<void()>& step);

}  // namespace mainprog
