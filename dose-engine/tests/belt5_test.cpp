// Module BELT-5: the mid-latitude dose rate.
#include <gtest/gtest.h>

#include <memory>

#include "dose-engine/belt-5.h"
#include "dose-engine/table-writer.h"
#include "platform/errors.h"
#include "platform/poll.h"
#include "testsupport/dose_tables.h"
#include "testsupport/temp-work-dir.h"

namespace {

using dose::BeltPlace;
using dose::GeomagneticEpoch;

const dose::Grids& G() { return dose::StandardGrids(); }

// The points may come in falling order, as latitudes do, and x may lie outside them, so the check
// covers extrapolation as well as both end points.
TEST(LinearInterp, IsLinearThroughBothPoints) {
  struct Case {
    float x1, x2, y1, y2, x, y;
  };
  // The expected value is y1 + (x - x1) * (y2 - y1) / (x2 - x1). For x = 1999 between 600 and 800
  // that is 190 + 1399 * 10 / 200 = 259.95, far beyond the second point.
  for (const Case& c : {Case{0, 10, 0, 100, 2.5f, 25}, Case{45, 40, 7, 9, 45, 7}, Case{45, 40, 7, 9, 40, 9},
                        Case{600, 800, 190, 200, 1999, 259.95f}, Case{-55, 0, 3, 3, -55, 3}}) {
    EXPECT_NEAR(dose::LinearInterp(c.x1, c.x2, c.y1, c.y2, c.x), c.y, 1e-4) << c.x;
  }
}

struct CellCase {
  float latitude, longitude, depth;
  int row, column, level;
  float longitudeAfter, depthAfter;
};

TEST(BeltFindCell, FindsTheCellAndLevel) {
  // Rows count from 1 at latitude 45 southward in steps of 5, columns from 1 at longitude 0
  // eastward in steps of 15, and levels from 0 at depth 1033 upward. So 12.3 gives (45 - 12.3) / 5
  // = 6.54, row 7, and 100.7 / 15 = 6.71, column 7. A value on a grid line belongs to the cell
  // that starts there.
  const CellCase cases[] = {
      {45, 0, 500, 1, 1, 5, 0, 500},
      {44.9f, 14.9f, 900, 1, 1, 1, 14.9f, 900},         // 900 >= 900 > 800
      {40, 15, 1100, 2, 2, 0, 15, 1033},                // 40 lies between 40 and 35
      {-50, 345, 100, 20, 24, 12, 345, 100},
      {-55, 359.9f, 75, 21, 24, 13, 359.9f, 75},
      {0, 360, 6, 10, 1, 15, 0, 6},                     // 360 is changed to 0
      {-54.9f, 180, 1033, 20, 13, 0, 180, 1033},
      {12.3f, 100.7f, 350, 7, 7, 7, 100.7f, 350},
  };
  for (const CellCase& c : cases) {
    // BeltFindCell takes the place by reference and may rewrite its longitude and depth, so each
    // case needs a copy of its own that can be inspected afterwards.
    BeltPlace place{c.latitude, c.longitude, c.depth, 600};
    const dose::BeltCell cell = dose::BeltFindCell(G(), place);
    EXPECT_EQ(cell.row, c.row) << c.latitude;
    EXPECT_EQ(cell.column, c.column) << c.longitude;
    EXPECT_EQ(cell.level, c.level) << c.depth;
    EXPECT_EQ(place.longitude, c.longitudeAfter);
    EXPECT_EQ(place.depth, c.depthAfter);
    EXPECT_EQ(place.latitude, c.latitude);
    EXPECT_EQ(place.potential, 600);
  }
}

TEST(BeltFindCell, RefusesAPlaceOutsideTheGrid) {
  struct Case {
    float latitude, longitude, depth;
    const char* what;
  };
  // The latitudes and longitudes lie 0.1 past the last accepted values. Depth 5 is refused
  // although it is the grid's end, while at the other end a depth such as 1100 is cut to 1033 and
  // not refused.
  for (const Case& c : {Case{45.1f, 0, 500, "latitude"}, Case{-55.1f, 0, 500, "latitude"},
                        Case{0, -0.1f, 500, "longitude"}, Case{0, 360.1f, 500, "longitude"},
                        Case{0, 0, 5, "depth"}, Case{0, 0, 0, "depth"}}) {
    BeltPlace place{c.latitude, c.longitude, c.depth, 600};
    try {
      dose::BeltFindCell(G(), place);
      ADD_FAILURE() << c.what << " accepted";
    } catch (const platform::BasicError& e) {
      EXPECT_EQ(e.number(), platform::kIllegalFunctionCall);
      EXPECT_NE(e.detail().find(c.what), std::string::npos) << e.detail();
    }
  }
}

// Each geographic dose equals its own record number, so a returned value shows which record was
// read, and a wrong offset shows up as a wrong number.
class BeltRecordsTest : public testsupport::EpochTablesSuite<BeltRecordsTest> {
 public:
  static auto Rule() { return testsupport::RecordNumberDoseTables(); }
  static constexpr GeomagneticEpoch kEpoch = GeomagneticEpoch::k1995;
};

TEST_F(BeltRecordsTest, CornersAreTheCellsFourRecords) {
  struct Case {
    float latitude;
    int row, column, level;
    float potential;
    std::array<float, 4> records;
    int reads;
  };
  // The north-west record is block * 8925 + level * 525 + (row - 1) * 25 + column, with one block
  // per 200 MV. For 600 MV, level 6, row 2, column 3 that is 26775 + 3150 + 25 + 3 = 29953; the
  // next column adds 1 and the next row 25. A potential of 799 still belongs to block 3.
  const Case cases[] = {
      {45, 1, 1, 0, 0, {1, 2, 26, 27}, 4},
      {38, 2, 3, 6, 600, {29953, 29954, 29978, 29979}, 4},
      {20, 6, 3, 6, 799, {29953 + 100, 29954 + 100, 29978 + 100, 29979 + 100}, 4},
      // The southern edge: no row south of row 21, even at the file's last record.
      {-55, 21, 24, 16, 2000, {98174, 98175, 98174, 98175}, 2},
      {-55, 21, 1, 0, 0, {501, 502, 501, 502}, 2},
  };
  for (const Case& c : cases) {
    BeltPlace place{c.latitude, 0, 500, c.potential};
    testsupport::TableReadCounter counter;
    EXPECT_EQ(dose::BeltCorners(*tables_, place, c.row, c.column, c.level, c.potential), c.records)
        << c.row << " " << c.column;
    EXPECT_EQ(counter.reads(), c.reads);
  }
}

TEST_F(BeltRecordsTest, AGridPotentialAndGridDepthGiveTheLevelValueWithoutFitting) {
  BeltPlace place{45, 0, 400, 600};
  testsupport::TableReadCounter counter;
  // Block 3, level 6, row 1, column 1, at the cell's north-west corner.
  EXPECT_EQ(dose::BeltDoseRate(*tables_, G(), place), 3 * 8925 + 6 * 525 + 1);
  // This is half of the 32 reads that an inner level costs at a potential between two grid values.
  EXPECT_EQ(counter.reads(), 16);
}

TEST_F(BeltRecordsTest, ReadsThreeOrFourLevelsAtTwoPotentials) {
  struct Case {
    const char* what;
    BeltPlace place;
    int reads;
  };
  // The count is corners * levels * potentials: 4 * 3 * 2 = 24 where a neighbouring level is not
  // used, 4 * 4 * 2 = 32 elsewhere. Row 21 has two corners instead of four, hence 2 * 4 * 2 = 16.
  const Case cases[] = {
      {"level 0, three levels", {10, 20, 1033, 700}, 24},
      {"level 13, three levels", {10, 20, 75, 700}, 24},
      {"level 15, three levels", {10, 20, 6, 700}, 24},
      {"level 1, four levels", {10, 20, 900, 700}, 32},
      {"level 12, four levels", {10, 20, 100, 700}, 32},
      {"row 21 reads no southern corner", {-55, 20, 450, 700}, 16},
  };
  for (const Case& c : cases) {
    BeltPlace place = c.place;
    testsupport::TableReadCounter counter;
    dose::BeltDoseRate(*tables_, G(), place);
    EXPECT_EQ(counter.reads(), c.reads) << c.what;
  }
}

TEST_F(BeltRecordsTest, Level0AtSeaLevelGivesTheLevelValue) {
  BeltPlace place{45, 0, 1033, 600};
  // The expected value is 26776, where neighbouring singles lie about 0.002 apart, so 0.05 allows
  // for rounding in the calculation but not for a wrong record, which would differ by at least 1.
  EXPECT_NEAR(dose::BeltDoseRate(*tables_, G(), place), 3 * 8925 + 1, 0.05);
  BeltPlace deeper{45, 0, 1100, 600};
  EXPECT_NEAR(dose::BeltDoseRate(*tables_, G(), deeper), 3 * 8925 + 1, 0.05);
  EXPECT_EQ(deeper.depth, 1033);  // the caller's depth is changed
}

TEST_F(BeltRecordsTest, RefusesAPotentialOutsideTheTable) {
  for (float potential : {-1.0f, 2000.5f, 2200.0f}) {
    BeltPlace place{10, 20, 500, potential};
    EXPECT_THROW(dose::BeltDoseRate(*tables_, G(), place), platform::BasicError) << potential;
  }
}

TEST(BeltDoseRate, Potential2000IsTakenAs1999) {
  testsupport::TempWorkDir dir;
  dose::DoseTableModel model = testsupport::ConstantDoseTables(0, 0, 0, 0);
  // The dose depends on potential alone, so place and depth cannot influence the result and the
  // three depths must agree.
  model.geoDose = [](GeomagneticEpoch, float p, float, float, float) { return 100 + p / 20; };
  testsupport::WriteTables(model);
  dose::EpochTables tables = dose::OpenEpochTables(GeomagneticEpoch::k1980);
  for (float depth : {1033.0f, 450.0f, 30.0f}) {
    BeltPlace place{10, 20, depth, 2000};
    const float rlo = 190, rhi = 200;  // at 1800 and 2000 MV
    // The fraction is (1999 - 1800) / 200 = 0.995, which gives 190 + 9.95 = 199.95 and not the
    // table's 200 at 2000 MV.
    EXPECT_NEAR(dose::BeltDoseRate(tables, G(), place), rlo - 0.995 * (rlo - rhi), 1e-3) << depth;
    EXPECT_EQ(place.potential, 1999);
  }
}

class BeltSmoothTest : public testsupport::EpochTablesSuite<BeltSmoothTest> {
 public:
  static auto Rule() { return testsupport::SmoothDoseTables(); }
  // The expected values in the test below name this epoch again, so the two must be changed
  // together.
  static constexpr GeomagneticEpoch kEpoch = GeomagneticEpoch::k1990;
};

TEST_F(BeltSmoothTest, ReproducesATableLinearInPlaceAndPotentialAndQuadraticInDepth) {
  const BeltPlace cases[] = {
      {45, 0, 500, 800},       {12.3f, 100.7f, 237, 764}, {-55, 200, 80, 2000},
      {-54.9f, 359.9f, 1033, 0}, {0, 360, 6, 400},        {30, 7.5f, 900, 1000},
      {-20, 181, 1100, 1300},  {44.99f, 344.9f, 41, 150},
  };
  for (const BeltPlace& c : cases) {
    BeltPlace place = c;
    const float rate = dose::BeltDoseRate(*tables_, G(), place);
    // The expected dose is taken from the place as the call left it, so this must come after
    // BeltDoseRate: by then depth 1100 has become 1033 and potential 2000 has become 1999. Using
    // the untouched case would compare two different places.
    const long double expected = testsupport::SmoothRule::GeoDose(GeomagneticEpoch::k1990, place.potential,
                                                                  place.depth, place.latitude, place.longitude);
    EXPECT_NEAR(rate, expected, 0.02) << c.latitude << " " << c.longitude << " " << c.depth;
  }
}

}  // namespace
