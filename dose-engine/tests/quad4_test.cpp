// Module QUAD-4: the cutoff-rigidity dose rate.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "dose-engine/quad-4.h"
#include "dose-engine/table-writer.h"
#include "platform/errors.h"
#include "platform/poll.h"
#include "testsupport/dose_tables.h"
#include "testsupport/temp-work-dir.h"

namespace {

using dose::GeomagneticEpoch;

const dose::Grids& G() { return dose::StandardGrids(); }

// The argument order is three abscissas, their three ordinates, then the place where the parabola
// is taken. The places lie on a point, between points and beyond them, because the dose code also
// extends a fit past its last grid value.
TEST(ParabolaFit, PassesThroughItsPointsAndExtendsTheParabola) {
  struct Case {
    float x1, x2, x3, y1, y2, y3, x, y;
  };
  // The points (1,1), (2,4), (3,9) lie on x squared, so the fit at 4 must give 16. The last row is
  // a straight line rising 1 for each unit the depth falls: from 100 at 1000 it reaches 67 at
  // 1033.
  const Case cases[] = {
      {1, 2, 3, 1, 4, 9, 4, 16},
      {1, 2, 3, 1, 4, 9, 2, 4},
      {3, 1, 2, 9, 1, 4, 0, 0},           // order of the points does not matter
      {0, 1, 2, 0, 2, 4, 3, 6},           // a line stays a line
      {40, 39, 38, 7, 7, 7, 39.5f, 7},    // constant values stay exact
      {1000, 900, 800, 100, 200, 300, 1033, 67},
  };
  for (const Case& c : cases) {
    // The tolerance grows with the expected value but keeps a floor of 1e-4, so the row that
    // expects 0 is still checked.
    EXPECT_NEAR(dose::ParabolaFit(c.x1, c.x2, c.x3, c.y1, c.y2, c.y3, c.x), c.y, 1e-4 * (1 + std::fabs(c.y)))
        << c.x;
  }
  // The table above would accept 7.0005 here. Equal ordinates must come back bit for bit, which is
  // what lets the constant-table tests compare rates exactly.
  EXPECT_EQ(dose::ParabolaFit(40, 39, 38, 7, 7, 7, 39.5f), 7.0f);
  // y = 0.0003 x^2 - 0.6 x + 500 through the depths 1000, 900, 800, taken at 1033.
  auto f = [](double x) { return 0.0003 * x * x - 0.6 * x + 500; };
  // The ordinates are 200, 203 and 212, and f(1033) is about 200.327. The points are passed in the
  // falling order of the depth grid.
  EXPECT_NEAR(dose::ParabolaFit(1000, 900, 800, f(1000), f(900), f(800), 1033), f(1033), 2e-3);
}

struct RigidityCase {
  float rigidity;
  int index;
};

// Rigidity falls along the grid: index 1 is 40 GV, 40 is 1 GV and 41 is 0.5 GV. The index found is
// that of the upper end of the interval, so 39.5 gives 1 and 39 itself starts interval 2. The last
// value, 0.5, gives 40 and not 41, which keeps index + 1 on the grid.
TEST(RigidityIndex, FindsTheGridInterval) {
  const RigidityCase cases[] = {{40, 1}, {39.5f, 1}, {39, 2}, {38.5f, 2}, {20, 21}, {2, 39},
                                {1.5f, 39}, {1, 40}, {0.7f, 40}, {0.5f, 40}};
  for (const RigidityCase& c : cases) EXPECT_EQ(dose::RigidityIndex(G(), c.rigidity), c.index) << c.rigidity;
  // A NaN compares false with every grid value, so a search by comparison alone would find no
  // interval for it.
  EXPECT_THROW(dose::RigidityIndex(G(), std::nanf("")), platform::BasicError);
}

// The depth is passed by reference, and after is what the call must leave in it.
struct DepthCase {
  float depth;
  int index;
  float after;
};

TEST(DepthIndex, FindsTheGridIntervalAndRaisesDepthsAbove1000) {
  // Depth indices count from 0, which is 1033; 1 is 1000 and 2 is 900. Here an exact grid value
  // closes its interval instead of opening it: 900 still gives 1 and 899 gives 2, the reverse of
  // the rule for rigidities. Depths above 1000 become 1033 and share index 1 with 1000 itself.
  const DepthCase cases[] = {{1033, 1, 1033}, {1100, 1, 1033}, {1020, 1, 1033}, {1000.5f, 1, 1033},
                             {1000, 1, 1000}, {950, 1, 950},   {900, 1, 900},   {899, 2, 899},
                             {800, 2, 800},   {100, 9, 100},   {75, 10, 75},    {10, 13, 10},
                             {5, 14, 5},      {4.9f, 15, 4.9f}, {2, 15, 2}};
  for (const DepthCase& c : cases) {
    float depth = c.depth;
    EXPECT_EQ(dose::DepthIndex(G(), depth), c.index) << c.depth;
    EXPECT_EQ(depth, c.after) << c.depth;
  }
  // The grid ends at depth 2, which is accepted above. Anything smaller must be refused with an
  // error that says the depth is below the grid, not extrapolated.
  for (float below : {1.99f, 0.0f, -5.0f}) {
    float depth = below;
    try {
      dose::DepthIndex(G(), depth);
      ADD_FAILURE() << "depth " << below << " found a grid interval";
    } catch (const platform::BasicError& e) {
      EXPECT_EQ(e.number(), platform::kIllegalFunctionCall);
      EXPECT_NE(e.detail().find("below"), std::string::npos);
    }
  }
}

// Record-number tables: each value is its record number, so a value shows
// which records were read.
class CutoffDoseValueTest : public testsupport::EpochTablesSuite<CutoffDoseValueTest> {
 public:
  static auto Rule() { return testsupport::RecordNumberDoseTables(); }
  static constexpr GeomagneticEpoch kEpoch = GeomagneticEpoch::k1980;
};

TEST_F(CutoffDoseValueTest, ReadsTheBlockOfThePotentialOrInterpolatesByItsWholeMegavolts) {
  struct Case {
    float potential;
    int reads;
    double value;  // at depth index 2, rigidity index 3
  };
  // A block holds 17 depths of 41 rigidities, 697 records, so depth index 2 and rigidity index 3
  // are record 85 of their block.
  const long base = 2 * 41 + 3;
  // A multiple of 200 needs one read; any other potential reads the blocks on both sides. For 764
  // these are blocks 3 and 4, and 2176 + 697 * 0.82 gives 2747.54. The blocks are chosen by the
  // unrounded potential and the fraction by the rounded one, so 799.6 reads two blocks and returns
  // the value of block 3.
  const Case cases[] = {
      {800, 1, 4 * 697 + base},
      {0, 1, base},
      {2000, 1, 10 * 697 + base},
      {764, 2, 3 * 697 + base + 697 * 0.82},  // fraction 164/200
      {799.6f, 2, 3 * 697 + base},             // 800 for the fraction: 0
      {1999.6f, 2, 9 * 697 + base},
      {100.5f, 2, base + 697 * 100.0 / 200},   // 100.5 rounds to the even 100
      {101.5f, 2, base + 697 * 102.0 / 200},
  };
  for (const Case& c : cases) {
    // Declared inside the loop, so that each case counts only its own reads.
    testsupport::TableReadCounter counter;
    EXPECT_NEAR(dose::CutoffDoseValue(*tables_, 2, 3, c.potential), c.value, 1e-3) << c.potential;
    EXPECT_EQ(counter.reads(), c.reads) << c.potential;
  }
  // The range is closed: 0 and 2000 were accepted above, while half a megavolt beyond either end
  // is refused.
  for (float outside : {-0.5f, 2000.5f, 2400.0f}) {
    EXPECT_THROW(dose::CutoffDoseValue(*tables_, 2, 3, outside), platform::BasicError) << outside;
  }
}

// Smooth tables: quadratic in depth and rigidity and linear in potential, so
// the overlapping parabolas reproduce the formula.
class QuadDoseRateTest : public testsupport::EpochTablesSuite<QuadDoseRateTest> {
 public:
  static auto Rule() { return testsupport::SmoothDoseTables(); }
  static constexpr GeomagneticEpoch kEpoch = GeomagneticEpoch::k1990;
};

// Rigidity and depth are both in-out arguments of the look-up, so the case also states what they
// must hold after the call.
struct QuadCase {
  const char* fit;
  float rigidity;
  float depth;
  float potential;
  int reads;
  float rigidityAfter;
  float depthAfter;
};

TEST_F(QuadDoseRateTest, EachFitReproducesTheSmoothTable) {
  // The read count tells which fit was taken: 9 when both axes are at an edge, 18 when one is, 24
  // when neither is. A potential between two blocks doubles it, as does a rigidity below 1.048 GV,
  // where the rate is worked out at 0.5 GV as well. So 0.7 GV at depth 3 takes 2 * 9 reads, while
  // 1.048 GV itself stays at 24.
  const QuadCase cases[] = {
      {"no edge", 10, 500, 800, 24, 10, 500},
      {"no edge, potential between blocks", 20.3f, 55, 764, 48, 20.3f, 55},
      {"depth edge at 1000", 10, 1000, 800, 18, 10, 1000},
      {"depth edge, raised to 1033", 5, 1020, 1200, 18, 5, 1033},
      {"depth edge at the bottom", 1.5f, 3, 1000, 18, 1.5f, 3},
      {"rigidity edge at the top", 39.5f, 500, 800, 18, 39.5f, 500},
      {"rigidity clamped to 40", 45, 300, 400, 18, 40, 300},
      {"both edges, top and 1000", 39.5f, 950, 600, 9, 39.5f, 950},
      {"both edges, top and bottom", 39.8f, 4, 2000, 9, 39.8f, 4},
      {"both edges, 0.5 GV and 1033, low rigidity", 0.2f, 1100, 0, 18, 0.5f, 1033},
      {"both edges, low rigidity and bottom", 0.7f, 3, 400, 18, 0.7f, 3},
      {"rigidity edge, low rigidity evaluated twice", 1.0f, 500, 800, 36, 1.0f, 500},
      {"no edge, just above the low-rigidity limit", 1.048f, 500, 800, 24, 1.048f, 500},
  };
  for (const QuadCase& c : cases) {
    float rigidity = c.rigidity;
    float depth = c.depth;
    testsupport::TableReadCounter counter;
    const float rate = dose::QuadDoseRate(*tables_, G(), rigidity, depth, c.potential);
    EXPECT_EQ(counter.reads(), c.reads) << c.fit;
    EXPECT_EQ(rigidity, c.rigidityAfter) << c.fit;
    EXPECT_EQ(depth, c.depthAfter) << c.fit;
    // The table falls with rigidity, so below 1.048 GV the rate at the
    // rigidity is the smaller one.
    const long double expected = testsupport::SmoothRule::CutoffDose(c.potential, depth, rigidity);
    // The expected value was computed from the rigidity and depth the call left behind, so depth
    // 1020 is compared with the formula at 1033 and 45 GV with the formula at 40.
    EXPECT_NEAR(rate, expected, 0.02) << c.fit;
  }
}

// A table that rises with rigidity: below 1.048 GV the rate at 0.5 GV is the smaller.
TEST(QuadDoseRate, TakesTheRateAtHalfAGigavoltWhenSmallerBelow1048) {
  // The scratch directory must exist before the tables are written, since they go to the current
  // directory by their plain names.
  testsupport::TempWorkDir dir;
  dose::DoseTableModel model = testsupport::ConstantDoseTables(0, 0, 0, 0);
  // The rate is 105 at 0.5 GV and 110 at 1 GV, so a rigidity of 1 GV must report 105. At 1.048 GV
  // the limit no longer applies and the table's own 110.48 comes back.
  model.cutoffDose = [](float, float, float r) { return 100 + 10 * r; };
  testsupport::WriteTables(model);
  dose::EpochTables tables = dose::OpenEpochTables(GeomagneticEpoch::k1965);
  struct Case {
    float rigidity;
    float rate;
  };
  for (const Case& c : {Case{1.0f, 105}, Case{1.047f, 105}, Case{0.5f, 105}, Case{1.048f, 110.48f},
                        Case{2, 120}}) {
    float rigidity = c.rigidity;
    float depth = 300;
    EXPECT_NEAR(dose::QuadDoseRate(tables, G(), rigidity, depth, 200), c.rate, 1e-3) << c.rigidity;
    // The second evaluation at 0.5 GV must not leak into the caller's rigidity; only clamping to
    // the grid may change it.
    EXPECT_EQ(rigidity, c.rigidity);
  }
}

TEST_F(QuadDoseRateTest, RefusesWhatLiesOutsideTheTable) {
  float rigidity = 10;
  float depth = 1.5f;
  EXPECT_THROW(dose::QuadDoseRate(*tables_, G(), rigidity, depth, 800), platform::BasicError);
  // The depth is made valid again, so that the next two refusals can come only from the potential.
  depth = 500;
  EXPECT_THROW(dose::QuadDoseRate(*tables_, G(), rigidity, depth, 2001), platform::BasicError);
  EXPECT_THROW(dose::QuadDoseRate(*tables_, G(), rigidity, depth, -1), platform::BasicError);
}

}  // namespace
