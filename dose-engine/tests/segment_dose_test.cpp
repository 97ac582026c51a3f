// One epoch run over a route and the near-ground corrections.
#include <gtest/gtest.h>

#include <ostream>

#include "dose-engine/segment-dose.h"
#include "platform/errors.h"
#include "testsupport/dose_tables.h"
#include "testsupport/temp-work-dir.h"

namespace {

using dose::DosePath;

// Mid-latitude runs from 55 south to 45 north with both ends included, the latitudes the
// geographic dose grid covers. Beyond them only the cutoff path has data, so a shifted boundary
// would send a place to a table without a row for it.
TEST(PathAt, TheBoundariesAreMidLatitude) {
  struct Case {
    float latitude;
    DosePath path;
  };
  for (const Case& c : {Case{45, DosePath::kMidLatitude}, Case{-55, DosePath::kMidLatitude},
                        Case{0, DosePath::kMidLatitude}, Case{45.01f, DosePath::kCutoff},
                        Case{-55.01f, DosePath::kCutoff}, Case{89, DosePath::kCutoff},
                        Case{-90, DosePath::kCutoff}}) {
    EXPECT_EQ(dose::PathAt(c.latitude), c.path) << c.latitude;
  }
}

struct CorrectionCase {
  DosePath path;
  float depth;
  double factor;
};
// GoogleTest finds this by the type's namespace and uses it to describe the parameter in place of
// a dump of its bytes. It has to stay in the same namespace as the struct.
void PrintTo(const CorrectionCase& c, std::ostream* os) {
  *os << (c.path == DosePath::kCutoff ? "cutoff" : "mid-latitude") << " path at depth " << c.depth;
}

class DepthCorrectionTest : public testing::TestWithParam<CorrectionCase> {};

TEST_P(DepthCorrectionTest, ScalesTheRateByItsFactor) {
  const CorrectionCase& c = GetParam();
  // With a rate of 1000 the tolerance of 1e-3 checks the factor itself to one part in a million.
  EXPECT_NEAR(dose::DepthCorrection(c.path, c.depth, 1000), 1000 * c.factor, 1e-3) << c.depth;
}

// Beyond 1000 the factors contain 1 + 0.01 * cos(pi * r / 50), with r the depth past 1000. At 1010
// that is the cosine of 36 degrees, 0.8090, hence 1.0080902; at 1033 it is 0.9951825. At exactly
// 1000 the term is absent: the cutoff path gives 1 there and not 1.01. Between 900 and 1000 the
// cutoff correction is a hump that vanishes at both ends, 4.8/450 at 920 and 7.5/450 at 950.
INSTANTIATE_TEST_SUITE_P(
    Factors, DepthCorrectionTest,
    testing::Values(
        // Cutoff path: above 1000 the depth reaching here is 1033.
        CorrectionCase{DosePath::kCutoff, 1033, (1 - 22.0 / 450) * 0.9951824632589829},
        CorrectionCase{DosePath::kCutoff, 1000, 1}, CorrectionCase{DosePath::kCutoff, 900, 1},
        CorrectionCase{DosePath::kCutoff, 950, 1.0166666666666666},
        CorrectionCase{DosePath::kCutoff, 920, 1.0106666666666666},
        CorrectionCase{DosePath::kCutoff, 500, 1},
        // SPOTRATE corrects with the place's own depth.
        CorrectionCase{DosePath::kCutoff, 1010, (1 + 1.0 / 450) * 1.0080901699437494},
        // Mid-latitude path.
        CorrectionCase{DosePath::kMidLatitude, 980, 1.036},
        CorrectionCase{DosePath::kMidLatitude, 966, 1.0320176407692307},
        CorrectionCase{DosePath::kMidLatitude, 1000, 1.0296153846153846},
        CorrectionCase{DosePath::kMidLatitude, 1010, 1.0241153846153848 * 1.0080901699437494},
        CorrectionCase{DosePath::kMidLatitude, 1033, 0.9951824632589829},
        CorrectionCase{DosePath::kMidLatitude, 900, 1},
        CorrectionCase{DosePath::kMidLatitude, 300, 1},
        // The depth is rounded ties to even: 1050.5 is 1050, remainder 50, cos(pi).
        CorrectionCase{DosePath::kMidLatitude, 1050.5f, 0.99},
        CorrectionCase{DosePath::kMidLatitude, 1049.5f, 0.99}));

// The cosine term takes pi as 3.1415927 itself, not its nearest single
// (3.14159274): at 1069 g/cm2 the two give 996.318726 and 996.318787.
TEST(DepthCorrection, TheCosineTermTakesPiAsGiven) {
  // The two candidate results are neighbouring singles, so only an exact comparison can tell them
  // apart; the tolerance used for the factors would accept both.
  EXPECT_EQ(dose::DepthCorrection(DosePath::kMidLatitude, 1069, 1000), 996.318726f);
}

// Constant tables: 600 microrem per hour on the cutoff path, 300 on the
// mid-latitude one, exactly, at depths that get no correction.
class SegmentDoseLoopTest : public testing::Test {
 protected:
  // The arguments are A and B of the cutoff cells, then the rate of the cutoff table and that of
  // the geographic table. Different rates on the two paths let a point's rate show which path it
  // took.
  void SetUp() override { testsupport::WriteTables(testsupport::ConstantDoseTables(5, 1, 600, 300)); }
  static dose::DosePoint Point(float lat, float lon, float depth, float minutes) {
    dose::DosePoint p;
    p.latitude = lat;
    p.longitude = lon;
    p.depth = depth;
    p.minutes = minutes;
    return p;
  }
  testsupport::TempWorkDir dir_;
};

// The minutes of a point belong to the segment that ends there, and the first point has no segment
// before it.
TEST_F(SegmentDoseLoopTest, SumsTheTrapezoidsOverTheFlyingTime) {
  // The loop takes its inputs from the engine, so grids, potential and points have to be filled in
  // before the call.
  dose::DoseEngine engine;
  dose::ReadGrids(engine.grids);
  engine.potential = 1000;
  // Latitudes 50, -60 and 80 take the cutoff path and 40, -55 and 45 the mid-latitude one, the
  // last two sitting on the boundaries. Longitudes 359 and 360 exercise the end of the range.
  engine.points = {Point(50, 10, 300, 0),     Point(40, 20, 250, 30), Point(-60, 300, 200, 60),
                   Point(-55, 359, 850, 12),  Point(45, 360, 100, 0), Point(80, 0, 500, 6)};
  dose::EpochTables tables = dose::OpenEpochTables(dose::GeomagneticEpoch::k1980);
  dose::SegmentDoseLoop(engine, tables);
  const float rates[] = {600, 300, 600, 300, 300, 600};
  // A segment's dose is the mean of its two end rates times the hours flown: (600 + 300) / 2 * 30
  // / 60 is 225, 12 minutes at the same mean give 90 and 6 minutes give 45. A segment of 0 minutes
  // adds nothing, and the sum is 810.
  const float segments[] = {0, 225, 450, 90, 0, 45};
  for (std::size_t k = 0; k < engine.points.size(); ++k) {
    EXPECT_EQ(engine.points[k].rate, rates[k]) << k;
    EXPECT_EQ(engine.points[k].segmentDose, segments[k]) << k;
  }
  EXPECT_EQ(engine.totalDose, 810);
  // After the loop this holds the rate of the last point, not of the one before it.
  EXPECT_EQ(engine.previousRate, 600);
  EXPECT_FALSE(tables.geoDose.IsOpen());  // the loop closes the epoch's files
  // The route's own values are not changed by the look-ups.
  EXPECT_EQ(engine.points[4].longitude, 360);
  // The potential is the engine's own input and must survive the run.
  EXPECT_EQ(engine.potential, 1000);
}

// The four points pair the two paths with depths beyond 1000, and the last one falls in the cutoff
// path's hump between 900 and 1000. The correction must use the depth as the look-up changed it,
// while the route keeps its own.
TEST_F(SegmentDoseLoopTest, CorrectsNearTheGroundWithTheDepthTheLookUpLeft) {
  dose::DoseEngine engine;
  dose::ReadGrids(engine.grids);
  engine.potential = 2000;
  engine.points = {Point(60, 10, 1020, 0), Point(10, 20, 1010, 0), Point(-30, 20, 1100, 0),
                   Point(70, 5, 950, 0)};
  dose::EpochTables tables = dose::OpenEpochTables(dose::GeomagneticEpoch::k1995);
  dose::SegmentDoseLoop(engine, tables);
  // 1020 is raised to 1033 inside the cutoff look-up and corrected as 1033.
  EXPECT_NEAR(engine.points[0].rate, 600 * (1 - 22.0 / 450) * 0.9951824632589829, 1e-3);
  // A depth of 1010 on the mid-latitude path is corrected as 1010, not raised to 1033 as the
  // cutoff path does with 1020.
  EXPECT_NEAR(engine.points[1].rate, 300 * 1.0241153846153848 * 1.0080901699437494, 1e-3);
  // 1100 lies beyond the deepest grid value, so this path corrects it as 1033.
  EXPECT_NEAR(engine.points[2].rate, 300 * 0.9951824632589829, 1e-3);
  EXPECT_NEAR(engine.points[3].rate, 600 * 1.0166666666666666, 1e-3);
  // The look-up works on a copy; the raised depth must not be written back into the route.
  EXPECT_EQ(engine.points[0].depth, 1020);
  EXPECT_EQ(engine.totalDose, 0);  // 0 minutes everywhere
}

// Latitude 10 takes the mid-latitude path, whose depth axis ends at 5, so depth 4 is refused
// although the cutoff axis reaches down to 2. The first point is valid, so the error comes from
// the second one, in the middle of the loop.
TEST_F(SegmentDoseLoopTest, ADepthBelowTheGridsIsRefused) {
  dose::DoseEngine engine;
  dose::ReadGrids(engine.grids);
  engine.potential = 100;
  engine.points = {Point(10, 10, 300, 0), Point(10, 20, 4, 10)};
  dose::EpochTables tables = dose::OpenEpochTables(dose::GeomagneticEpoch::k1965);
  EXPECT_THROW(dose::SegmentDoseLoop(engine, tables), platform::BasicError);
}

}  // namespace

