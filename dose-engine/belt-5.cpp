/*
 * Computes a dose rate by narrowing a place to a grid cell and depth level, then interpolating in
 * latitude, longitude, depth and finally potential. BeltDoseRate calls BeltFindCell first, because
 * that step also normalises the longitude and depth which the later steps read from the same
 * BeltPlace. The level then decides between BeltDepth3 and BeltDepth4; both obtain their level
 * values through LevelValue and BeltCorners, once per grid potential, and join the two fitted
 * rates with LinearInterp.
 */
#include "dose-engine/belt-5.h"

#include <cmath>
#include <string>

#include "dose-engine/quad-4.h"
#include "platform/errors.h"
#include "platform/numbers.h"

namespace dose {

using platform::StoreSingle;

// Row 22 is used only as the second abscissa at latitude -55, where LinearInterp's term is zero;
// it just has to differ from -55 to keep the divisor nonzero.
float BeltLatitude(int row) { return row == 22 ? 0.0f : static_cast<float>(45 - 5 * (row - 1)); }

float BeltLongitude(int column) { return static_cast<float>(15 * (column - 1)); }

namespace {

[[noreturn]] void OutsideGrid(const std::string& what) {
  platform::Fail(platform::kIllegalFunctionCall, what + " lies outside the geographic dose grid");
}

// The potential after the 2000 -> 1999 step; the upper block of the
// interpolation must still be a block of the file.
void CheckBeltPotential(float potential) {
  // Written as a negated range so that a NaN, which fails both comparisons, is refused too.
  if (!(potential >= 0 && potential <= 2000)) {
    platform::Fail(platform::kIllegalFunctionCall,
                   "heliocentric potential " + platform::NumberText(potential) + " MV is outside 0 to 2000");
  }
}

// The value of one level at one grid potential, linear in latitude, then in
// longitude, between the cell's corners.
float LevelValue(const EpochTables& tables, const BeltPlace& place, int row, int column, int level,
                 float potential) {
  const std::array<float, 4> v = BeltCorners(tables, place, row, column, level, potential);
  // v[0] and v[2] are the western corners, v[1] and v[3] the eastern ones, so w1 and w2 are values
  // on the cell's two meridians at the wanted latitude.
  const float w1 = LinearInterp(BeltLatitude(row), BeltLatitude(row + 1), v[0], v[2], place.latitude);
  const float w2 = LinearInterp(BeltLatitude(row), BeltLatitude(row + 1), v[1], v[3], place.latitude);
  return LinearInterp(BeltLongitude(column), BeltLongitude(column + 1), w1, w2, place.longitude);
}

float LowerGridPotential(float potential) {
  return StoreSingle(std::floor(static_cast<long double>(potential) / 200) * 200);
}

}  // namespace

float LinearInterp(float x1, float x2, float y1, float y2, float x) {
  using L = long double;
  // x1 and x2 must differ. For x = 450 between 400 and 600 with values 10 and 14, the term is (-50
  // * -4) / -200 = -1 and the result 11.
  const float term = StoreSingle((L(x1) - x) * (L(y1) - y2) / (L(x1) - x2));
  return StoreSingle(L(y1) - term);
}

BeltCell BeltFindCell(const Grids& grids, BeltPlace& place) {
  BeltCell cell;
  for (int x = 1; x <= 20; ++x) {
    // A row owns its northern edge but not its southern one: latitude 40 belongs to row 2, not row
    // 1. This leaves -55 without a row, hence the separate case below.
    if (BeltLatitude(x) >= place.latitude && place.latitude > BeltLatitude(x + 1)) {
      cell.row = static_cast<std::int16_t>(x);
      break;
    }
  }
  if (place.latitude == -55) cell.row = 21;
  if (cell.row == 0) OutsideGrid("latitude " + platform::NumberText(place.latitude));

  if (place.longitude == 360) place.longitude = 0;
  for (int i = 1; i <= 24; ++i) {
    // A column owns its western edge, so longitude 15 falls in column 2; 360 would match no column
    // and has been turned into 0 above.
    if (BeltLongitude(i) <= place.longitude && place.longitude < BeltLongitude(i + 1)) {
      cell.column = static_cast<std::int16_t>(i);
      break;
    }
  }
  if (cell.column == 0) OutsideGrid("longitude " + platform::NumberText(place.longitude));

  if (place.depth > 1033) place.depth = 1033;
  const auto& bg = grids.beltDepth;
  bool found = false;
  for (int l = 0; l <= 15; ++l) {
    // Depths fall as the index rises, and a level owns its deeper bound: 900 gives level 1. Since
    // 0 is a valid level, a separate flag records success.
    if (bg[l] >= place.depth && place.depth > bg[l + 1]) {
      cell.level = static_cast<std::int16_t>(l);
      found = true;
      break;
    }
  }
  if (!found) {
    platform::Fail(platform::kIllegalFunctionCall,
                   "depth " + platform::NumberText(place.depth) +
                       " g/cm2 lies below the geographic dose grid (above 5 g/cm2)");
  }
  return cell;
}

std::array<float, 4> BeltCorners(const EpochTables& tables, const BeltPlace& place, int row,
                                 int column, int level, float potential) {
  const long block = static_cast<long>(std::floor(static_cast<long double>(potential) / 200));
  // Records count from 1: one step east adds 1, one step south adds 25. Columns stop at 24 in the
  // search, so record + 1 stays in the same row.
  const long record = block * kGeoDoseBlock + level * kGeoDoseLevel + (row - 1) * 25L + column;
  std::array<float, 4> v{};
  v[0] = tables.geoDose.Single(record);
  v[1] = tables.geoDose.Single(record + 1);
  // Row 21 has no row south of it (at level 16 of block 10 those records
  // would lie past the end of the file).
  if (place.latitude == -55) {
    v[2] = v[0];
    v[3] = v[1];
  } else {
    v[2] = tables.geoDose.Single(record + 25);
    v[3] = tables.geoDose.Single(record + 26);
  }
  return v;
}

float BeltDepth3(const EpochTables& tables, const Grids& grids, BeltPlace& place, int row, int column,
                 int first, int last) {
  // At 1999 the grid potentials are 1800 and 2000, blocks 9 and 10; an unchanged 2000 would ask
  // for 2200 and block 11.
  if (place.potential == 2000) place.potential = 1999;
  CheckBeltPotential(place.potential);
  const auto& bg = grids.beltDepth;
  const float plo = LowerGridPotential(place.potential);
  const float phi = StoreSingle(static_cast<long double>(plo) + 200);
  auto fit = [&](float p) {
    return ParabolaFit(bg[first], bg[first + 1], bg[last],
                       LevelValue(tables, place, row, column, first, p),
                       LevelValue(tables, place, row, column, first + 1, p),
                       LevelValue(tables, place, row, column, last, p), place.depth);
  };
  const float rlo = fit(plo);
  const float rhi = fit(phi);
  return LinearInterp(plo, phi, rlo, rhi, place.potential);
}

float BeltDepth4(const EpochTables& tables, const Grids& grids, BeltPlace& place, int row, int column,
                 int level) {
  if (place.potential == 2000) place.potential = 1999;
  CheckBeltPotential(place.potential);
  const auto& bg = grids.beltDepth;
  const float plo = LowerGridPotential(place.potential);
  const float phi = StoreSingle(static_cast<long double>(plo) + 200);
  const float x1 = bg[level - 1], x2 = bg[level], x3 = bg[level + 1], x4 = bg[level + 2];
  auto values = [&](float p, float (&y)[4]) {
    // Level must lie in 1 to 14 to keep level - 1 and level + 2 inside the 17 depths; BeltDoseRate
    // passes 1 to 12.
    for (int k = 0; k < 4; ++k) y[k] = LevelValue(tables, place, row, column, level - 1 + k, p);
  };
  auto fit = [&](const float (&y)[4]) {
    const float a = ParabolaFit(x1, x2, x3, y[0], y[1], y[2], place.depth);
    const float b = ParabolaFit(x2, x3, x4, y[1], y[2], y[3], place.depth);
    // Both parabolas span the interval x2 to x3 that holds the depth, so their mean draws on the
    // levels on either side of it.
    return StoreSingle((static_cast<long double>(a) + b) / 2);
  };
  float y[4];
  values(plo, y);
  // On a grid potential and a grid depth the level value is the rate.
  if (place.potential == plo && place.depth == x2) return y[1];
  // The lower rate must be fitted before the next call overwrites y with the values at the upper
  // potential.
  const float rlo = fit(y);
  values(phi, y);
  const float rhi = fit(y);
  return LinearInterp(plo, phi, rlo, rhi, place.potential);
}

float BeltDoseRate(const EpochTables& tables, const Grids& grids, BeltPlace& place) {
  const BeltCell cell = BeltFindCell(grids, place);
  if (cell.level == 0) return BeltDepth3(tables, grids, place, cell.row, cell.column, 0, 2);
  if (cell.level <= 12) return BeltDepth4(tables, grids, place, cell.row, cell.column, cell.level);
  // Levels 13 to 15 use the level above, their own and the one below; level 15 thus ends at index
  // 16, the last depth.
  return BeltDepth3(tables, grids, place, cell.row, cell.column, cell.level - 1, cell.level + 1);
}

}  // namespace dose
