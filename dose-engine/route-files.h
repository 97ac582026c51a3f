// The two text files that carry one flight between the route builders and
// SUMDOSE: the route file datadump (RouteDumpFile) and the dose answer file
// SUMDOSE.ANS (DoseAnswerFile). Lines end in CR LF; numbers are in the print
// format, items after a comma in the 14-column print zones.
//
// datadump:    " 1000  MV"  zone  "Date of flight: MM/YYYY"
//              "LAT" "LONG" "GCM2" "NAUT. MILES" "MINUTES" in zones 1..5
//              one line per route point: latitude, longitude east, depth
//              (g/cm2), distance (nautical miles, not used here), minutes
// SUMDOSE.ANS: total "total microrem", the column titles, then per point
//              latitude, longitude, rate, depth, segment dose, minutes; or,
//              after F5, the single line "-99 ".
#pragma once

#include <string_view>
#include <vector>

#include "dose-engine/engine-state.h"
#include "platform/files.h"

namespace dose {

inline constexpr std::string_view kRouteFile = "datadump";
inline constexpr std::string_view kAnswerFile = "sumdose.ans";

// A route point as a route builder writes it.
struct RouteDumpPoint {
  float latitude = 0;
  float longitude = 0;
  float depth = 0;
  float distance = 0;
  float minutes = 0;
};

// Writes a whole route file: to a temporary file renamed over the name at the
// end, so a failure (BasicError) leaves the old route file whole.
void WriteRouteDump(std::string_view name, float potential, std::string_view date,
                    const std::vector<RouteDumpPoint>& points);

// Reads the route file into the engine: line 1 as a number (the potential)
// and a text (the date text), line 2 as a whole line, then route points of
// five numbers until the end of the file; point 1 is read without a test, so
// a file with fewer than two points fails with "Input past end of file".
void ReadRouteDump(platform::TextInput& in, DoseEngine& engine);

// Writes SUMDOSE.ANS in the result form: to a temporary file renamed over the
// name at the end, so a failure never leaves a partial answer. Each line is a
// poll point, so F5 meanwhile leaves the abort form instead.
void WriteDoseAnswer(const DoseEngine& engine);

// Writes SUMDOSE.ANS in the abort form: the single line "-99 ".
void WriteAbortAnswer();

}  // namespace dose
