// The coordinate block: CoordText and BadNumber over tables of cases, and the
// latitude, longitude and elevation dialogues with scripted keys.
#include <cmath>

#include <gtest/gtest.h>

#include "airport-editor/tests/hubedit-fixture.h"
#include "platform/console.h"

namespace {

using namespace hubedit_test;
using hubedit::BadNumber;
using hubedit::CoordText;
using testsupport::ColoursAre;
using testsupport::ExpectStillWaiting;
using testsupport::F;
using testsupport::kEnter;
using testsupport::ScreenRow;

// Checks how typed coordinates and elevations become the fixed-width text of an airport record.
// CoordText, BadNumber and PadZeros are tested directly, then the dialogues are driven by scripted
// keys and judged by the text they return and the screen they leave. Positions are passed to
// CoordText in seconds: 45.5 degrees is 163800 seconds, which gives 45 30 00 0 and the mark "{"
// for south. F1Flag and F10Flag are shared by the dialogues, so a test that sets them has to clear
// them between runs.
TEST(CoordTextTest, DegreesMinutesSecondsTenthsAndMark) {
  struct Case {
    float t;
    char hemisphere;
    int digits;
    std::string text;
  };
  // The third number is the width of the degrees, 2 for latitude and 3 for longitude. The
  // neighbour just below 0.3f must give 2 tenths, which pins the cut to the exact single value.
  const std::vector<Case> cases = {
      {90 * 3600.0f, 'N', 2, "90000000"},
      {45.5f * 3600, 'S', 2, "4530000{"},
      {30, 'N', 2, "00003000"},
      {180 * 3600.0f, 'E', 3, "18000000{"},
      {180 * 3600.0f, 'W', 3, "180000000"},
      {0, 'S', 2, "0000000{"},
      {73 * 3600 + 46 * 60 + 40, 'W', 3, "073464000"},
      // Tenths are cut, never rounded up into the seconds.
      {59.96875f, 'N', 2, "00005990"},
      {30.96875f, 'E', 3, "00000309{"},
      {0.3f, 'N', 2, "00000030"},
      {std::nextafter(0.3f, 0.0f), 'N', 2, "00000020"},
      // Only "S" and "E" are south or east, on either axis.
      {3600, 'E', 2, "0100000{"},
      {3600, 'S', 3, "00100000{"},
      {3600, 'N', 3, "001000000"},
      {3600, 'X', 2, "01000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CoordText(c.t, c.hemisphere, c.digits), c.text);
  }
  // 45 degrees 59.99 minutes in single precision: T = 165599.40625, so the
  // seconds are 59.40625.
  const float t = platform::StoreSingle(45 * 3600.0L + static_cast<long double>(59.99f) * 60);
  // Singles of this size are 1/64 apart, so 165599.4 is held as 165599.40625. Checking it first
  // tells a wrong rounding here from a wrong cut in CoordText.
  EXPECT_EQ(t, 165599.40625f);
  EXPECT_EQ(CoordText(t, 'N', 2), "45595940");
}

TEST(BadNumberTest, LeadingZerosLonePointsAndSecondPoints) {
  // A zero is refused only when another digit follows it at the start of the text, so "05" is bad
  // but "0" and "0.5" are not. A minus sign in front lets "-05" pass.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"05", true},   {"00", true},  {"0.5.1", true}, {".", true},   {"1..", true},
      {"0", false},   {"0.5", false}, {".5", false},  {"0.", false}, {"45", false},
      {"-05", false}, {"-", false},  {"59.99", false},
  };
  for (const auto& [text, bad] : cases) EXPECT_EQ(BadNumber(text), bad) << text;
}

TEST(PadZerosTest, PadsInPlaceAndReturnsTheText) {
  std::string digits = "-300";
  // The zeros go in front of the minus sign, the form in which a negative elevation is stored.
  EXPECT_EQ(hubedit::PadZeros(digits, 6), "00-300");
  EXPECT_EQ(digits, "00-300");
  digits = "1234567";
  // A text longer than the width is neither cut nor changed, and a negative width does nothing.
  EXPECT_EQ(hubedit::PadZeros(digits, 6), "1234567");
  EXPECT_EQ(hubedit::PadZeros(digits, -1), "1234567");
}

// ---------------------------------------------------------------------------

using CoordinateDialogueTest = HubeditTest;

TEST_F(CoordinateDialogueTest, LatitudeScreenAndMinutesOnlyForWholeDegrees) {
  struct Case {
    std::string keys;
    std::string text;
    bool minutesAsked;
  };
  // Minutes are not asked for after 90, the upper limit, or after degrees with a fraction. With 0
  // degrees and 0.5 minutes the result is 30 seconds, 00003000.
  const std::vector<Case> cases = {
      {"n\r90\r", "90000000", false},
      {"S\r45.5\r", "4530000{", false},
      {"n\r0\r0.5\r", "00003000", true},
      {"N\r45\r59.99\r", "45595940", true},
      // Refused by BadNumber and asked again on the same row: 0.5 degrees.
      {"n\r05\r0.5.1\r.\r.5\r", "00300000", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    keys_.Type(c.keys);
    std::string latitude = "unchanged";
    hubedit::EnterLatitude(latitude);
    EXPECT_EQ(latitude, c.text);
    EXPECT_EQ(ScreenRow(1), RowWith({{2, " To return to previous menu, press <F1>"},
                                     {47, " To change entries, press <F10>"}}));
    EXPECT_TRUE(ColoursAre(1, 2, 40, 15, 4));
    EXPECT_TRUE(ColoursAre(1, 47, 32, 15, 4));
    EXPECT_EQ(ScreenRow(5), Col(20, "Geographic latitude:"));
    EXPECT_TRUE(testsupport::TextIs(6, 23, "North or South <N/S> ? "));
    EXPECT_TRUE(testsupport::TextIs(7, 23, "Degrees <0-90> ? "));
    // The last case follows one that filled row 8, so an empty row here also shows that
    // EnterLatitude clears what was left.
    EXPECT_EQ(ScreenRow(8).empty(), !c.minutesAsked);
  }
  EXPECT_EQ(ScreenRow(7), Col(23, "Degrees <0-90> ? .5"));
}

TEST_F(CoordinateDialogueTest, LongitudeFollowsTheLatitudeAndElevationItsEdges) {
  // 38.39 minutes are 38 minutes 23.4 seconds. For the elevation, 12.5 is not whole, 05 has a
  // leading zero and 60001 is too high, so -30 is the first answer accepted. It is stored in
  // tenths as 00-300.
  keys_.Type("n\r40\r38.39\r" "e\r180\r" "12.5\r05\r60001\r-30\r");
  std::string latitude, longitude, elevation;
  hubedit::EnterLatitude(latitude);
  hubedit::EnterLongitude(longitude);
  hubedit::EnterElevation(elevation);
  EXPECT_EQ(latitude, "40382340");
  EXPECT_EQ(longitude, "18000000{");
  EXPECT_EQ(elevation, "00-300");
  EXPECT_EQ(ScreenRow(9), "");
  EXPECT_EQ(ScreenRow(10), Col(20, "Geographic longitude:"));
  EXPECT_EQ(ScreenRow(11), Col(23, "East or West <E/W> ? E"));
  EXPECT_EQ(ScreenRow(12), Col(23, "Degrees <0-180> ? 180"));
  EXPECT_EQ(ScreenRow(13), "") << "no minutes for 180 degrees";
  EXPECT_EQ(ScreenRow(14), Col(20, "Elevation <feet> ? -30"));
  EXPECT_EQ(ScreenRow(15), Col(20, "(Enter whole number -30 to 60000)"));

  // 60000 in tenths fills all six places. "-0" is refused, and the 7 typed after it is taken.
  const std::vector<std::pair<std::string, std::string>> elevations = {
      {"0\r", "000000"}, {"60000\r", "600000"}, {"1234\r", "012340"}, {"-0\r7\r", "000070"}};
  for (const auto& [typed, text] : elevations) {
    keys_.Type(typed);
    hubedit::EnterElevation(elevation);
    EXPECT_EQ(elevation, text) << typed;
  }
}

TEST_F(CoordinateDialogueTest, F10AndF1EndEveryFieldAtOnce) {
  // The minutes of the longitude, its degrees, its hemisphere.
  for (const std::string before : {"w\r73\r4", "w\r7", ""}) {
    for (const auto& [key, f1, f10] :
         std::vector<std::tuple<std::string, std::string, std::string>>{{F(10), "", "F10"},
                                                                        {F(1), "F1", ""}}) {
      SCOPED_TRACE(before + (f1.empty() ? " F10" : " F1"));
      hubedit::F1Flag.clear();
      hubedit::F10Flag.clear();
      platform::Cls();
      // The key comes in the middle of an answer, with no Enter before it, and must end the
      // dialogue there.
      keys_.Type(before).Press(key);
      std::string longitude = "unchanged";
      hubedit::EnterLongitude(longitude);
      // The caller's text must be left alone, as no whole longitude was entered.
      EXPECT_EQ(longitude, "unchanged");
      EXPECT_EQ(hubedit::F1Flag, f1);
      EXPECT_EQ(hubedit::F10Flag, f10);
      EXPECT_EQ(keys_.Remaining(), 0u);
    }
  }
  // The elevation, too.
  hubedit::F10Flag.clear();
  keys_.Type("12").Press(F(10));
  std::string elevation = "unchanged";
  hubedit::EnterElevation(elevation);
  EXPECT_EQ(elevation, "unchanged");
  EXPECT_EQ(hubedit::F10Flag, "F10");
}

}  // namespace
