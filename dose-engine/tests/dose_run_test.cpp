// SUMDOSE's run control: month index, epoch choice, route and answer files,
// the whole job in process, its failures and the F5 abort.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "dose-engine/dose-run.h"
#include "dose-engine/route-files.h"
#include "platform/console.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/keyevents.h"
#include "platform/numbers.h"
#include "testsupport/dose_tables.h"
#include "testsupport/screen-script.h"
#include "testsupport/temp-work-dir.h"

namespace {

using dose::GeomagneticEpoch;

// Items in the 14-column print zones, the last one as it stands, and CR LF.
std::string Zoned(const std::vector<std::string>& items) {
  std::string line;
  for (std::size_t i = 0; i < items.size(); ++i) {
    line += items[i];
    // Padding to the next multiple of 14 puts item 2 at column 15 and item 3 at column 29. The
    // last item gets no padding, so the line ends right after it.
    if (i + 1 < items.size()) line.resize(14 * (i + 1), ' ');
  }
  return line + "\r\n";
}

struct MonthCase {
  const char* dateText;
  float index;
};

// The index is year * 12 - 23496 + month, where 23496 is 1958 * 12: 01/1995 gives 23940 - 23496 +
// 1 = 445. Month 0 or a missing month counts as 7, and a missing year as 0, which gives -23489.
// Such texts yield an index below 1 and do not fail.
TEST(MonthIndex, CountsMonthsFromJanuary1958) {
  const MonthCase cases[] = {
      {"MV            Date of flight: 01/1958", 1},
      {"MV            Date of flight: 12/1965", 96},
      {"MV            Date of flight: 01/1966", 97},
      {"MV            Date of flight: 01/1980", 265},
      {"MV            Date of flight: 12/1980", 276},
      {"MV            Date of flight: 01/1981", 277},
      {"MV            Date of flight: 12/1994", 444},
      {"MV            Date of flight: 01/1995", 445},
      {"MV            Date of flight: 00/1995", 451},   // the whole year counts as July
      {"MV            Date of flight: 00/1990", 391},
      {"MV            Date of flight: 00/1958", 7},
      {"MV            Date of flight: 12/1957", 0},
      {"07/2024", 2024 * 12 - 23496 + 7},
      {"1995", 451},          // no month: the whole year
      {"MV", -23489},         // no year
      {"", -23489},
  };
  for (const MonthCase& c : cases) EXPECT_EQ(dose::MonthIndex(c.dateText), c.index) << c.dateText;
  // The same count from numbers: 1990 * 12 - 23496 + 3 = 387, and month 0 again stands for July.
  EXPECT_EQ(dose::MonthIndexOf(1990, 3), 387);
  EXPECT_EQ(dose::MonthIndexOf(1985, 6), 330);
  EXPECT_EQ(dose::MonthIndexOf(1990, 0), 391);
}

// With fewer than two runs the unused epochs are fillers: `second` is compared only for two runs,
// `first` only when there is a run.
struct ChoiceCase {
  float m;
  int runs;
  GeomagneticEpoch first, second;
};

// The cases sit on both sides of each change: one run up to 96 (12/1965), for 265 to 276 (1980),
// for 385 to 396 (1990) and from 445 on, two runs in between. An index below 1 gives no run at
// all, while one far past the last epoch stays with 1995.
TEST(ChooseEpochs, EachEpochServesItsYearAndTheMonthsBetweenAreInterpolated) {
  using E = GeomagneticEpoch;
  const ChoiceCase cases[] = {
      {1, 1, E::k1965, E::k1965},     {7, 1, E::k1965, E::k1965},     {84, 1, E::k1965, E::k1965},
      {96, 1, E::k1965, E::k1965},    {97, 2, E::k1965, E::k1980},    {264, 2, E::k1965, E::k1980},
      {265, 1, E::k1980, E::k1980},   {276, 1, E::k1980, E::k1980},   {277, 2, E::k1980, E::k1990},
      {384, 2, E::k1980, E::k1990},   {385, 1, E::k1990, E::k1990},   {396, 1, E::k1990, E::k1990},
      {397, 2, E::k1990, E::k1995},   {444, 2, E::k1990, E::k1995},   {445, 1, E::k1995, E::k1995},
      {100000, 1, E::k1995, E::k1995}, {0, 0, E::k1965, E::k1965},    {-23489, 0, E::k1965, E::k1965},
  };
  for (const ChoiceCase& c : cases) {
    const dose::EpochChoice choice = dose::ChooseEpochs(c.m);
    EXPECT_EQ(choice.runs, c.runs) << c.m;
    if (c.runs >= 1) {
      EXPECT_EQ(choice.first, c.first) << c.m;
    }
    if (c.runs == 2) {
      EXPECT_EQ(choice.second, c.second) << c.m;
    }
  }
}

TEST(EpochInterpolation, IsLinearInTimeBetweenTheAnchors) {
  // The anchors are the Januaries of the epoch years: 85 is 01/1965 and 265 is 01/1980. The result
  // is d2 - (t2 - m) * (d2 - d1) / (t2 - t1), here 280 - 168 * 180 / 180 = 112.
  EXPECT_FLOAT_EQ(dose::EpochInterpolation(97, 100, 85, 280, 265), 280 - 168.0f);
  // 300 - (385 - 277) * 100 / 120 = 210.
  EXPECT_FLOAT_EQ(dose::EpochInterpolation(277, 200, 265, 300, 385), 210);
  EXPECT_FLOAT_EQ(dose::EpochInterpolation(444, 340, 385, 400, 445), 399);
  // Equal doses must come back bit for bit, hence the exact comparison: the difference is 0, so no
  // rounding can creep in.
  EXPECT_EQ(dose::EpochInterpolation(300, 123.456f, 265, 123.456f, 385), 123.456f);
  EXPECT_EQ(dose::EpochInterpolation(265, 1, 265, 2, 385), 1);
  // The one-formula form of the location calculator.
  EXPECT_FLOAT_EQ(dose::EpochInterpolation(444, 340, 385, 400, 445, dose::InterpolationRounding::kOneFormula), 399);
}

// Pins the exact bytes, as the route file is shared between programs. Each item starts at column
// 1, 15, 29, 43 or 57, and a number carries a leading blank for its sign. The name is read back in
// the other case from the one it was written in.
TEST(RouteFiles, TheRouteFileIsWrittenInItsZones) {
  testsupport::TempWorkDir dir;
  dose::WriteRouteDump("datadump", 1000, "07/1995",
                       {{51.5f, 359.5f, 1033, 0, 0}, {40.25f, 10, 262.5f, 123.4f, 12.5f}});
  EXPECT_EQ(testsupport::ReadFileBytes("DATADUMP"),
            " 1000  MV     Date of flight: 07/1995\r\n"
            "LAT           LONG          GCM2          NAUT. MILES   MINUTES\r\n"
            " 51.5          359.5         1033          0             0 \r\n"
            " 40.25         10            262.5         123.4         12.5 \r\n");
}

// The reader accepts more than the writer produces: items apart by blanks or by commas, lines
// ending in CR LF or LF alone, and a last point without a line end. The second line is skipped
// whatever it says.
TEST(RouteFiles, ReadsTheRouteFile) {
  struct Case {
    const char* what;
    std::string bytes;
    float potential;
    const char* date;
    std::size_t points;
  };
  const std::string titles = "LAT           LONG          GCM2          NAUT. MILES   MINUTES";
  const Case cases[] = {
      {"CR LF", " 1000  MV     Date of flight: 07/1995\r\n" + titles + "\r\n 51.5  359.5  1033  0  0 \r\n 40  10  262.5  9  12.5 \r\n",
       1000, "MV     Date of flight: 07/1995", 2},
      {"LF only, no final line end", " 0  MV     Date of flight: 00/1958\n" + titles + "\n 1 2 3 4 0\n 5 6 7 8 9\n 1 2 3 4 5",
       0, "MV     Date of flight: 00/1958", 3},
      {"commas", "2000 MV\r\ntitles\r\n1,2,3,4,0\r\n5,6,7,8,9\r\n", 2000, "MV", 2},
  };
  for (const Case& c : cases) {
    platform::TextInput in = platform::TextInput::FromBytes(c.bytes);
    dose::DoseEngine engine;
    dose::ReadRouteDump(in, engine);
    EXPECT_EQ(engine.potential, c.potential) << c.what;
    EXPECT_EQ(engine.dateText, c.date) << c.what;
    EXPECT_EQ(engine.points.size(), c.points) << c.what;
  }
  // The first case is read once more to check which number lands in which field; the loop above
  // only counts the points.
  platform::TextInput in = platform::TextInput::FromBytes(cases[0].bytes);
  dose::DoseEngine engine;
  dose::ReadRouteDump(in, engine);
  EXPECT_EQ(engine.points[1].latitude, 40);
  EXPECT_EQ(engine.points[1].longitude, 10);
  EXPECT_EQ(engine.points[1].depth, 262.5f);
  EXPECT_EQ(engine.points[1].minutes, 12.5f);  // the distance 9 is dropped
}

// The points are held in a vector that grows with the file, so a long route must be neither cut
// off nor refused.
TEST(RouteFiles, HoldsAnyNumberOfPoints) {
  std::string bytes = " 500  MV     Date of flight: 03/1990\r\ntitles\r\n";
  for (int k = 0; k < 500; ++k) bytes += " 10  20  300  0  1 \r\n";
  platform::TextInput in = platform::TextInput::FromBytes(bytes);
  dose::DoseEngine engine;
  dose::ReadRouteDump(in, engine);
  EXPECT_EQ(engine.points.size(), 500u);
}

TEST(RouteFiles, FewerThanTwoPointsOrACutPointIsInputPastEndOfFile) {
  for (const char* bytes : {"", " 500  MV  Date of flight: 03/1990\r\n",
                            " 500  MV  Date of flight: 03/1990\r\ntitles\r\n 10 20 300 0 0\r\n",
                            " 500  MV  Date of flight: 03/1990\r\ntitles\r\n 10 20 300 0 0\r\n 10 20 300\r\n"}) {
    platform::TextInput in = platform::TextInput::FromBytes(bytes);
    dose::DoseEngine engine;
    try {
      dose::ReadRouteDump(in, engine);
      // Reached only if the read returns, so a route that is wrongly accepted fails the test.
      ADD_FAILURE() << "read: " << bytes;
    } catch (const platform::BasicError& e) {
      EXPECT_EQ(e.number(), platform::kInputPastEndOfFile);
    }
  }
}

TEST(RouteFiles, TheAnswerFileIsWrittenInItsZones) {
  testsupport::TempWorkDir dir;
  dose::DoseEngine engine;
  engine.totalDose = 675.5f;
  // The fields are in the order of DosePoint: latitude, longitude, depth, minutes, rate, segment
  // dose. The answer's columns run differently, so depth 250, minutes 30, rate 300 and dose 225
  // come out as 300, 250, 225, 30. Values that differ within a point make a swapped column show.
  engine.points = {{50, 10, 300, 0, 600, 0}, {40.5f, 20.25f, 250, 30, 300, 225}, {-60, 300, 200, 60, 600, 450.5f}};
  dose::WriteDoseAnswer(engine);
  const std::string expected =
      " 675.5 total microrem\r\n"
      "Lat(-S)       Long(E)       urem/hr       gm/sq cm      dose urem     minutes\r\n"
      " 50            10            600           300           0             0 \r\n" +
      Zoned({" 40.5 ", " 20.25 ", " 300 ", " 250 ", " 225 ", " 30 "}) +
      Zoned({"-60 ", " 300 ", " 600 ", " 200 ", " 450.5 ", " 60 "});
  EXPECT_EQ(testsupport::ReadFileBytes("SUMDOSE.ANS"), expected);
  // Nothing else is left in the directory (no temporary file).
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()), 1);
}

