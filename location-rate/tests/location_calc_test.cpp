// The calculation over DATAIN on tables whose values are constant within
// each epoch and potential block, so that every rate is known exactly:
// the cutoff dose table holds 1000 + potential, the geographic grid
// 100 per epoch (1965 = 1) + potential / 10, 50 more south of the equator,
// and 200000 more at 2000 MV.
#include "location-rate/location-calc.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "dose-engine/segment-dose.h"
#include "dose-engine/table-writer.h"
#include "platform/console.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "testsupport/screen-script.h"
#include "testsupport/temp-work-dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

dose::DoseTableModel BlockTables() {
  dose::DoseTableModel m;
  m.cutoffGrid = [](dose::GeomagneticEpoch, float, float) { return dose::CutoffCell{5, 1}; };
  m.cutoffDose = [](float potential, float, float) { return 1000 + potential; };
  m.geoDose = [](dose::GeomagneticEpoch epoch, float potential, float, float latitude, float) {
    return 100.0f * (static_cast<int>(epoch) + 1) + potential / 10 + (latitude < 0 ? 50 : 0) +
           (potential == 2000 ? 200000 : 0);
  };
  return m;
}

// Two knots: a straight line from 1033 g/cm2 at sea level to 10 at 50,000 ft.
constexpr const char* kAltitudeDepth = "kft, g/cm2\r\n0,1033\r\n50,10\r\n";

class Calculation : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    tables_ = new fs::path(fs::temp_directory_path() / ("spotrate-tables-" + std::to_string(::getpid())));
    fs::create_directories(*tables_);
    dose::WriteDoseTables(BlockTables(), tables_->string());
  }
  static void TearDownTestSuite() {
    fs::remove_all(*tables_);
    delete tables_;
  }
  void SetUp() override {
    for (const auto& entry : fs::directory_iterator(*tables_)) {
      fs::copy_file(entry.path(), dir_.path() / entry.path().filename());
    }
    WriteFileBytes("FT-GM.DAT", kAltitudeDepth);
    locationrate::LoadTables();
  }
  // DATAOUT after computing the places of DATAIN.
  static std::string Dataout(const std::string& datain) {
    WriteFileBytes("DATAIN", datain);
    locationrate::CalculateDatain();
    return fs::exists("DATAOUT") ? ReadFileBytes("DATAOUT") : "";
  }
  static inline fs::path* tables_ = nullptr;
  testsupport::ScriptedKeys keys_;  // a screen model that is not sent anywhere
  testsupport::TempWorkDir dir_;
};

TEST_F(Calculation, BothPathsAtTheirBoundariesAndPotentialsBetweenBlocks) {
  const std::string out = Dataout(
      "N,45.0000,  E,120.0000,   G, 250 , MV,   400 ,03/1990       \r\n"
      "N,45.5000,  E,120.0000,   G, 250 , MV,   400 ,03/1990       \r\n"
      "S,55.0000,  W,120.0000,   G, 250 , MV,   400 ,03/1990       \r\n"
      "S,55.5000,  W,120.0000,   G, 250 , MV,   400 ,03/1990       \r\n"
      "N,30.0000,  E,  0.0000,   G, 250 , MV,   457 ,03/1990       \r\n"
      "N,60.0000,  E,  0.0000,   G, 250 , MV,   457 ,03/1990       \r\n"
      "N,30.0000,  E, 15.0000,   G, 250 , MV,  2000 ,03/1990       \r\n"
      "N,60.0000,  E, 15.0000,   G, 250 , MV,  2000 ,03/1990       \r\n");
  EXPECT_EQ(out,
            // 45 is mid-latitude: 300 + 40; 45.5 the cutoff path: 1000 + 400.
            "45 deg,  0.00 min, N, 120 deg,  0.00 min, E,   250 G, 03/1990,   3.40 uSv/hr\r\n"
            "45 deg, 30.00 min, N, 120 deg,  0.00 min, E,   250 G, 03/1990,  14.00 uSv/hr\r\n"
            // -55 is mid-latitude (row 21, south: +50); -55.5 the cutoff path.
            "55 deg,  0.00 min, S, 120 deg,  0.00 min, W,   250 G, 03/1990,   3.90 uSv/hr\r\n"
            "55 deg, 30.00 min, S, 120 deg,  0.00 min, W,   250 G, 03/1990,  14.00 uSv/hr\r\n"
            // 457 MV: 340 + 57 / 200 of 20, and 1400 + 57 / 200 of 200.
            "30 deg,  0.00 min, N,   0 deg,  0.00 min, E,   250 G, 03/1990,   3.46 uSv/hr\r\n"
            "60 deg,  0.00 min, N,   0 deg,  0.00 min, E,   250 G, 03/1990,  14.57 uSv/hr\r\n"
            // 2000 MV: the mid-latitude look-up takes 1999 between 1800 and 2000.
            "30 deg,  0.00 min, N,  15 deg,  0.00 min, E,   250 G, 03/1990, %1995.00 uSv/hr\r\n"
            "60 deg,  0.00 min, N,  15 deg,  0.00 min, E,   250 G, 03/1990,  30.00 uSv/hr\r\n");
}

