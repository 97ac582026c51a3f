// Module QUAD-4: the dose rate at a cutoff rigidity and an atmospheric depth
// from the CutoffDoseTable, by overlapping three-point parabolas in rigidity
// and in depth, linear in heliocentric potential.
#pragma once

#include <cstdint>

#include "dose-engine/dose-tables.h"

namespace dose {

// Cell indices of the rigidity and depth grids for an evaluation.
// RigidityIndex: 1 for r above 39, X for RG(X + 1) < r <= RG(X), 40 for r
// from 0.5 to 1 (r already clamped to 0.5..40).
std::int16_t RigidityIndex(const Grids& grids, float rigidity);
// DepthIndex: 1 for depths from 900 up (a depth above 1000 is set to 1033 in
// place), else the grid interval DG(d) > D >= DG(d + 1); depths from 2 up to
// below 5 give 15. A depth below 2 g/cm2 lies below the table and fails with
// "Illegal function call".
std::int16_t DepthIndex(const Grids& grids, float& depth);

// Dose rate in microrem per hour at the cutoff rigidity (GV) and depth
// (g/cm2) for the heliocentric potential (MV, 0 to 2000). In place, as the
// callers rely on: the rigidity is clamped to 0.5..40, a depth above 1000
// becomes 1033. Below 1.048 GV the smaller of the rates at the rigidity and
// at 0.5 GV is returned.
float QuadDoseRate(const EpochTables& tables, const Grids& grids, float& rigidity, float& depth,
                   float potential);

// The CutoffDoseTable value at a depth index (0..16) and rigidity index
// (1..41) for the potential: the record of its 200 MV block, or linear
// between two blocks by the whole-megavolt remainder. A potential outside
// 0..2000 MV has no block and fails with "Illegal function call".
float CutoffDoseValue(const EpochTables& tables, std::int16_t depthIndex,
                      std::int16_t rigidityIndex, float potential);

// The value at x of the parabola through (x1, y1), (x2, y2), (x3, y3), from
// mean-centred least-squares sums with every named value stored as a single.
float ParabolaFit(float x1, float x2, float x3, float y1, float y2, float y3, float x);

}  // namespace dose