// The old answer is longer than the new one, so any of its text left behind would show up in the
// bytes.
TEST(RouteFiles, TheAbortFormIsOneLine) {
  testsupport::TempWorkDir dir;
  testsupport::WriteFileBytes("SUMDOSE.ANS", " 1234 total microrem\r\nmore\r\n");
  dose::WriteAbortAnswer();
  EXPECT_EQ(testsupport::ReadFileBytes("SUMDOSE.ANS"), "-99 \r\n");
}

// Geographic dose 100 * (epoch number + 1): 100 for 1965 up to 400 for 1995,
// so the total of a one-hour mid-latitude route tells the epochs apart.
class DoseJobTest : public testing::Test {
 protected:
  // The model ignores potential, depth and place, so each rate on the mid-latitude path is the
  // epoch's constant and the expected doses can be worked out by hand. Tests that damage the
  // tables call this again to restore them.
  void SetUp() override {
    dose::DoseTableModel model = testsupport::ConstantDoseTables(5, 1, 700, 0);
    model.geoDose = [](GeomagneticEpoch e, float, float, float, float) {
      return 100.0f * (static_cast<int>(e) + 1);
    };
    testsupport::WriteTables(model);
  }
  static void WriteRoute(const char* date, std::vector<dose::RouteDumpPoint> points = {},
                         float potential = 1000) {
    // Both default points are on the mid-latitude path and, at 300 g/cm2, clear of the near-ground
    // corrections. With 0 and then 60 minutes, the total equals the epoch's rate: 200 microrem for
    // 1980.
    if (points.empty()) points = {{10, 20, 300, 0, 0}, {12, 22, 300, 50, 60}};
    dose::WriteRouteDump("datadump", potential, date, points);
  }
  // The total is the first item of the answer file, so one number read is enough.
  static float AnswerTotal() {
    platform::TextInput in = platform::TextInput::Open("SUMDOSE.ANS");
    return in.ReadItemNumber();
  }
  // Built before SetUp runs, so the tables, the route and the answer of each test land in a
  // directory of its own.
  testsupport::TempWorkDir dir_;
  testsupport::ScriptedKeys keys_;
};

