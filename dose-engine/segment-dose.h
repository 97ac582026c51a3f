// One epoch run over the route: the dose rate at every point, corrected near
// the ground, and the dose of the route by the trapezoid rule over the
// flying time.
#pragma once

#include "dose-engine/engine-state.h"

namespace dose {

// Which procedure gave a rate: the cutoff-rigidity one (QuadDoseRate, north
// of 45 and south of 55 south) or the mid-latitude one (BeltDoseRate).
enum class DosePath { kCutoff, kMidLatitude };

// The path of a point at a latitude: 45 and -55 themselves are mid-latitude.
DosePath PathAt(float latitude);

// The near-ground corrections of a rate (microrem per hour) at a depth
// (g/cm2): the path's own corrections, then the cosine term above 1000
// g/cm2. `depth` is the depth the dose-rate procedure left (SUMDOSE) or the
// place's own depth (SPOTRATE on the cutoff path).
float DepthCorrection(DosePath path, float depth, float rate);

// Runs the route's points with the epoch's tables: fills every point's rate
// and segment dose, adds the segment doses to the engine's total and carries
// the previous rate. Closes the tables at its end. Damaged tables may give
// rates that are no finite number (NaN, infinite); they are left for the
// caller to refuse.
void SegmentDoseLoop(DoseEngine& engine, EpochTables& tables);

}  // namespace dose
