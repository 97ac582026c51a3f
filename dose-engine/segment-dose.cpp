/*
 * Turns the route into a dose: each point's rate is looked up, corrected, averaged with the
 * previous rate over the flying time and added to the total. Latitude picks both the look-up and
 * the corrections that fit it. A look-up can change the depth in the shared place, and the
 * corrections work from what it left, so they come after it. The total and the previous rate live
 * in the engine and are carried on, not reset, here.
 */
#include "dose-engine/segment-dose.h"

#include <cmath>
#include <limits>

#include "dose-engine/belt-5.h"
#include "dose-engine/quad-4.h"
#include "platform/numbers.h"

namespace dose {

using platform::StoreSingle;

DosePath PathAt(float latitude) {
  return (latitude > 45 || latitude < -55) ? DosePath::kCutoff : DosePath::kMidLatitude;
}

float DepthCorrection(DosePath path, float depth, float rate) {
  using L = long double;
  const L d = depth;
  float r = rate;
  if (path == DosePath::kCutoff) {
    // At 1033 the factor is 1 - 22/450, about 0.951; exactly 1000 takes neither correction of this
    // path.
    if (depth > 1000) r = StoreSingle(((1000 - d + 11) / 450 + 1) * r);
    if (depth > 900 && depth < 1000) {
      // The factor is 1 at 900 and 1000 and peaks at 950 with 1 + 2500/150000, about 1.017, so the
      // rate does not jump at either end.
      const float f = StoreSingle(1 - ((d - 950) * (d - 950) - 2500) / 150000);
      r = StoreSingle(L(r) * f);
    }
  } else if (depth > 900 && depth < 1033) {
    float f = StoreSingle(((d - 966) * (d - 966) - 4356) / 100000);
    r = StoreSingle((1 - L(f) / 1.3f) * r + (d - 900) * r * 0.5L / 10000);
    if (depth >= 900 && depth <= 980) {
      // Applied on top of the correction above: f is 0 at 900 and 980 and -0.016 at 940, a factor
      // of 0.992.
      f = StoreSingle((d - 940) * (d - 940) / 100000 - 0.016f);
      r = StoreSingle((L(f) / 2 + 1) * r);
    }
  }
  if (depth > 1000) {
    // Eight digits, more than a single holds: kept as given.
    constexpr long double kPi = 3.1415927L;
    // Only the last two digits of the rounded depth count: 1033 gives 33 hundredths of a turn, a
    // cosine of about -0.48, and so lowers the rate by about 0.48 percent.
    const float a = StoreSingle(2 * kPi * (platform::RoundEven(d) % 100) / 100);
    r = StoreSingle(L(r) + std::cos(L(a)) * r / 100);
  }
  return r;
}

float PointDoseRate(const EpochTables& tables, const Grids& grids, BeltPlace& place,
                    CutoffCorrectionDepth correctionDepth) {
  if (PathAt(place.latitude) == DosePath::kCutoff) {
    float depth = place.depth;
    float rigidity = CutoffAtPlace(tables, place.latitude, place.longitude, depth);
    // A damaged cutoff grid gives a rigidity that is no number: the rate is
    // none either, and the caller decides what that means.
    if (!std::isfinite(rigidity)) return std::numeric_limits<float>::quiet_NaN();
    const float rate = QuadDoseRate(tables, grids, rigidity, depth, place.potential);
    if (correctionDepth == CutoffCorrectionDepth::kLeftByLookUp) place.depth = depth;
    return DepthCorrection(DosePath::kCutoff, place.depth, rate);
  }
  const float rate = BeltDoseRate(tables, grids, place);
  return DepthCorrection(DosePath::kMidLatitude, place.depth, rate);
}

void SegmentDoseLoop(DoseEngine& engine, EpochTables& tables) {
  for (DosePoint& point : engine.points) {
    // The shared values start from the point's own; the point keeps them.
    BeltPlace place{point.latitude, point.longitude, point.depth, engine.potential};
    const float rate =
        PointDoseRate(tables, engine.grids, place, CutoffCorrectionDepth::kLeftByLookUp);
    point.rate = rate;
    // 30 minutes between rates of 300 and 600 give 0.5 * 900 / 2 = 225 microrem. A first point
    // with 0 minutes adds nothing, whatever the previous rate holds.
    const float segment =
        StoreSingle(static_cast<long double>(point.minutes) / 60 * (static_cast<long double>(rate) + engine.previousRate) / 2);
    point.segmentDose = segment;
    engine.previousRate = rate;
    engine.totalDose = StoreSingle(static_cast<long double>(engine.totalDose) + segment);
  }
  tables.Close();
}

}  // namespace dose