TEST_F(DoseJobTest, ChoosesOrInterpolatesTheEpochByTheMonth) {
  // Works out the expected total with the correction rounded to a single before it is subtracted,
  // because the totals are compared as printed text. For 01/1966 that is 200 - 168 * 100 / 180,
  // about 106.67.
  auto between = [](float m, float d1, float t1, float d2, float t2) {
    const float g = static_cast<float>((static_cast<long double>(t2) - m) * (d2 - d1) / (t2 - t1));
    return static_cast<float>(static_cast<long double>(d2) - g);
  };
  // The two results differ between epochs: the total is interpolated, while the rate column keeps
  // the later run. For 01/1981 that means 300 - 108 * 100 / 120 = 210 beside a rate of 300.
  struct Case {
    const char* date;
    float total;
    float lastRate;
  };
  const Case cases[] = {
      {"01/1958", 100, 100}, {"00/1958", 100, 100}, {"12/1965", 100, 100},
      {"01/1966", between(97, 100, 85, 200, 265), 200},
      {"06/1980", 200, 200}, {"01/1981", 210, 300}, {"00/1990", 300, 300},
      {"12/1994", between(444, 300, 385, 400, 445), 400},
      {"01/1995", 400, 400}, {"06/2030", 400, 400}, {"12/1957", 0, 0},
  };
  for (const Case& c : cases) {
    WriteRoute(c.date);
    EXPECT_EQ(dose::RunDoseJob(), 0);
    EXPECT_EQ(platform::TextInput::Open("SUMDOSE.ANS").ReadLine(), platform::PrintNumber(c.total) + "total microrem")
        << c.date;
    // The rate column of the last point: the later epoch's run.
    platform::TextInput in = platform::TextInput::Open("SUMDOSE.ANS");
    // Passes over the total, the column titles and the first point; the loop then drops latitude
    // and longitude, leaving the rate as the next number.
    in.ReadLine();
    in.ReadLine();
    in.ReadLine();
    for (int k = 0; k < 2; ++k) in.ReadItemNumber();
    EXPECT_EQ(in.ReadItemNumber(), c.lastRate) << c.date;
  }
}