TEST_F(Calculation, TheEpochsOfTheMonthAndTheirInterpolation) {
  const std::string out = Dataout(
      "N,30,E,0,G,250,MV,400,03/1990\r\n"    // 1990 alone: 340
      "N,30,E,0,G,250,MV,400,00/1990\r\n"    // July 1990: 340
      "N,30,E,0,G,250,MV,400,06/1985\r\n"    // 340 - 55 / 120 of 100
      "s,30,e,0,g,250,mv,400,06/1985\r\n"    // both runs in the south: 390 - 55 / 120 of 100
      "N,30,E,0,G,250,MV,400,12/1994\r\n"    // 440 - 100 / 60
      "N,30,E,0,G,250,MV,400,01/1995\r\n"    // 1995 alone: 440
      "N,30,E,0,G,250,MV,400,12/1995\r\n"
      "N,30,E,0,G,250,MV,400,01/1958\r\n"    // 1965 alone: 140
      "N,30,E,0,G,250,MV,400,12/1957\r\n"    // no epoch: no line
      "N,30,W,180,G,250,MV,400,01/1966\r\n"  // 240 - 168 / 180 of 100, at 180 both runs
      "N,60,E,0,G,250,MV,400,06/1985\r\n");  // the one cutoff table: 1400 in both runs
  EXPECT_EQ(out,
            "30 deg,  0.00 min, N,   0 deg,  0.00 min, E,   250 G, 03/1990,   3.40 uSv/hr\r\n"
            "30 deg,  0.00 min, N,   0 deg,  0.00 min, E,   250 G, 00/1990,   3.40 uSv/hr\r\n"
            "30 deg,  0.00 min, N,   0 deg,  0.00 min, E,   250 G, 06/1985,   2.94 uSv/hr\r\n"
            "30 deg,  0.00 min, S,   0 deg,  0.00 min, E,   250 G, 06/1985,   3.44 uSv/hr\r\n"
            "30 deg,  0.00 min, N,   0 deg,  0.00 min, E,   250 G, 12/1994,   4.38 uSv/hr\r\n"
            "30 deg,  0.00 min, N,   0 deg,  0.00 min, E,   250 G, 01/1995,   4.40 uSv/hr\r\n"
            "30 deg,  0.00 min, N,   0 deg,  0.00 min, E,   250 G, 12/1995,   4.40 uSv/hr\r\n"
            "30 deg,  0.00 min, N,   0 deg,  0.00 min, E,   250 G, 01/1958,   1.40 uSv/hr\r\n"
            "30 deg,  0.00 min, N, 180 deg,  0.00 min, W,   250 G, 01/1966,   1.47 uSv/hr\r\n"
            "60 deg,  0.00 min, N,   0 deg,  0.00 min, E,   250 G, 06/1985,  14.00 uSv/hr\r\n");
  // The month before 1958 is named on the screen only, at the cursor.
  EXPECT_NE(platform::RowText(1).find("  WHAT HO !"), std::string::npos) << testsupport::ScreenDump();
}

