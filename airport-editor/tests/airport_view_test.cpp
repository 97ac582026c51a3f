// ShowRecord's six lines over a table of stored fields, and the view of
// FILE-1.V4 two airports a page.
#include <gtest/gtest.h>

#include "airport-editor/tests/hubedit-fixture.h"
#include "platform/console.h"

namespace {

using namespace hubedit_test;
using testsupport::Airport;
using testsupport::ColoursAre;
using testsupport::CursorIs;
using testsupport::ExpectStillWaiting;
using testsupport::F;
using testsupport::ScreenRow;

using ShowRecordTest = HubeditTest;

// ShowRecord of record 1 of a FILE-1.V4 holding `airport`, from row 2.
std::vector<std::string> Shown(const mainprog::AirportRecord& airport, bool aliasFlag = false,
                               std::string_view alias = "") {
  // The file has to be written and opened as number 1 before the call, because ShowRecord is given
  // only a record number. Clearing the screen keeps text of an earlier call out of the rows read
  // back.
  testsupport::WriteAirportFile("FILE-1.V4", {airport});
  hubedit::OpenDataFile(1, "FILE-1.V4");
  platform::Cls();
  platform::Locate(2, 1);
  hubedit::ShowRecord(1, aliasFlag, alias);
  std::vector<std::string> rows;
  // ShowRecord starts with an empty line, so from row 2 its six lines land on rows 3 to 8: rows[0]
  // is the code line and rows[5] the elevation.
  for (int row = 3; row <= 8; ++row) rows.push_back(ScreenRow(row));
  return rows;
}

// Latitude 45593040 reads as 45 degrees, 59 minutes, 30.4 seconds and the mark "0". 30.4 / 60 is
// 0.507, hence 59.51 minutes North. The longitude mark "{" makes 73 degrees 30 minutes East, and
// the elevation is held in tenths of a foot, so 012340 is 1234.
TEST_F(ShowRecordTest, ThePartsExampleInWords) {
  const auto rows = Shown(Airport("KJFK", "NEW YORK", "JOHN F KENNEDY", "45593040",
                                  "07330000{", "012340"));
  EXPECT_EQ(ScreenRow(2), "") << "an empty line first";
  EXPECT_EQ(rows[0], Col(23, "ICAO code  KJFK"));
  EXPECT_EQ(rows[1], Col(23, "Airport name  JOHN F KENNEDY"));
  EXPECT_EQ(rows[2], Col(23, "Location  NEW YORK"));
  EXPECT_EQ(rows[3], Col(23, "Latitude 45 degrees 59.51 minutes North"));
  EXPECT_EQ(rows[4], Col(23, "Longitude  73 degrees 30.00 minutes East"));
  EXPECT_EQ(rows[5], Col(23, "Elevation  1234 feet"));
  // Fields are shown with their padding: the hemisphere text fills six places.
  EXPECT_EQ(platform::TextAt(3, 23, 17), "ICAO code  KJFK  ");
  // "Longitude  73 degrees 30.00 minutes" takes 35 columns from column 23, so the hemisphere text
  // begins at column 58.
  EXPECT_EQ(platform::TextAt(7, 58, 6), " East ");
  // One empty line and six lines of text move the cursor from row 2 to row 9.
  EXPECT_TRUE(CursorIs(9, 1, true));
}

// The flag alone decides: with the flag false, the alias passed in is ignored.
TEST_F(ShowRecordTest, AliasFormOnlyWhenAsked) {
  EXPECT_EQ(Shown(Airport("KJFK"), true, "JFK")[0], Col(23, "ICAO code  JFK/KJFK"));
  EXPECT_EQ(platform::TextAt(3, 23, 21), "ICAO code  JFK/KJFK  ");
  EXPECT_EQ(Shown(Airport("KJFK"), false, "JFK")[0], Col(23, "ICAO code  KJFK"));
}

TEST_F(ShowRecordTest, CoordinateWordsMarksAndElevations) {
  struct Case {
    std::string latitude, longitude, elevation;
    std::string latitudeLine, longitudeLine, elevationLine;
  };
  // Each case gives three stored fields and the three lines expected from them. The singular
  // stands for values above zero up to exactly one, so half a minute is "0.50 minute" while zero
  // is "0.00 minutes". The choice is made before rounding: with the mark "J", one minute and 0.01
  // second still prints as 1.00 but takes "minutes". The singular words are padded with a blank,
  // which keeps the text after them in its column. The ":" case shows that latitude and longitude
  // use different limits, as the same mark gives South but West.
  const std::vector<Case> cases = {
      // Zero: "degrees", "minutes" and no hemisphere text.
      {"00000000", "000000000", "000000", "Latitude  0 degrees  0.00 minutes",
       "Longitude   0 degrees  0.00 minutes", "Elevation  0 feet"},
      {"0000000{", "00000000{", "00-300", "Latitude  0 degrees  0.00 minutes",
       "Longitude   0 degrees  0.00 minutes", "Elevation -30 feet"},
      // Exactly one degree, one minute, half a minute; one foot.
      {"01000000", "00100000{", "000010", "Latitude  1 degree   0.00 minutes North",
       "Longitude   1 degree   0.00 minutes East", "Elevation  1 foot"},
      {"00010000", "00000300{", "000005", "Latitude  0 degrees  1.00 minute  North",
       "Longitude   0 degrees  0.50 minute  East", "Elevation  .5 foot"},
      // The mark is the last digit of the seconds: "{", "|", "}" are 0 (one
      // minute stays "minute"), "J" to "R" are 1 to 9 (just above one
      // minute); every mark above "9" is south or east.
      {"0001000|", "00001000}", "000020", "Latitude  0 degrees  1.00 minute  South",
       "Longitude   0 degrees  1.00 minute  East", "Elevation  2 feet"},
      {"0001000J", "00001000R", "-00300", "Latitude  0 degrees  1.00 minutes South",
       "Longitude   0 degrees  1.00 minutes East", "Elevation -30 feet"},
      // Any other mark stays as it is: a letter ends the number, a digit is
      // the digit.
      {"0001000Z", "000010005", "600000", "Latitude  0 degrees  1.00 minute  South",
       "Longitude   0 degrees  1.00 minutes West", "Elevation  60000 feet"},
      // ":" is above "9" but not above character 58.
      {"0100000:", "00100000:", "000000", "Latitude  1 degree   0.00 minutes South",
       "Longitude   1 degree   0.00 minutes West", "Elevation  0 feet"},
      // Marks compare by their character code, 0 to 255.
      {"0100000\xC9", "00100000\xC9", "000000", "Latitude  1 degree   0.00 minutes South",
       "Longitude   1 degree   0.00 minutes East", "Elevation  0 feet"},
      // Leading zeros go only when the field holds a "-"; the number is then
      // read from the start of what is left.
      {"00000000", "000000000", "12-345", "Latitude  0 degrees  0.00 minutes",
       "Longitude   0 degrees  0.00 minutes", "Elevation  1.2 feet"},
      {"00000000", "000000000", "00300-", "Latitude  0 degrees  0.00 minutes",
       "Longitude   0 degrees  0.00 minutes", "Elevation  30 feet"},
      {"90000000", "180000000", "012340", "Latitude 90 degrees  0.00 minutes North",
       "Longitude 180 degrees  0.00 minutes West", "Elevation  1234 feet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.latitude + " " + c.longitude + " " + c.elevation);
    // Code, city and name are the same in every case, so only the last three lines are compared.
    const auto rows =
        Shown(Airport("TEST", "CITY", "PORT", c.latitude, c.longitude, c.elevation));
    EXPECT_EQ(rows[3], Col(23, c.latitudeLine));
    EXPECT_EQ(rows[4], Col(23, c.longitudeLine));
    EXPECT_EQ(rows[5], Col(23, c.elevationLine));
  }
}

// With F1Flag already set, not even the leading empty line is printed, so the cursor stays where
// Shown put it, at row 2, column 1.
TEST_F(ShowRecordTest, F1ShowsNothingOrStopsAfterTheCode) {
  hubedit::F1Flag = "F1";
  const auto rows = Shown(Airport("KJFK"));
  EXPECT_EQ(rows[0], "");
  EXPECT_TRUE(CursorIs(2, 1, true));
}

// ---------------------------------------------------------------------------

using ViewAirportsTest = HubeditTest;

// Each call of ViewAirports begins again at the first page. The test therefore runs it with no
// key, one key and two keys, and looks at the screen where the script runs out. Three records make
// two pages, and each page takes one key, so the third call returns.
TEST_F(ViewAirportsTest, EveryRecordTwoAPageThenBack) {
  testsupport::WriteAirportFile("FILE-1.V4", {Airport("AAA", "CITY A", "PORT A"),
                                              Airport("BBB", "CITY B", "PORT B"),
                                              Airport("CCC", "CITY C", "PORT C")});
  // Each airport takes seven rows, an empty one and six of text: rows 3 to 9 for the first and 10
  // to 16 for the second.
  ASSERT_TRUE(ExpectStillWaiting([] { hubedit::ViewAirports(); }));
  EXPECT_EQ(ScreenRow(1), Col(3, " To return to previous menu, press <F1>"));
  EXPECT_TRUE(ColoursAre(1, 3, 40, 15, 12));
  EXPECT_EQ(ScreenRow(21), Col(50, " To continue, press any key"));
  EXPECT_TRUE(ColoursAre(21, 50, 28, 15, 12));
  EXPECT_EQ(ScreenRow(3), "");
  EXPECT_EQ(ScreenRow(4), Col(23, "ICAO code  AAA"));
  EXPECT_EQ(ScreenRow(9), Col(23, "Elevation  13 feet"));
  EXPECT_EQ(ScreenRow(10), "");
  EXPECT_EQ(ScreenRow(11), Col(23, "ICAO code  BBB"));
  EXPECT_EQ(ScreenRow(16), Col(23, "Elevation  13 feet"));

  keys_.Type("x");
  ASSERT_TRUE(ExpectStillWaiting([] { hubedit::ViewAirports(); }));
  EXPECT_EQ(ScreenRow(4), Col(23, "ICAO code  CCC"));
  // The last page holds a single airport. An empty row 11 shows that BBB from the page before was
  // cleared away.
  EXPECT_EQ(ScreenRow(11), "");
  EXPECT_EQ(ScreenRow(21), Col(50, " To continue, press any key")) << "outside the text window";

  keys_.Type("xx");
  hubedit::ViewAirports();
  // A normal end clears the text rows, turns the cursor on again and leaves file 1 closed.
  for (int row = 3; row <= 20; ++row) EXPECT_EQ(ScreenRow(row), "") << row;
  EXPECT_TRUE(platform::CursorVisible());
  EXPECT_FALSE(hubedit::DataFile(1));
}

TEST_F(ViewAirportsTest, OneRecordIsListedAndNoneIsEmpty) {
  testsupport::WriteAirportFile("FILE-1.V4", {Airport("KJFK")});
  ASSERT_TRUE(ExpectStillWaiting([] { hubedit::ViewAirports(); }));
  EXPECT_EQ(ScreenRow(4), Col(23, "ICAO code  KJFK"));

  // The empty file comes first and is then removed, so the second pass runs with no file at all.
  // Both must give the same message.
  for (bool present : {true, false}) {
    SCOPED_TRACE(present ? "empty file" : "no file");
    if (present) {
      testsupport::WriteFileBytes("FILE-1.V4", "");
    } else {
      std::filesystem::remove("FILE-1.V4");
    }
    // This run has no key and stops at the message, where the screen can be read. The next run
    // gets the key and returns.
    ASSERT_TRUE(ExpectStillWaiting([] { hubedit::ViewAirports(); }));
    EXPECT_EQ(ScreenRow(15), Col(20, "FILE-1.V4 IS EMPTY"));
    EXPECT_EQ(ScreenRow(23), Col(50, "To continue, press any key"));
    keys_.Type("x");
    hubedit::ViewAirports();
    // The file must still be there if it was empty and must not appear if it was missing.
    EXPECT_EQ(testsupport::FileIsThere("FILE-1.V4"), present) << "opening creates nothing";
  }
}

// F1 is taken at the first page's wait, so CCC is never reached. Unlike the normal end, this way
// out does not clear the page.
TEST_F(ViewAirportsTest, F1ReturnsAtTheNextKeyWait) {
  testsupport::WriteAirportFile("FILE-1.V4", {Airport("AAA"), Airport("BBB"), Airport("CCC")});
  keys_.Press(F(1));
  hubedit::ViewAirports();
  EXPECT_EQ(hubedit::F1Flag, "F1");
  EXPECT_EQ(ScreenRow(4), Col(23, "ICAO code  AAA")) << "the first page stays until the menu";
  // The key was used up by the wait, so it can't act a second time on the menu.
  EXPECT_EQ(keys_.Remaining(), 0u);
}

}  // namespace