// The segment doses belong to the 1990 run and add up to 450, while the total line is interpolated
// to 450 - 108 * 150 / 120 = 315. The two are not meant to agree for a month between epochs.
TEST_F(DoseJobTest, TheAnswerListsTheLaterEpochsRunAndTheInterpolatedTotal) {
  WriteRoute("01/1981", {{10, 20, 300, 0, 0}, {12, 22, 300, 50, 60}, {14, 24, 300, 90, 30}});
  dose::RunDoseJob();
  // 300 microrem in the 1980 run, 450 in the 1990 run.
  const float total = 450 - (385 - 277) * (450 - 300) / 120.0f;
  EXPECT_EQ(testsupport::ReadFileBytes("SUMDOSE.ANS"),
            platform::PrintNumber(total) + "total microrem\r\n"
            "Lat(-S)       Long(E)       urem/hr       gm/sq cm      dose urem     minutes\r\n" +
                Zoned({" 10 ", " 20 ", " 300 ", " 300 ", " 0 ", " 0 "}) +
                Zoned({" 12 ", " 22 ", " 300 ", " 300 ", " 300 ", " 60 "}) +
                Zoned({" 14 ", " 24 ", " 300 ", " 300 ", " 150 ", " 30 "}));
}

// How the tables are read must not influence the result, so the same route is run with each kind
// of access and compared with the fully loaded one.
TEST(ComputeFlightDose, EveryTableAccessGivesTheSameBits) {
  testsupport::TempWorkDir dir;
  testsupport::WriteTables(testsupport::SmoothDoseTables());
  // Both paths, near-ground depths, 360 E, and a month between two epochs.
  std::vector<dose::RouteDumpPoint> points;
  for (int k = 0; k <= 60; ++k) {
    // The distance to the nearer end of the route. The depth goes from 1033 at either end over
    // 900.9 and 768.8 to 372.5 at five points in, then stays at 240.5.
    const int edge = std::min(k, 60 - k);
    // Latitude falls from 70 to -56 in steps of 2.1: points 0 to 11 and the last are on the cutoff
    // path, those from 44.8 to -53.9 on the mid-latitude one.
    points.push_back({static_cast<float>(70 - 2.1 * k), static_cast<float>(std::fmod(300 + 3.3 * k, 360.0)),
                      edge >= 6 ? 240.5f : static_cast<float>(1033 - 132.1 * edge), 0,
                      k == 0 ? 0.0f : 7.5f});
  }
  // Fills the engine by hand instead of through a route file. Each call starts from a fresh
  // engine, so no total or previous rate is carried from one access to the next.
  auto run = [&](dose::TableAccess access) {
    dose::DoseEngine engine;
    dose::ReadGrids(engine.grids);
    engine.potential = 1234;
    // Month index 351, between 277 and 384, so both the 1980 and the 1990 tables are read and the
    // total is interpolated.
    engine.dateText = "MV     Date of flight: 03/1987";
    for (const dose::RouteDumpPoint& p : points) engine.points.push_back({p.latitude, p.longitude, p.depth, p.minutes});
    engine.access = access;
    EXPECT_TRUE(dose::ComputeFlightDose(engine));
    return engine;
  };
  const dose::DoseEngine reference = run(dose::TableAccess::kLoaded);
  // Without this, runs that all gave zeros would pass the comparisons below.
  EXPECT_GT(reference.totalDose, 0);
  for (dose::TableAccess access :
       {dose::TableAccess::kMixed, dose::TableAccess::kOnDemand, dose::TableAccess::kInPieces}) {
    const dose::DoseEngine engine = run(access);
    // Compares the bytes, which is stricter than ==: 0 and -0 would differ here.
    EXPECT_EQ(std::memcmp(&engine.totalDose, &reference.totalDose, sizeof(float)), 0);
    for (std::size_t k = 0; k < points.size(); ++k) {
      EXPECT_EQ(std::memcmp(&engine.points[k].rate, &reference.points[k].rate, sizeof(float)), 0) << k;
      EXPECT_EQ(std::memcmp(&engine.points[k].segmentDose, &reference.points[k].segmentDose, sizeof(float)), 0)
          << k;
    }
  }
}