TEST_F(Calculation, NearTheGroundTheCorrectionsTakeThePlacesOwnDepth) {
  const std::string out = Dataout(
      "N,60,E,0,G,1010,MV,400,03/1990\r\n"
      "N,30,E,0,F,0,MV,400,03/1990\r\n");
  // North of 45 at 1010 g/cm2: corrected as 1010, not as the 1033 the
  // cutoff look-up works with.
  const float cutoff = dose::DepthCorrection(dose::DosePath::kCutoff, 1010, 1400);
  // 0 feet is computed as 1 foot: 1033 - 1023 / 50000 g/cm2.
  float depth = platform::StoreSingle(1033 + (10.0L - 1033) / 50 * platform::StoreSingle(1.0L / 1000));
  const float mid = dose::DepthCorrection(dose::DosePath::kMidLatitude, depth, 340);
  auto field = [](float rate) {
    return platform::FormatPicture("###.##", {double(platform::StoreSingle(rate / 100.0L))});
  };
  EXPECT_EQ(out, "60 deg,  0.00 min, N,   0 deg,  0.00 min, E,  1010 G, 03/1990, " + field(cutoff) +
                     " uSv/hr\r\n30 deg,  0.00 min, N,   0 deg,  0.00 min, E,     0 F, 03/1990, " +
                     field(mid) + " uSv/hr\r\n");
  EXPECT_NE(field(cutoff), field(dose::DepthCorrection(dose::DosePath::kCutoff, 1033, 1400)));
  EXPECT_NE(field(mid), field(dose::DepthCorrection(dose::DosePath::kMidLatitude, 1033, 340)));
}

TEST_F(Calculation, EveryErrorLineInOrderAndNoRateFromMissingTables) {
  fs::remove("EFF-DOSE.090");
  fs::resize_file("NEWCUTOF.095", 1000);
  const std::string out = Dataout(
      "X,95,Y,190,G,50,KV,400,03/1990\r\n"
      "N,30,E,0,Q,250,MV,2500,03/1990\r\n"
      "N,30,E,0,F,70000,MV,-1,03/1990\r\n"
      "X,30,E,0,G,250,MV,2500,03/1990\r\n"    // two lines, no rate
      "N,30,E,0,G,250,MV,400,03/1990\r\n"     // the 1990 geographic grid is missing
      "N,60,E,0,G,250,MV,400,03/1990\r\n"     // the cutoff path needs it opened too
      "N,60,E,0,G,250,MV,400,06/1994\r\n"     // 1990 then 1995: the first missing
      "N,30,E,0,G,250,MV,400,01/1995\r\n"     // 1995's cutoff grid is short
      "N,30,E,0,F,60000,MV,400,01/1980\r\n"   // 60,000 ft lies above these tables
      "N,30,E,0,G,250,MV,400,01/1980\r\n");   // and the next place goes on
  EXPECT_EQ(out,
            " latitude must be N or S\r\n"
            " longitude must be E or W\r\n"
            " latitude must be 0 to 90 degrees   \r\n"
            " longitude must be 0 to 180 degrees\r\n"
            "Error in file DATAIN:  Heliocentric potential must be 0 to 2000\r\n"
            " Error in file DATAIN:  must be 1033 to 73 G \r\n"
            "Error in file DATAIN:  Heliocentric potential must be 0 to 2000\r\n"
            "Error in file DATAIN:  altitude label must be G or F\r\n"
            "Error in file DATAIN:  Heliocentric potential must be 0 to 2000\r\n"
            " Error in file DATAIN:  must be 0 to 60000 F \r\n"
            " latitude must be N or S\r\n"
            "Error in file DATAIN:  Heliocentric potential must be 0 to 2000\r\n"
            "Error:  no dose rate, EFF-DOSE.090 not found\r\n"
            "Error:  no dose rate, EFF-DOSE.090 not found\r\n"
            "Error:  no dose rate, EFF-DOSE.090 not found\r\n"
            "Error:  no dose rate, NEWCUTOF.095 is short\r\n"
            "Error:  no dose rate, depth outside the tables\r\n"
            "30 deg,  0.00 min, N,   0 deg,  0.00 min, E,   250 G, 01/1980,   2.40 uSv/hr\r\n");
}

