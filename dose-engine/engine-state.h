// The state of one SUMDOSE run: the route read from datadump, the grids and
// the running results of the epoch runs.
#pragma once

#include <string>
#include <vector>

#include "dose-engine/dose-tables.h"

namespace dose {

// One route point: as read from the route file, and what the latest epoch
// run computed for it.
struct DosePoint {
  float latitude = 0;     // degrees, north positive
  float longitude = 0;    // degrees east, 0 to 360
  float depth = 0;        // g/cm2
  float minutes = 0;      // flying time from the previous point
  float rate = 0;         // microrem per hour, after the near-ground corrections
  float segmentDose = 0;  // microrem, of the segment ending here
};

struct DoseEngine {
  Grids grids;
  float potential = 0;             // MV, from line 1 of the route file
  std::string dateText;            // the text part of line 1, ending in MM/YYYY
  std::vector<DosePoint> points;   // any number, at least two once read
  float monthIndex = 0;
  float totalDose = 0;             // microrem, of the current epoch run
  float previousRate = 0;          // rate of the point before the current one
  TableAccess access = TableAccess::kInPieces;
};

}  // namespace dose