// 12/1957 has month index 0, so there is no epoch run. The job still writes a complete answer:
// depth and minutes come from the route, while the rates, segment doses and total stay 0.
TEST_F(DoseJobTest, ShowsItsBannerAndWhatHoWhenNoEpochApplies) {
  WriteRoute("12/1957");
  dose::RunDoseJob();
  EXPECT_TRUE(testsupport::TextIs(1, 50, " Press <F5> to abort program "));
  EXPECT_TRUE(testsupport::ColoursAre(1, 50, 29, 15, 4));
  // The banner is 29 columns wide and ends at column 78, so the last two columns of the row must
  // stay blank.
  EXPECT_TRUE(testsupport::TextIs(1, 79, "  "));
  EXPECT_TRUE(testsupport::TextIs(2, 1, "WHAT HO !"));
  EXPECT_TRUE(testsupport::ColoursAre(2, 1, 9, 15, 0));
  EXPECT_EQ(testsupport::ReadFileBytes("SUMDOSE.ANS"),
            " 0 total microrem\r\n"
            "Lat(-S)       Long(E)       urem/hr       gm/sq cm      dose urem     minutes\r\n" +
                Zoned({" 10 ", " 20 ", " 0 ", " 300 ", " 0 ", " 0 "}) +
                Zoned({" 12 ", " 22 ", " 0 ", " 300 ", " 0 ", " 60 "}));
}

