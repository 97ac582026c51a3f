// Module BELT-5: the dose rate between latitudes 55 south and 45 north from
// the GeoDoseGridFile: linear in latitude and longitude between the corners
// of a 5 x 15 degree cell, parabolas in depth through three or four levels,
// linear between the two grid potentials around the wanted one.
#pragma once

#include <array>
#include <cstdint>

#include "dose-engine/dose-tables.h"

namespace dose {

// The values the caller shares with the module for one look-up. BELT-5
// changes them in place, as its callers rely on: a longitude of 360 becomes
// 0, a depth above 1033 becomes 1033, a potential of 2000 becomes 1999.
struct BeltPlace {
  float latitude = 0;   // degrees north, -55 to 45
  float longitude = 0;  // degrees east, 0 to 360
  float depth = 0;      // g/cm2
  float potential = 0;  // MV, 0 to 2000
};

// The latitude grid (rows 1..21: 45, 40, ..., -55, and row 22 = 0 as the
// second abscissa of row 21) and the longitude grid (columns 1..25: 0, 15,
// ..., 360) of the cell search.
float BeltLatitude(int row);
float BeltLongitude(int column);

struct BeltCell {
  std::int16_t row = 0;     // 1..21
  std::int16_t column = 0;  // 1..24
  std::int16_t level = 0;   // 0..15, BeltDepthGrid
};

// The cell and depth level of the place; may change the longitude and depth
// as said above. A place outside the grids (latitude outside -55..45,
// longitude outside 0..360, depth of 5 g/cm2 or less) fails with "Illegal
// function call".
BeltCell BeltFindCell(const Grids& grids, BeltPlace& place);

// Dose rate in microrem per hour at the place.
float BeltDoseRate(const EpochTables& tables, const Grids& grids, BeltPlace& place);

// The four corner values of a cell at a level for the potential block
// floor(potential / 200): north-west, north-east, south-west, south-east. At
// latitude -55 (row 21, the southern edge) the southern corners repeat the
// northern ones and are not read.
std::array<float, 4> BeltCorners(const EpochTables& tables, const BeltPlace& place, int row,
                                 int column, int level, float potential);

// Rate from the three levels first..last (last = first + 2).
float BeltDepth3(const EpochTables& tables, const Grids& grids, BeltPlace& place, int row, int column,
                 int first, int last);
// Rate from the four levels level - 1 .. level + 2.
float BeltDepth4(const EpochTables& tables, const Grids& grids, BeltPlace& place, int row, int column,
                 int level);

// y1 - (x1 - x) * (y1 - y2) / (x1 - x2), the term stored as a single first.
float LinearInterp(float x1, float x2, float y1, float y2, float x);

}  // namespace dose
