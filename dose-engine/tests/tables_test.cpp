// The dose table files, the grids, the epoch files and the cutoff rigidity of a place.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <ostream>

#include "dose-engine/dose-tables.h"
#include "dose-engine/table-writer.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "testsupport/dose_tables.h"
#include "testsupport/temp-work-dir.h"

namespace {

using dose::GeomagneticEpoch;

// The rigidity and potential axes count from 1 and the two depth axes from 0, so code that indexes
// them must keep each base. Rigidity falls from 40 at index 1 to 1 at index 40, and index 41 ends
// the axis with 0.5 instead of 0.
TEST(Grids, HoldTheConstantAxes) {
  dose::Grids g;
  dose::ReadGrids(g);
  EXPECT_EQ(g.rigidityCount, 41);
  EXPECT_EQ(g.rigidity[1], 40);
  EXPECT_EQ(g.rigidity[2], 39);
  EXPECT_EQ(g.rigidity[39], 2);
  EXPECT_EQ(g.rigidity[40], 1);
  EXPECT_EQ(g.rigidity[41], 0.5f);
  const float dose[17] = {1033, 1000, 900, 800, 700, 600, 500, 400, 300, 200, 100, 75, 50, 20, 10, 5, 2};
  const float belt[17] = {1033, 900, 800, 700, 600, 500, 400, 350, 300, 250, 200, 150, 100, 75, 50, 20, 5};
  // The two depth axes have 17 entries each but differ, so an index found in one must not be used
  // in the other: index 2 is 900 in doseDepth and 800 in beltDepth.
  for (int i = 0; i <= 16; ++i) {
    EXPECT_EQ(g.doseDepth[i], dose[i]) << i;
    EXPECT_EQ(g.beltDepth[i], belt[i]) << i;
  }
  // Index 1 is potential 0 and index 11 is 2000, in steps of 200.
  for (int i = 1; i <= 11; ++i) EXPECT_EQ(g.potential[i], 200.0f * (i - 1)) << i;
}

// Each record number is split into its axes and put together again by the layout formula. Going
// through every record catches a split that slips only where a row, level or block ends.
TEST(RecordLayouts, AxesAreTheInverseOfTheRecordFormulas) {
  for (long r = 1; r <= dose::kCutoffGridRecords; ++r) {
    const auto a = dose::CutoffGridAxesOf(r);
    // Rows run north to south from 89 and columns count from 1. Record 361 is row 88, column 1:
    // (89 - 88) * 360 + 1.
    ASSERT_EQ((89 - a.latitudeRow) * 360 + a.column, r);
    ASSERT_EQ(dose::CutoffRecordNumber(static_cast<float>(a.latitudeRow), static_cast<float>(a.longitude)), r);
  }
  for (long r = 1; r <= dose::kCutoffDoseRecords; ++r) {
    const auto a = dose::CutoffDoseAxesOf(r);
    // A block holds 17 depths of 41 rigidities, 697 records. The rigidity index counts from 1, so
    // record 697 is still block 0, with depth index 16 and rigidity index 41: 656 + 41.
    ASSERT_EQ(a.block * 697 + a.depthIndex * 41 + a.rigidityIndex, r);
    // The sum alone would also accept record 698 as block 0, depth index 17, rigidity index 1. The
    // bound forces it into block 1.
    ASSERT_LE(a.depthIndex, 16);
  }
  for (long r = 1; r <= dose::kGeoDoseRecords; ++r) {
    const auto a = dose::GeoDoseAxesOf(r);
    // A level holds 21 latitude rows of 25 longitudes, 525 records, and a block 17 levels, 8925
    // records. Block and level count from 0, row and column from 1, so the last record is 10 *
    // 8925 + 16 * 525 + 20 * 25 + 25 = 98175.
    ASSERT_EQ(a.block * 8925 + a.level * 525 + (a.latitudeRow - 1) * 25 + a.longitudeColumn, r);
    ASSERT_LE(a.block, 10);
  }
  // Record numbers start at 1, so 0 is refused, as are the numbers one past the last record of the
  // two dose layouts.
  EXPECT_THROW(dose::CutoffGridAxesOf(0), std::out_of_range);
  EXPECT_THROW(dose::CutoffDoseAxesOf(7668), std::out_of_range);
  EXPECT_THROW(dose::GeoDoseAxesOf(98176), std::out_of_range);
}

struct RecordCase {
  float latitude;
  float longitude;
  long record;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RecordCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const RecordCase& c, std::ostream* os) {
  *os << "latitude " << c.latitude << " longitude " << c.longitude;
}

class CutoffRecordNumberTest : public testing::TestWithParam<RecordCase> {};

TEST_P(CutoffRecordNumberTest, FindsTheNearestCell) {
  const RecordCase& c = GetParam();
  EXPECT_EQ(dose::CutoffRecordNumber(c.latitude, c.longitude), c.record);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, CutoffRecordNumberTest,
    testing::Values(RecordCase{89.7f, 0, 1},            // clamped to row 89
                    RecordCase{89.7f, 359.4f, 360},     // column 360
                    RecordCase{90, 0, 1},
                    RecordCase{-89.7f, 0, 64081},       // row -89
                    RecordCase{-89.7f, 359.4f, 64440},
                    RecordCase{-90, 359, 64440},
                    RecordCase{0.4f, 0, 32041},         // row 0
                    RecordCase{0.4f, 359.4f, 32400},
                    RecordCase{45.5f, 0, (89 - 46) * 360 + 1},   // halves away from the equator
                    RecordCase{-45.5f, 0, (89 + 46) * 360 + 1},
                    RecordCase{0.5f, 0, 88 * 360 + 1},
                    RecordCase{-0.5f, 0, 90 * 360 + 1},
                    RecordCase{0, 359.6f, 32041},       // 360 wraps to the cell of 0
                    RecordCase{0, 359.5f, 32041},
                    RecordCase{0, 360, 32041},
                    RecordCase{0, 0.5f, 32042},
                    RecordCase{0, 0.49f, 32041}));

struct BandCase {
  float depth;
  float factor;
};
void PrintTo(const BandCase& c, std::ostream* os) { *os << "depth " << c.depth; }

class BandFactorTest : public testing::TestWithParam<BandCase> {};

TEST_P(BandFactorTest, EachBandIncludesItsUpperBound) {
  // Exact equality holds because the factor is expected to be the very single of the literal, with
  // no arithmetic on it.
  EXPECT_EQ(dose::CutoffBandFactor(GetParam().depth), GetParam().factor) << GetParam().depth;
}

// The factors do not change steadily with depth, so the bands cannot be replaced by a formula or
// reordered. The cases with .5 sit just above a bound: 950.5 still gets 0.4, while 950 itself
// falls into the next band with 0.45.
INSTANTIATE_TEST_SUITE_P(
    Bands, BandFactorTest,
    testing::Values(BandCase{1033, 0.5f}, BandCase{1000.5f, 0.5f}, BandCase{1000, 0.4f},
                    BandCase{950.5f, 0.4f}, BandCase{950, 0.45f}, BandCase{900, 0.45f},
                    BandCase{850.5f, 0.45f}, BandCase{850, 0.5f}, BandCase{800, 0.45f},
                    BandCase{750, 0.5f}, BandCase{700, 0.55f}, BandCase{650, 0.6f},
                    BandCase{600, 0.55f}, BandCase{550, 0.6f}, BandCase{500, 0.55f},
                    BandCase{450, 0.6f}, BandCase{400, 0.6f}, BandCase{350, 0.65f},
                    BandCase{320, 0.65f}, BandCase{280, 0.7f}, BandCase{200, 0.7f},
                    BandCase{100, 0.75f}, BandCase{75, 0.8f}, BandCase{45.5f, 0.8f},
                    BandCase{45, 0.85f}, BandCase{25, 0.85f}, BandCase{2, 0.85f}));

// Tables with A = 0 and B = 1 make the cutoff rigidity the factor S itself;
// the depth 1000 gives the band factor 0.4.
class CutoffAtPlaceTest : public testsupport::EpochTablesSuite<CutoffAtPlaceTest> {
 public:
  // The first two arguments are A and B of the cutoff grid, the same in every cell, so the place
  // changes the result only through S.
  static auto Rule() { return testsupport::ConstantDoseTables(0, 1, 100, 100); }
  static constexpr GeomagneticEpoch kEpoch = GeomagneticEpoch::k1980;
};

struct ModulationCase {
  float latitude;
  float longitude;
  float factor;  // of S, with the band factor 0.4
};

TEST_F(CutoffAtPlaceTest, ModulatesTheBandFactorByLongitudeAndLatitude) {
  // The longitude values fit 1 + 0.14 * cos(longitude + 10 degrees): 0.86 at 170, 1.14 at 350 and
  // 1 at 80 and 260. Longitude 80 therefore isolates the latitude term. That term fits 1 - 0.005 *
  // (latitude - 50) between 45 and 65 north, so 64 gives 0.93, and 1 - 0.01 * (|latitude| - 50)
  // between 55 and 70 south, so -69 gives 0.81. The bounds themselves give 1, and the last case
  // shows that the two terms multiply.
  const ModulationCase cases[] = {
      {0, 80, 1},        {0, 260, 1},        {0, 170, 0.86f},    {0, 350, 1.14f},
      {50, 80, 1},       {64, 80, 0.93f},    {65, 80, 1},        {70, 80, 1},
      {46, 80, 1.02f},   {45, 80, 1},        {-45, 80, 1},       {-50, 80, 1},
      {-55, 80, 1},      {-60, 80, 0.9f},    {-69, 80, 0.81f},   {-70, 80, 1},
      {-80, 80, 1},      {64, 170, 0.93f * 0.86f},
  };
  for (const ModulationCase& c : cases) {
    EXPECT_NEAR(dose::CutoffAtPlace(*tables_, c.latitude, c.longitude, 1000), 0.4 * c.factor, 1e-6)
        << c.latitude << " " << c.longitude;
  }
}

// The longitude modulation takes pi as 3.1415927 itself, not its nearest
// single: at 182 and 280 east the two differ in the last place.
TEST_F(CutoffAtPlaceTest, TheLongitudeModulationTakesPiAsGiven) {
  // At 182 east this is 0.4 * (1 + 0.14 * cos(192 degrees)), about 0.345224. The comparison is
  // exact because a tolerance would hide the last-place difference.
  EXPECT_EQ(dose::CutoffAtPlace(*tables_, 0, 182, 1000), 0.345223725f);
  EXPECT_EQ(dose::CutoffAtPlace(*tables_, 0, 280, 1000), 0.419153124f);
}

TEST_F(CutoffAtPlaceTest, UsesTheDepthBand) {
  // At latitude 0 and longitude 80 both modulations are 1, which leaves the bare band factor.
  EXPECT_FLOAT_EQ(dose::CutoffAtPlace(*tables_, 0, 80, 1033), 0.5f);
  EXPECT_FLOAT_EQ(dose::CutoffAtPlace(*tables_, 0, 80, 25), 0.85f);
}

TEST(EpochTables, EachEpochOpensItsOwnFiles) {
  testsupport::TempWorkDir dir;
  // A marks the epoch (10, 20, 30, 40), B = 0: the rigidity is A.
  dose::DoseTableModel model = testsupport::ConstantDoseTables(0, 0, 100, 100);
  // With B zero the band factor and the modulations drop out, so the rigidity read back tells
  // which epoch's cutoff grid was opened.
  model.cutoffGrid = [](GeomagneticEpoch e, float, float) {
    return dose::CutoffCell{10.0f * (static_cast<int>(e) + 1), 0};
  };
  // The geographic dose grid gets its own mark per epoch, so a mix-up of that file shows
  // separately from one of the cutoff grid.
  model.geoDose = [](GeomagneticEpoch e, float, float, float, float) { return 1000.0f + static_cast<int>(e); };
  testsupport::WriteTables(model);
  struct Expect {
    GeomagneticEpoch epoch;
    int anchor;
    const char* grid;
    const char* geo;
  };
  const Expect expects[] = {{GeomagneticEpoch::k1965, 85, "NEWCUTOF.065", "EFF-DOSE.065"},
                            {GeomagneticEpoch::k1980, 265, "NEWCUTOF", "EFF-DOSE.08A"},
                            {GeomagneticEpoch::k1990, 385, "NEWCUTOF.090", "EFF-DOSE.090"},
                            {GeomagneticEpoch::k1995, 445, "NEWCUTOF.095", "EFF-DOSE.095"}};
  for (const Expect& x : expects) {
    const int n = static_cast<int>(x.epoch);
    EXPECT_EQ(dose::InfoOf(x.epoch).anchor, x.anchor);
    EXPECT_STREQ(dose::InfoOf(x.epoch).cutoffGrid, x.grid);
    EXPECT_STREQ(dose::InfoOf(x.epoch).geoDose, x.geo);
    // All four epochs share this one table; only the cutoff grid and the geographic dose grid
    // change with the epoch.
    EXPECT_STREQ(dose::InfoOf(x.epoch).cutoffDose, "EFF-D-41.l99");
    // The way of access may change how records are fetched but never the values, so every epoch is
    // read through each of the three.
    for (dose::TableAccess access :
         {dose::TableAccess::kMixed, dose::TableAccess::kLoaded, dose::TableAccess::kOnDemand}) {
      dose::EpochTables t = dose::OpenEpochTables(x.epoch, access);
      EXPECT_EQ(dose::CutoffAtPlace(t, 60, 10, 500), 10.0f * (n + 1));
      EXPECT_EQ(t.geoDose.Single(1), 1000.0f + n);
      EXPECT_EQ(t.cutoffDose.Single(7667), 100.0f);
      t.Close();
      EXPECT_FALSE(t.cutoffGrid.IsOpen());
    }
  }
}

TEST(TableWriter, WritesTheExactLayoutAndSize) {
  testsupport::TempWorkDir dir;
  // The values read back below fit the epoch's ordinal times 100000 plus the record number. The
  // step exceeds the largest record count, 98175, so no two epochs share a value, and the values
  // stay small enough to be exact in a single.
  testsupport::WriteTables(testsupport::RecordNumberDoseTables({}, 100000));
  struct File {
    const char* name;
    std::uintmax_t bytes;
  };
  // The lengths are exact, which leaves no room for a header or trailer. A cutoff grid record is
  // two singles, so 64440 * 8 = 515520 bytes; the dose tables hold one single per record.
  for (const File& f : {File{"NEWCUTOF", 64440 * 8}, File{"NEWCUTOF.065", 64440 * 8},
                        File{"NEWCUTOF.090", 64440 * 8}, File{"NEWCUTOF.095", 64440 * 8},
                        File{"EFF-D-41.L99", 7667 * 4}, File{"EFF-DOSE.065", 98175 * 4},
                        File{"EFF-DOSE.08A", 98175 * 4}, File{"EFF-DOSE.090", 98175 * 4},
                        File{"EFF-DOSE.095", 98175 * 4}}) {
    EXPECT_EQ(platform::FileLength(f.name), f.bytes) << f.name;
  }
  // Little-endian singles: record 2 of the 1990 geographic grid holds 200002.
  const std::string geo = testsupport::ReadFileBytes("EFF-DOSE.090");
  const float expected = 200002.0f;
  unsigned char le[4];
  platform::PutSingleLE(le, expected);
  // Record r starts at byte (r - 1) * 4, so record 2 takes bytes 4 to 7.
  EXPECT_EQ(geo.substr(4, 4), std::string(reinterpret_cast<char*>(le), 4));
  std::uint32_t bits;
  std::memcpy(&bits, &expected, 4);
  // These two checks do not go through PutSingleLE, so the byte order is not proved only by the
  // helper itself. 200002 has the bits 0x48435080: byte 4 must be 0x80 and byte 7 must be 0x48.
  EXPECT_EQ(static_cast<unsigned char>(geo[4]), bits & 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(geo[7]), bits >> 24);
  // The cutoff grid: A then B in each 8-byte record.
  const std::string grid = testsupport::ReadFileBytes("NEWCUTOF.065");
  EXPECT_EQ(platform::GetSingleLE(reinterpret_cast<const unsigned char*>(grid.data()) + 8 * 64439), 64440.0f);
  EXPECT_EQ(platform::GetSingleLE(reinterpret_cast<const unsigned char*>(grid.data()) + 8 * 64439 + 4), 0.0f);
}

TEST(TableWriter, GivesTheAxesOfEachRecord) {
  testsupport::TempWorkDir dir;
  // The callbacks receive axis values, not indexes, and weight them so that a swapped axis changes
  // the result.
  dose::WriteCutoffDoseByAxes("EFF-D-41.l99", [](float p, float d, float r) { return p * 1e4f + d * 10 + r; });
  dose::WriteGeoDoseByAxes("EFF-DOSE.08A", [](float p, float d, float lat, float lon) {
    return p * 100 + d + lat * 1e6f + lon * 1e3f;
  });
  dose::WriteCutoffGridByPlace("NEWCUTOF", [](float lat, float lon) { return dose::CutoffCell{lat, lon}; });
  dose::TableFile quad = dose::TableFile::Open("EFF-D-41.l99", 4, dose::kCutoffDoseRecords);
  EXPECT_EQ(quad.Single(1), 0 + 1033 * 10 + 40);                     // block 0, depth 0, rigidity 1
  // 20000020.5 has no exact single. The expected value matches because it is added up in the same
  // order and precision as in the callback, so keep the two alike.
  EXPECT_EQ(quad.Single(7667), 2000 * 1e4f + 2 * 10 + 0.5f);         // block 10, depth 16, rigidity 41
  // Block 4 is potential 800, depth index 2 is 900 and rigidity index 3 is 38.
  EXPECT_EQ(quad.Single(4 * 697 + 2 * 41 + 3), 800 * 1e4f + 900 * 10 + 38);
  dose::TableFile geo = dose::TableFile::Open("EFF-DOSE.08A", 4, dose::kGeoDoseRecords);
  EXPECT_EQ(geo.Single(1), 0 + 1033 + 45 * 1e6f + 0);
  EXPECT_EQ(geo.Single(98175), 2000 * 100 + 5 - 55 * 1e6f + 360 * 1e3f);
  // Block 3 is potential 600 and level 6 of the belt depths is 400. Latitude row 3 is 45 - 2 * 5 =
  // 35 and longitude column 4 is 3 * 15 = 45.
  EXPECT_EQ(geo.Single(3 * 8925 + 6 * 525 + 2 * 25 + 4), 600 * 100 + 400 + 35 * 1e6f + 45 * 1e3f);
  dose::TableFile grid = dose::TableFile::Open("NEWCUTOF", 8, dose::kCutoffGridRecords);
  // The second argument is a byte offset within the record: 0 reads A, here the latitude, and 4
  // reads B, here the longitude.
  EXPECT_EQ(grid.Single(1, 0), 89);
  EXPECT_EQ(grid.Single(1, 4), 0);
  EXPECT_EQ(grid.Single(64440, 0), -89);
  EXPECT_EQ(grid.Single(64440, 4), 359);
}

TEST(TableWriter, RefusesAValueThatIsNotFinite) {
  testsupport::TempWorkDir dir;
  // Records 1 to 4 are valid and the fifth is not, yet no file may remain afterwards, not even a
  // partial one.
  EXPECT_THROW(dose::WriteCutoffDoseByRecord("EFF-D-41.l99",
                                            [](long r) { return r == 5 ? std::nanf("") : 1.0f; }),
               std::invalid_argument);
  EXPECT_FALSE(testsupport::FileIsThere("EFF-D-41.l99"));
}

TEST(TableFile, RefusesAMissingOrShortFileAndReadsNothingOutsideItsLayout) {
  testsupport::TempWorkDir dir;
  for (dose::TableReading access : {dose::TableReading::kWhole, dose::TableReading::kByRecord}) {
    // The previous pass leaves a table of full length behind. Without this removal the second pass
    // would open it instead of meeting a missing file.
    platform::RemoveIfExists("EFF-DOSE.065");
    try {
      dose::TableFile::Open("EFF-DOSE.065", 4, dose::kGeoDoseRecords, access);
      ADD_FAILURE() << "a missing table opened";
    } catch (const platform::BasicError& e) {
      EXPECT_EQ(e.number(), platform::kFileNotFound);
    }
    EXPECT_FALSE(testsupport::FileIsThere("EFF-DOSE.065"));  // never created by opening
    // One byte less than the layout needs is already too short, whichever way the table is read.
    testsupport::WriteFileBytes("EFF-DOSE.065", std::string(4 * dose::kGeoDoseRecords - 1, '\0'));
    try {
      dose::TableFile::Open("eff-dose.065", 4, dose::kGeoDoseRecords, access);
      ADD_FAILURE() << "a short table opened";
    } catch (const platform::BasicError& e) {
      EXPECT_EQ(e.number(), platform::kInputPastEndOfFile);
      // Named as it is stored, not as it was asked for.
      EXPECT_NE(e.detail().find("EFF-DOSE.065"), std::string::npos) << e.detail();
      EXPECT_NE(e.detail().find("short"), std::string::npos) << e.detail();
    }
    testsupport::WriteFileBytes("EFF-DOSE.065", std::string(4 * dose::kGeoDoseRecords, '\0'));
    // Exactly the full length is accepted, and the name is matched without regard to case.
    dose::TableFile t = dose::TableFile::Open("Eff-Dose.065", 4, dose::kGeoDoseRecords, access);
    EXPECT_EQ(t.Single(dose::kGeoDoseRecords), 0.0f);
    EXPECT_THROW(t.Single(dose::kGeoDoseRecords + 1), platform::BasicError);
    EXPECT_THROW(t.Single(0), platform::BasicError);
    // A single at offset 1 would need bytes 1 to 4 of a 4-byte record and so run into the next
    // one.
    EXPECT_THROW(t.Single(1, 1), platform::BasicError);
  }
}

TEST(TableFile, EveryReadingGivesTheSameValuesAndATableCutShortWhileOpenIsShort) {
  testsupport::TempWorkDir dir;
  const dose::TableReading readings[] = {dose::TableReading::kWhole, dose::TableReading::kByRecord,
                                         dose::TableReading::kInPieces};
  // The first and last records are included, along with neighbours around 1024, to catch slips at
  // the ends and between adjacent records.
  const long records[] = {1, 2, 1023, 1024, 1025, 4096, 50000, dose::kGeoDoseRecords - 1, dose::kGeoDoseRecords};
  for (dose::TableReading reading : readings) {
    SCOPED_TRACE(static_cast<int>(reading));
    // Written anew in each pass because the cut below shortens the file. The values need few
    // enough bits to be exact in a single, so they can be compared for equality.
    dose::WriteGeoDoseByRecord("EFF-DOSE.090", [](long r) { return 0.5f * static_cast<float>(r) + 0.25f; });
    dose::TableFile t = dose::TableFile::Open("EFF-DOSE.090", 4, dose::kGeoDoseRecords, reading);
    for (long r : records) EXPECT_EQ(t.Single(r), 0.5f * static_cast<float>(r) + 0.25f) << r;
    // Cut to its first 3000 records while open: a record read before the cut
    // keeps its value, a record beyond it is never a zero that looks computed.
    std::filesystem::resize_file("EFF-DOSE.090", 4 * 3000);
    // Record 2 was read before the cut and also lies within the 3000 records that remain.
    EXPECT_EQ(t.Single(2), 1.25f);
    try {
      // Record 60000 was not among those read before the cut. Only a table held whole can still
      // give it, 0.5 * 60000 + 0.25; the other readings must throw. The check in the try block
      // catches a value from them, and the one in the handler catches a throw from the whole
      // reading.
      const float v = t.Single(60000);
      EXPECT_EQ(reading, dose::TableReading::kWhole) << "read " << v << " past the cut";
      EXPECT_EQ(v, 30000.25f);  // read whole at the opening
    } catch (const platform::BasicError& e) {
      EXPECT_NE(reading, dose::TableReading::kWhole);
      EXPECT_EQ(e.number(), platform::kInputPastEndOfFile);
      EXPECT_NE(e.detail().find("EFF-DOSE.090 is short"), std::string::npos) << e.detail();
    }
  }
}

TEST(OpenEpochTables, FailsOnTheFirstMissingFileOfTheEpoch) {
  testsupport::TempWorkDir dir;
  testsupport::WriteTables(testsupport::ConstantDoseTables(1, 1, 1, 1));
  // The epoch's other two files stay in place, so the error has to name this one.
  platform::DeleteFile("EFF-DOSE.095");
  try {
    dose::OpenEpochTables(GeomagneticEpoch::k1995);
    ADD_FAILURE() << "opened without its geographic dose grid";
  } catch (const platform::BasicError& e) {
    EXPECT_EQ(e.number(), platform::kFileNotFound);
    EXPECT_NE(e.detail().find("EFF-DOSE.095"), std::string::npos) << e.detail();
  }
  // Opening one epoch does not depend on the files of another.
  EXPECT_NO_THROW(dose::OpenEpochTables(GeomagneticEpoch::k1990));
}

}  // namespace