// Text to the left of the banner survives, and the cursor is left at column 79, just behind the
// banner's last character.
TEST_F(DoseJobTest, TheBannerLeavesTheCallersScreen) {
  platform::Locate(1, 1);
  platform::Print("CALLER");
  WriteRoute("06/1980");
  dose::RunDoseJob();
  EXPECT_TRUE(testsupport::TextIs(1, 1, "CALLER"));
  EXPECT_TRUE(testsupport::CursorIs(1, 79, true));
}

// An empty `detail` matches any text, for failures where only the error number matters.
struct FailureCase {
  const char* what;
  std::function<void()> prepare;
  int error;
  const char* detail;  // part of the detail
  // The refusals of the tables show their detail on the screen; a missing
  // datadump ends with the standard message alone.
  bool detailOnScreen = true;
};

TEST_F(DoseJobTest, AFailedRunLeavesNoAnswerFile) {
  // Each case breaks one thing. The depth limit depends on the path: at latitude 60 a depth of 1.5
  // is refused, at latitude 10 already 5 is. The points are numbered from 1 in the messages, so
  // the second one is "route point 2".
  const FailureCase cases[] = {
      {"no route file", [] { platform::DeleteFile("datadump"); }, platform::kFileNotFound, "datadump", false},
      {"one route point", [] { WriteRoute("06/1980", {{10, 20, 300, 0, 0}}); }, platform::kInputPastEndOfFile, ""},
      {"missing table", [] { WriteRoute("06/1980"); platform::DeleteFile("EFF-DOSE.08A"); },
       platform::kFileNotFound, "EFF-DOSE.08A"},
      {"short table", [] { WriteRoute("06/1980"); testsupport::WriteFileBytes("EFF-D-41.l99", "abcd"); },
       platform::kInputPastEndOfFile, "short"},
      {"potential above 2000", [] { WriteRoute("06/1980", {}, 2000.5f); }, platform::kIllegalFunctionCall,
       "potential"},
      {"potential below 0", [] { WriteRoute("06/1980", {}, -1); }, platform::kIllegalFunctionCall, "potential"},
      {"latitude above 90", [] { WriteRoute("06/1980", {{10, 20, 300, 0, 0}, {90.5f, 20, 300, 0, 1}}); },
       platform::kIllegalFunctionCall, "route point 2: latitude"},
      {"longitude west", [] { WriteRoute("06/1980", {{10, -20, 300, 0, 0}, {10, 20, 300, 0, 1}}); },
       platform::kIllegalFunctionCall, "route point 1: longitude"},
      {"longitude above 360", [] { WriteRoute("06/1980", {{60, 360.5f, 300, 0, 0}, {10, 20, 300, 0, 1}}); },
       platform::kIllegalFunctionCall, "longitude"},
      {"depth below the cutoff tables", [] { WriteRoute("06/1980", {{10, 20, 300, 0, 0}, {60, 20, 1.5f, 0, 1}}); },
       platform::kIllegalFunctionCall, "route point 2: depth"},
      {"depth at the bottom of the belt grid", [] { WriteRoute("06/1980", {{10, 20, 5, 0, 0}, {60, 20, 300, 0, 1}}); },
       platform::kIllegalFunctionCall, "route point 1: depth"},
  };
  for (const FailureCase& c : cases) {
    // All cases share one directory, and an earlier one may have deleted or cut a table. The
    // tables and a valid route are put back first, so that `prepare` is the only cause of the
    // failure.
    SetUp();  // fresh tables
    WriteRoute("06/1980");
    testsupport::WriteFileBytes("sumdose.ans", " 1234 total microrem\r\n");  // from an earlier flight
    c.prepare();
    // Clears the screen so that the detail searched for below cannot be left over from the
    // previous case.
    platform::ResetScreen();
    try {
      dose::RunDoseJob();
      ADD_FAILURE() << c.what << ": no failure";
    } catch (const platform::BasicError& e) {
      EXPECT_EQ(e.number(), c.error) << c.what;
      EXPECT_NE(e.detail().find(c.detail), std::string::npos) << c.what << ": " << e.detail();
      if (!e.detail().empty()) {
        // Checks both directions: the detail must be on the screen when the case says so, and must
        // not be there otherwise.
        EXPECT_EQ(testsupport::ScreenDump().find(e.detail()) != std::string::npos, c.detailOnScreen)
            << c.what << ":\n" << testsupport::ScreenDump();
      }
    }
    // The earlier flight's answer must be gone as well, or its total could be taken for the result
    // of the failed run.
    EXPECT_EQ(platform::FindExisting("SUMDOSE.ANS"), "") << c.what;
    // The F5 trap must also be released when the run ends by an exception, not only when it
    // returns.
    EXPECT_FALSE(platform::KeyEventArmed(platform::EventKey::kF5)) << c.what;
  }
}

