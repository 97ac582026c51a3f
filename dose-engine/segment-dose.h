// One epoch run over the route: the dose rate at every point, corrected near
// the ground, and the dose of the route by the trapezoid rule over the
// flying time.
#pragma once

#include "dose-engine/belt-5.h"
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

// Whose depth the corrections of the cutoff path take: the depth
// QuadDoseRate left (SUMDOSE: above 1000 g/cm2 it has become 1033), or the
// place's own depth (SPOTRATE hands QuadDoseRate a copy).
enum class CutoffCorrectionDepth { kLeftByLookUp, kOwnDepth };

// The corrected dose rate (microrem per hour) at one point with the epoch's
// tables: CutoffAtPlace and QuadDoseRate on the cutoff path, BeltDoseRate
// on the mid-latitude one, then DepthCorrection. `place` holds the values
// the look-ups share and is changed as they change them: BeltDoseRate's
// longitude 360 to 0, depth above 1033 to 1033, potential 2000 to 1999;
// on the cutoff path with kLeftByLookUp the depth QuadDoseRate raised.
// Damaged tables may give a rate that is no finite number (NaN, infinite):
// it is returned for the caller to refuse.
float PointDoseRate(const EpochTables& tables, const Grids& grids, BeltPlace& place,
                    CutoffCorrectionDepth correctionDepth);

// Runs the route's points with the epoch's tables: fills every point's rate
// and segment dose, adds the segment doses to the engine's total and carries
// the previous rate. Closes the tables at its end. Damaged tables may give
// rates that are no finite number (NaN, infinite); they are left for the
// caller to refuse.
void SegmentDoseLoop(DoseEngine& engine, EpochTables& tables);

}  // namespace dose