TEST_F(Calculation, TheTableFilesAreNamedAsStored) {
  // A short table under a lower-case name; a missing one named as a new
  // file would be (the engine spells it EFF-D-41.l99).
  fs::rename("NEWCUTOF.090", "newcutof.090");
  fs::resize_file("newcutof.090", 1000);
  EXPECT_EQ(Dataout("N,30,E,0,G,250,MV,400,03/1990\r\n"),
            "Error:  no dose rate, newcutof.090 is short\r\n");
  fs::remove("EFF-D-41.L99");
  EXPECT_EQ(Dataout("N,30,E,0,G,250,MV,400,03/1995\r\n"),
            "Error:  no dose rate, newcutof.090 is short\r\n"
            "Error:  no dose rate, EFF-D-41.L99 not found\r\n");
}

TEST_F(Calculation, TablesOfValuesThatAreNoNumberGiveNoRate) {
  // Every value of the epoch's tables NaN or infinite: both paths refuse
  // the place, and the next one goes on.
  const std::string nan("\x00\x00\xc0\x7f", 4), inf("\x00\x00\x80\x7f", 4);
  for (const std::string* value : {&nan, &inf}) {
    for (const char* name : {"NEWCUTOF.090", "EFF-DOSE.090", "EFF-D-41.L99"}) {
      const auto size = fs::file_size(name);
      std::string bytes;
      while (bytes.size() < size) bytes += *value;
      WriteFileBytes(name, bytes);
    }
    const std::string out = Dataout("N,30,E,0,G,250,MV,400,03/1990\r\nN,75,E,0,G,250,MV,400,03/1990\r\n");
    EXPECT_EQ(out,
              "Error:  no dose rate, the dose tables give no finite dose rate\r\n"
              "Error:  no dose rate, the dose tables give no finite dose rate\r\n");
    fs::remove("DATAOUT");
  }
}

TEST_F(Calculation, DatainEndsAtItsLastPlaceAndACutRecordEndsTheRun) {
  WriteFileBytes("DATAOUT", "earlier run\r\n");
  // A blank first line, a record over two lines, trailing blank lines.
  EXPECT_EQ(Dataout("\r\nN,30,E,0,G,250,\r\nMV,400,03/1990\r\n \r\n\r\n"),
            "earlier run\r\n"
            "30 deg,  0.00 min, N,   0 deg,  0.00 min, E,   250 G, 03/1990,   3.40 uSv/hr\r\n");
  // DATAOUT without its last line end gets one first.
  WriteFileBytes("DATAOUT", "no line end");
  try {
    Dataout("N,30,E,0,G,250,MV,400,03/1990\r\nS,33.25,W,70.5,G,250\r\n");
    ADD_FAILURE() << "a record cut short was computed";
  } catch (const platform::BasicError& e) {
    EXPECT_EQ(e.number(), platform::kInputPastEndOfFile);
  }
  EXPECT_EQ(ReadFileBytes("DATAOUT"),
            "no line end\r\n"
            "30 deg,  0.00 min, N,   0 deg,  0.00 min, E,   250 G, 03/1990,   3.40 uSv/hr\r\n");
}

}  // namespace