// The values lie on the limits or just inside them: latitudes -90 and 90, longitudes 0 and 360,
// potential 2000, depth 2 on the cutoff path and 5.01 on the mid-latitude one. Latitudes -55 and
// 45 themselves are still mid-latitude. A depth of 1100 is accepted too, as the look-up brings it
// down to 1033.
TEST_F(DoseJobTest, AcceptsTheEdgesOfTheTables) {
  WriteRoute("06/1980", {{-90, 0, 2, 0, 0}, {90, 360, 1100, 0, 10}, {-55, 360, 5.01f, 0, 10},
                         {45, 0, 1033, 0, 10}}, 2000);
  EXPECT_EQ(dose::RunDoseJob(), 0);
  EXPECT_GT(AnswerTotal(), 0);
}

// Calls the abort handler directly, without a run or a key. It ends by throwing ProgramEnd with
// status 0, after replacing the old answer and clearing the screen.
TEST_F(DoseJobTest, AbortOnF5WritesTheAbortFormAndEnds) {
  platform::Locate(5, 5);
  platform::Print("SOMETHING");
  testsupport::WriteFileBytes("SUMDOSE.ANS", " 1234 total microrem\r\n");
  try {
    dose::AbortOnF5();
  } catch (const platform::ProgramEnd& end) {
    EXPECT_EQ(end.status, 0);
  }
  EXPECT_EQ(testsupport::ReadFileBytes("SUMDOSE.ANS"), "-99 \r\n");
  EXPECT_TRUE(testsupport::BlankFrom(5, 1));
}

TEST_F(DoseJobTest, F5AtAnyMomentLeavesExactlyTheAbortForm) {
  // 12/1957 reads no table, so the later poll points are the answer file's
  // lines; the other month is stopped inside the table look-ups.
  std::vector<dose::RouteDumpPoint> points(60, {10, 20, 300, 0, 1});
  points.front().minutes = 0;
  struct Case {
    const char* date;
    int pollsBefore;
  };
  // Each pair is a month and the number of poll points that pass before F5. For 12/1957 the answer
  // has 62 lines (total, titles, 60 points), each a poll point, so 10 and 40 stop the job while it
  // writes them.
  for (const Case& c : {Case{"06/1980", 0}, Case{"06/1980", 3}, Case{"01/1981", 200}, Case{"01/1981", 1500},
                        Case{"12/1957", 10}, Case{"12/1957", 40}}) {
    WriteRoute(c.date, points);
    testsupport::ScriptedKeys keys;
    keys.PressAtPollPoint(testsupport::F(5), c.pollsBefore);
    bool ended = false;
    try {
      dose::RunDoseJob();
    } catch (const platform::ProgramEnd& end) {
      ended = true;
      EXPECT_EQ(end.status, 0);
    }
    // A run that finished before the key was seen would return normally and leave a full answer,
    // so the end by exception is checked on its own.
    EXPECT_TRUE(ended) << c.date << " " << c.pollsBefore;
    EXPECT_EQ(testsupport::ReadFileBytes("SUMDOSE.ANS"), "-99 \r\n") << c.date << " " << c.pollsBefore;
    EXPECT_TRUE(testsupport::BlankFrom(1, 1)) << testsupport::ScreenDump();
    // Only the route, the nine tables and the answer: no temporary file left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()), 11);
  }
}

}  // namespace