namespace {

// The one rate of a point, as SUMDOSE and SPOTRATE take it: only the depth
// the cutoff path's corrections use differs.
TEST_F(SegmentDoseLoopTest, APointsRateIsCorrectedWithTheDepthItIsTold) {
  dose::Grids grids;
  dose::ReadGrids(grids);
  dose::EpochTables tables = dose::OpenEpochTables(dose::GeomagneticEpoch::k1990);
  struct Case {
    float latitude, depth;
    dose::CutoffCorrectionDepth which;
    double factor;   // of the constant table rate
    float depthAfter;
  };
  using D = dose::CutoffCorrectionDepth;
  const Case cases[] = {
      {60, 1010, D::kLeftByLookUp, (1 - 22.0 / 450) * 0.9951824632589829, 1033},
      {60, 1010, D::kOwnDepth, (1 + 1.0 / 450) * 1.0080901699437494, 1010},
      {60, 950, D::kOwnDepth, 1.0166666666666666, 950},
      // The mid-latitude path takes the depth BeltDoseRate left either way.
      {10, 1010, D::kOwnDepth, 1.0241153846153848 * 1.0080901699437494, 1010},
      {10, 1040, D::kOwnDepth, 0.9951824632589829, 1033},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.latitude << " " << c.depth);
    dose::BeltPlace place{c.latitude, 20, c.depth, 1000};
    const float rate = dose::PointDoseRate(tables, grids, place, c.which);
    const double base = c.latitude > 45 ? 600 : 300;
    EXPECT_NEAR(rate, base * c.factor, 1e-3);
    EXPECT_EQ(place.depth, c.depthAfter);
  }
  // BeltDoseRate's changes reach the caller's values.
  dose::BeltPlace place{0, 360, 500, 2000};
  dose::PointDoseRate(tables, grids, place, D::kOwnDepth);
  EXPECT_EQ(place.longitude, 0);
  EXPECT_EQ(place.potential, 1999);
}

}  // namespace
