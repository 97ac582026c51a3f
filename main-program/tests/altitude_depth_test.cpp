// Altitude to depth: loading FT-GM.DAT, the exact-match search and the
// natural cubic spline, against a spline computed here by another method.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "main-program/altitude-depth.h"
#include "platform/console.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "route-reference.h"
#include "testsupport/temp-work-dir.h"

namespace mainprog {
namespace {

using Knots = std::vector<std::pair<double, double>>;

// Deliberately not in altitude order.
const Knots kKnots = {{10, 696.8}, {0, 1033},  {40, 190.0}, {20, 465.6},
                      {30, 301.6}, {60, 73.0}, {50, 118.0}};

// Puts a heading line first, then the pairs in the order given, so an unsorted list stays unsorted
// in the file. The narrowing to float makes the text stand for the same single-precision values
// the tests compare with, such as 696.8f.
std::string TableFile(const Knots& knots) {
  std::string text = "ALTITUDE KFT, DEPTH G/CM2\r\n";
  for (const auto& [altitude, depth] : knots) {
    text += platform::NumberText(static_cast<float>(altitude)) + "," +
            platform::NumberText(static_cast<float>(depth)) + "\r\n";
  }
  return text;
}

// Relative agreement of a single-precision spline with the double one.
void ExpectNearReference(float depth, double expected, const std::string& what) {
  // The relative part allows about 0.002 at a depth of 1033. The fixed part keeps the tolerance
  // from shrinking to nothing where the expected depth is near zero.
  EXPECT_NEAR(depth, expected, 2e-6 * std::fabs(expected) + 1e-4) << what;
}

class AltitudeDepth : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so a table written by one test is not there for
  // the next. MissingTableIsFileNotFound depends on this.
  testsupport::TempWorkDir dir_;
};

TEST_F(AltitudeDepth, LoadingSortsThePairsAndKeepsEachDepthWithItsAltitude) {
  testsupport::WriteFileBytes("FT-GM.DAT", TableFile(kKnots));
  const AltitudeDepthTable table = ReadAltitudeDepthTable();
  EXPECT_EQ(table.ft, (std::vector<float>{0, 10, 20, 30, 40, 50, 60}));
  EXPECT_EQ(table.gm, (std::vector<float>{1033, 696.8f, 465.6f, 301.6f, 190.0f, 118.0f, 73.0f}));
  // TopIndex is the last valid index, not the count: seven pairs give 6.
  EXPECT_EQ(table.TopIndex(), 6);
}

TEST_F(AltitudeDepth, BlankLinesAreSkippedAndLineEndsOfAnyFormRead) {
  // The name is written in lower case and read in upper case, so the lookup must ignore case. The
  // data mixes bare and CR LF line ends, blanks around numbers, a line of blanks only and a
  // closing 0x1A byte, none of which may produce a pair.
  testsupport::WriteFileBytes("ft-gm.dat",
                              "heading\n\n 0 , 1033\r\n   \r\n20,465.6\n10,696.8\r\n\r\n\n\x1A");
  const AltitudeDepthTable table = ReadAltitudeDepthTable("FT-GM.DAT");
  EXPECT_EQ(table.ft, (std::vector<float>{0, 10, 20}));
  EXPECT_EQ(table.gm, (std::vector<float>{1033, 696.8f, 465.6f}));
}

struct RefusedTable {
  std::string name;
  std::string bytes;
  int error;
  std::string reason;  // part of the detail
};

// GoogleTest finds this by its name and uses it to print the parameter, so failure output shows
// the case name.
void PrintTo(const RefusedTable& c, std::ostream* os) { *os << c.name; }

// The first base supplies the work directory, the second GetParam.
class RefusedTables : public AltitudeDepth, public ::testing::WithParamInterface<RefusedTable> {};

TEST_P(RefusedTables, AreRefusedWithTheirReason) {
  const RefusedTable& c = GetParam();
  testsupport::WriteFileBytes("FT-GM.DAT", c.bytes);
  try {
    ReadAltitudeDepthTable();
    // Reached only if the table was accepted. FAIL returns from the test and does not throw, so
    // the handler below sees only errors from the loader.
    FAIL() << "table accepted";
  } catch (const platform::BasicError& error) {
    EXPECT_EQ(error.number(), c.error);
    EXPECT_NE(error.detail().find(c.reason), std::string::npos) << error.detail();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, RefusedTables,
    ::testing::Values(
        RefusedTable{"heading_only", "heading\r\n", platform::kInputPastEndOfFile, "at least two"},
        RefusedTable{"empty", "", platform::kInputPastEndOfFile, "at least two"},
        RefusedTable{"one_pair", "heading\r\n0,1033\r\n\r\n", platform::kInputPastEndOfFile,
                     "found 1"},
        RefusedTable{"repeated_altitude", "h\r\n0,1033\r\n20,465.6\r\n10,700\r\n20,470\r\n",
                     platform::kDivisionByZero, "altitude 20 is given twice"},
        RefusedTable{"line_without_depth", "h\r\n0,1033\r\n20\r\n30,301.6\r\n",
                     platform::kInputPastEndOfFile, "line 3"},
        RefusedTable{"value_out_of_range", "h\r\n0,1033\r\n20,1E+40\r\n", platform::kOverflow,
                     "line 3"}),
    [](const ::testing::TestParamInfo<RefusedTable>& info) { return info.param.name; });

TEST_F(AltitudeDepth, MissingTableIsFileNotFound) {
  try {
    ReadAltitudeDepthTable();
    FAIL() << "no error";
  } catch (const platform::BasicError& error) {
    EXPECT_EQ(error.number(), platform::kFileNotFound);
  }
}

TEST_F(AltitudeDepth, LoadTablesClearsTheScreenAndKeepsTheTable) {
  testsupport::WriteFileBytes("FT-GM.DAT", TableFile(kKnots));
  platform::Locate(5, 5);
  platform::Print("left over");
  LoadTables();
  // The text was put on row 5, so a row of 80 blanks shows that the screen was cleared.
  EXPECT_EQ(platform::RowText(5), std::string(80, ' '));
  EXPECT_EQ(LoadedAltitudeDepthTable().TopIndex(), 6);
  float depth = 0;
  SplineAltToDepth(LoadedAltitudeDepthTable(), depth, 20.0f);
  // Exact equality is right here because 20 is an interior knot.
  EXPECT_EQ(depth, 465.6f);
}

TEST_F(AltitudeDepth, LoadTablesCanLeaveTheScreenAsItIs) {
  testsupport::WriteFileBytes("FT-GM.DAT", TableFile(kKnots));
  platform::Locate(5, 5);
  platform::Print("left over");
  LoadTables(/*clearScreen=*/false);
  EXPECT_EQ(platform::TextAt(5, 5, 9), "left over");
  EXPECT_EQ(LoadedAltitudeDepthTable().TopIndex(), 6);
}

TEST_F(AltitudeDepth, LoadTablesShowsWhyATableIsRefused) {
  testsupport::WriteFileBytes("FT-GM.DAT", "h\r\n0,1033\r\n0,1000\r\n");
  // The refusal is both shown on the screen and thrown on to the caller.
  EXPECT_THROW(LoadTables(), platform::BasicError);
  EXPECT_NE(platform::RowText(1).find("is given twice"), std::string::npos) << platform::RowText(1);
}

class Spline : public ::testing::Test {
 protected:
  void SetUp() override {
    // The directory lives only during SetUp. The tests then work on the table held in memory, with
    // no file behind it.
    testsupport::TempWorkDir dir;
    testsupport::WriteFileBytes("FT-GM.DAT", TableFile(kKnots));
    table_ = ReadAltitudeDepthTable();
  }
  AltitudeDepthTable table_;
};

TEST_F(Spline, InteriorKnotsGiveTheirTableDepthExactly) {
  // The first and last knots are left out because they are compared with a tolerance in the next
  // test. The starting depth of -1 is in no table row, so a call that leaves depth unset fails.
  for (int i = 1; i < table_.TopIndex(); ++i) {
    float depth = -1;
    SplineAltToDepth(table_, depth, table_.ft[i]);
    EXPECT_EQ(depth, table_.gm[i]) << "altitude " << table_.ft[i];
  }
}

TEST_F(Spline, EndKnotsGiveTheirTableDepth) {
  for (int i : {0, table_.TopIndex()}) {
    float depth = -1;
    SplineAltToDepth(table_, depth, table_.ft[i]);
    ExpectNearReference(depth, table_.gm[i], "altitude " + std::to_string(table_.ft[i]));
  }
}

TEST_F(Spline, BetweenAndBeyondTheKnotsFollowsTheNaturalCubic) {
  // The last four values lie outside the knots, which run from 0 to 60. There the result must
  // follow the reference curve beyond its ends and not stop at the end depth.
  const float altitudes[] = {0.0001f, 2.5f,  5.f,   15.f,   25.f, 33.3f,  45.f,
                             55.f,    59.9f, -1.2f, -0.03f, 65.f, 87.298f};
  for (float altitude : altitudes) {
    float depth = 0;
    SplineAltToDepth(table_, depth, altitude);
    ExpectNearReference(depth, routeref::NaturalSpline(kKnots, altitude),
                        "altitude " + std::to_string(altitude));
  }
}

TEST_F(Spline, TopIndexLimitsTheTableUsed) {
  // SPOTRATE passes its own top index: only FT(0..3) take part.
  Knots used;
  // A top index of 3 means four knots, 0 to 30.
  for (int i = 0; i <= 3; ++i) used.emplace_back(table_.ft[i], table_.gm[i]);
  // 45 lies beyond the last knot used, so it must be extrapolated even though the full table has
  // knots at 40 and 50.
  for (float altitude : {5.f, 25.f, 29.f, 45.f}) {
    float depth = 0;
    SplineAltToDepth(table_.ft, table_.gm, depth, altitude, 3);
    ExpectNearReference(depth, routeref::NaturalSpline(used, altitude),
                        "altitude " + std::to_string(altitude));
  }
}

// The slope is -1000 / 50 = -20 per unit, so 12.5 gives 1000 - 250 = 750. Outside the points the
// line simply goes on: 60 gives -200, with no limit at zero.
TEST_F(Spline, TwoPointsGiveAStraightLine) {
  const std::vector<float> ft{0, 50};
  const std::vector<float> gm{1000, 0};
  for (auto [altitude, expected] : std::vector<std::pair<float, float>>{{12.5f, 750.f},
                                                                        {25.f, 500.f},
                                                                        {0.f, 1000.f},
                                                                        {50.f, 0.f},
                                                                        {60.f, -200.f},
                                                                        {-5.f, 1100.f}}) {
    float depth = 0;
    SplineAltToDepth(ft, gm, depth, altitude, 1);
    EXPECT_FLOAT_EQ(depth, expected) << "altitude " << altitude;
  }
}

TEST_F(Spline, TopIndexBeyondTheArraysIsRefused) {
  float depth = 0;
  // The arrays hold indices 0 to 6, so 7 is the first one outside them.
  EXPECT_THROW(SplineAltToDepth(table_.ft, table_.gm, depth, 5.f, 7), platform::BasicError);
}

struct Search {
  float x;
  int n;
  // The index is passed by the caller and changed only on a hit; after a miss it must still have
  // this value.
  int indexBefore;
  float status;
  int indexAfter;
};

TEST(FindInTable, HitsOnlyWhereTheValueWasFound) {
  // Each value equals its own index, so on a hit the resulting index is the same number as x.
  const std::vector<float> table{0, 1, 2, 3, 4, 5, 6, 7, 8};
  // A status of 1 is a hit and -1 a miss. With n 1 the value at index 1 is found, while with n 2
  // the value at index 2 is not. An n of 40 is taken as 8, the last index here.
  const Search cases[] = {{1, 8, 0, 1, 1},
                          {4, 8, 0, 1, 4},
                          {7, 8, 0, 1, 7},
                          {3, 8, -9, 1, 3},
                          // Index 0 and index n are never hits.
                          {0, 8, 5, -1, 5},
                          {8, 8, 5, -1, 5},
                          // A miss stays a miss when the caller's index is where the search
                          // ends (2.5 ends its probes at 2).
                          {2.5f, 8, 2, -1, 2},
                          {2.5f, 5, 2, -1, 2},
                          {9, 8, 7, -1, 7},
                          {1, 1, 0, 1, 1},
                          {1, 2, 0, 1, 1},
                          {2, 2, 0, -1, 0},
                          // n beyond the table is its last index.
                          {7, 40, 0, 1, 7}};
  for (const Search& c : cases) {
    int index = c.indexBefore;
    // Zero is neither outcome, so a search that leaves the status unset fails the check.
    float status = 0;
    FindInTable(table, c.x, c.n, index, status);
    EXPECT_EQ(status, c.status) << "x " << c.x << " n " << c.n;
    EXPECT_EQ(index, c.indexAfter) << "x " << c.x << " n " << c.n;
  }
}

}  // namespace
}  // namespace mainprog
