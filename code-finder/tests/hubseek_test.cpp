// HUBSEEK with scripted keys: its browser prompts, the coordinate block of
// an airport of each data file, the search by the padded code, the field
// input's ends, and the whole program from the browser to the last "N".
#include "code-finder/hubseek.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "main-program/tests/airport-fixture.h"
#include "platform/console.h"
#include "testsupport/airport-files.h"
#include "testsupport/screen-script.h"
#include "testsupport/temp-work-dir.h"

namespace {

using testsupport::Airport;
using testsupport::ExpectStillWaiting;
using testsupport::kEnter;
using testsupport::ScreenRow;
using testsupport::ScriptedKeys;
using testsupport::TextIs;

// The block ShowCoordinates writes for a field input accepted on row 12.
struct Block {
  // The numbers are kept as text with the blanks that PrintNumber puts around them, so 35 degrees
  // is written " 35 " in the expected values.
  std::string name, city, code;
  std::string latitudeHemisphere, longitudeHemisphere;
  std::string latDegrees, latMinutes, latSeconds;
  std::string lonDegrees, lonMinutes, lonSeconds;
};

// Columns count from 1, so Col(20, "ZZZ") is 19 blanks and then the text. Blanks at the end of the
// text are kept, and a comparison with a trimmed row would then fail.
std::string Col(int column, std::string_view text) {
  return std::string(column - 1, ' ') + std::string(text);
}

// A screen row with texts at their columns, trailing blanks removed.
std::string RowWith(std::initializer_list<std::pair<int, std::string>> texts) {
  std::string row(80, ' ');
  // Each replace overwrites as many blanks as the text has characters, so the later columns stay
  // where they are and the order of the pairs does not matter while the texts do not overlap.
  for (const auto& [column, text] : texts) row.replace(column - 1, text.size(), text);
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}

::testing::AssertionResult BlockShown(const Block& b, int firstRow = 14) {
  const std::vector<std::string> expected = {
      RowWith({{20, b.name}}),
      RowWith({{20, b.city}}),
      RowWith({{20, b.code}}),
      RowWith({{20, "Latitude " + b.latitudeHemisphere}, {40, "Longitude " + b.longitudeHemisphere}}),
      RowWith({{23, "Degrees " + b.latDegrees}, {43, "Degrees " + b.lonDegrees}}),
      RowWith({{23, "minutes " + b.latMinutes}, {43, "minutes " + b.lonMinutes}}),
      RowWith({{23, "seconds " + b.latSeconds}, {43, "seconds " + b.lonSeconds}}),
  };
  // The seven expected lines cover rows 14 to 20 by default. The check stops at the first row that
  // differs and adds the whole screen to the message.
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const int row = firstRow + static_cast<int>(i);
    if (ScreenRow(row) != expected[i]) {
      return ::testing::AssertionFailure() << "row " << row << " should read \"" << expected[i]
                                           << "\"\n" << testsupport::ScreenDump();
    }
  }
  return ::testing::AssertionSuccess();
}

// ShowCoordinates as the program calls it: after the code field, with the
// cursor at column 1 of row 12.
void ShowCoordinatesAfterField(std::string code) {
  platform::Locate(12, 1);
  // Does the padding that RunHubseek does before its call. An empty code becomes six blanks, and a
  // code longer than six characters would be cut here.
  code.resize(6, ' ');
  codefinder::ShowCoordinates(code);
}

// The data files are named without a directory, so every test gets a working directory of its own
// and cannot see the files of another.
class HubseekTest : public ::testing::Test {
 protected:
  testsupport::TempWorkDir dir_;
};

class HubseekDatabaseTest : public HubseekTest {
 protected:
  // Members of the base class are built first, so the scratch directory already exists when the
  // database is written.
  fixture::AirportDatabase db_ = fixture::WriteAirportDatabase(40);
};

// Three browser sessions, each with its own script. ExpectStillWaiting passes when the keys run
// out while the browser still waits for one, which leaves its screen in place to be read.
TEST_F(HubseekDatabaseTest, BrowserFooterUsesHubseeksWording) {
  {
    ScriptedKeys keys;
    ASSERT_TRUE(ExpectStillWaiting([] { codefinder::BrowseAirports(); }));
    EXPECT_EQ(ScreenRow(19), " Search by city:  type city name and press <ENTER>");
    EXPECT_EQ(ScreenRow(23), " To search by airport, press <1> and <ENTER>");
    EXPECT_EQ(ScreenRow(24), " To return to previous screen, press <3> and <ENTER>");
    // The city names are padded while screen rows are compared without trailing blanks, so the
    // padding is cut first. For a name of blanks only, npos + 1 wraps to 0 and gives an empty
    // string.
    EXPECT_EQ(ScreenRow(2), db_.cityOrder[0].substr(0, db_.cityOrder[0].find_last_not_of(' ') + 1));
  }
  {
    ScriptedKeys keys;
    keys.Type("1").Press(kEnter);
    ASSERT_TRUE(ExpectStillWaiting([] { codefinder::BrowseAirports(); }));
    EXPECT_EQ(ScreenRow(19), " Search by airport:  type airport name and press <ENTER>");
    EXPECT_EQ(ScreenRow(23), " To search by city, press <2> and <ENTER>");
  }
  ScriptedKeys keys;
  // Going to the airport search and back must bring the first footer wording back, not leave the
  // line about the city search.
  keys.Type("1").Press(kEnter).Type("2").Press(kEnter);
  ASSERT_TRUE(ExpectStillWaiting([] { codefinder::BrowseAirports(); }));
  EXPECT_EQ(ScreenRow(23), " To search by airport, press <1> and <ENTER>");
  EXPECT_EQ(ScreenRow(24), " To return to previous screen, press <3> and <ENTER>");
}

TEST_F(HubseekDatabaseTest, CoordinateBlockForAnAirportOfEachFile) {
  struct Case {
    std::string code;
    Block block;
  };
  const std::vector<Case> cases = {
      // FILE-1.V4
      {"RJAA", {"NARITA", "TOKYO", "RJAA", "North", "East", " 35 ", " 45 ", " 53 ", " 140 ", " 23 ",
                " 11 "}},
      // VORN
      {"EGLL", {"HEATHROW", "LONDON", "EGLL", "North", "West", " 51 ", " 28 ", " 39 ", " 0 ", " 27 ",
                " 41 "}},
      // VURK, with tenths of a second
      {"KJFK", {"JOHN F KENNEDY INTL", "NEW YORK", "KJFK", "North", "West", " 40 ", " 38 ",
                " 23.5 ", " 73 ", " 46 ", " 40 "}},
      {"YSSY", {"KINGSFORD SMITH", "SYDNEY", "YSSY", "South", "East", " 33 ", " 56 ", " 46 ",
                " 151 ", " 10 ", " 38 "}},
  };
  for (const Case& c : cases) {
    ScriptedKeys keys;
    ShowCoordinatesAfterField(c.code);
    EXPECT_TRUE(BlockShown(c.block)) << c.code;
    // The block starts on row 14 and has seven lines, so the cursor ends on row 21. RunHubseek
    // counts on this when it places its next question two rows lower.
    EXPECT_TRUE(testsupport::CursorIs(21, 1, true)) << c.code;
  }
}

TEST_F(HubseekDatabaseTest, CodeNotThereIsSaidSo) {
  ScriptedKeys keys;
  ShowCoordinatesAfterField("ZZZ");
  // The field was on row 12 and ShowCoordinates ends two lines before it prints, so row 13 stays
  // empty and the message stands on row 14.
  EXPECT_EQ(ScreenRow(13), "");
  EXPECT_EQ(ScreenRow(14), Col(20, "ZZZ is not in database"));
  EXPECT_EQ(platform::CursorRow(), 15);
  // An empty code is searched as six blanks.
  platform::Cls();
  ShowCoordinatesAfterField("");
  EXPECT_EQ(ScreenRow(14), Col(20, " is not in database"));
}

// Both files hold KJFK under different names. The search stops at the first file with a match, so
// the entry of FILE-1.V4 is shown and the one in VURK is not reached.
TEST_F(HubseekTest, FileOneWinsOverTheReferenceFiles) {
  testsupport::WriteAirportFile("FILE-1.V4", {Airport("KJFK", "MY CITY", "MY AIRPORT")});
  testsupport::WriteAirportFile("VURK", {Airport("KJFK", "NEW YORK", "JOHN F KENNEDY INTL")});
  ScriptedKeys keys;
  ShowCoordinatesAfterField("KJFK");
  EXPECT_EQ(ScreenRow(14), Col(20, "MY AIRPORT"));
  EXPECT_EQ(ScreenRow(15), Col(20, "MY CITY"));
  EXPECT_FALSE(testsupport::FileIsThere("VORN")) << "a missing data file is not created";
}

TEST_F(HubseekTest, PaddedCodeMatchesTheStoredFieldAsItIs) {
  // These codes begin with ABC too, in the file that is searched first. A comparison by prefix
  // would stop here and show PORT ABCD or PORT ABCE instead of going on to VORN.
  testsupport::WriteAirportFile("FILE-1.V4", {Airport("ABCD", "CITY ABCD", "PORT ABCD"),
                                              Airport("ABCE", "CITY ABCE", "PORT ABCE")});
  testsupport::WriteAirportFile("VORN", {Airport("ABC", "CITY ABC", "PORT ABC")});
  ScriptedKeys keys;
  ShowCoordinatesAfterField("ABC");
  EXPECT_EQ(ScreenRow(14), Col(20, "PORT ABC"));
  EXPECT_EQ(ScreenRow(16), Col(20, "ABC")) << "the code field as stored";
  // ScreenRow comes without trailing blanks, so only this look at the cells themselves shows that
  // the code was printed with its padding.
  EXPECT_TRUE(TextIs(16, 20, "ABC   "));
}

TEST_F(HubseekTest, FindAirportCodeProbesByTheStoredField) {
  std::vector<mainprog::AirportRecord> airports;
  // Bisection needs the records in ascending order of the padded code. A blank sorts before digits
  // and letters, so "A" comes before "AB" and "B" before "B1".
  for (const char* code : {"A", "AB", "ABC", "B", "B1", "C", "CA"}) {
    airports.push_back(Airport(code, std::string("CITY ") + code, std::string("PORT ") + code));
  }
  testsupport::WriteAirportFile("VURK", airports);
  ScriptedKeys keys;
  platform::RecordFile file = platform::RecordFile::OpenReadOnly("VURK", 91);
  std::string buffer;
  // Record numbers start at 1. Looking up every record covers the first and last ones too, where a
  // wrong bound in the bisection would show.
  for (long n = 1; n <= 7; ++n) {
    const std::string code = mainprog::AirportRecord::Parse(file.Get(n)).code;
    EXPECT_EQ(codefinder::FindAirportCode(file, code, 7, buffer), n) << code;
    // The code takes the six characters from offset 30 of the record, so this proves that the last
    // record probed is the matching one.
    EXPECT_EQ(buffer.substr(30, 6), code) << "the match is in the record buffer";
  }
  // "AA" sorts between "A" and "AB", so the search has to end inside the range without a match,
  // not at one of its ends.
  EXPECT_EQ(codefinder::FindAirportCode(file, "AA    ", 7, buffer), 0);
  EXPECT_EQ(codefinder::FindAirportCode(file, "ABC", 7, buffer), 0) << "unpadded never matches";
  // The file does hold "A", but a count of 0 leaves no record to probe, so the result is 0.
  EXPECT_EQ(codefinder::FindAirportCode(file, "A     ", 0, buffer), 0) << "no records";
}

TEST_F(HubseekTest, HemisphereAndSecondsFromTheSecondsField) {
  struct Case {
    char mark;
    std::string latitude, longitude;
  };
  // Every character above "9" is south or east, not only "{".
  const std::vector<Case> cases = {
      {'{', "South", "East"}, {'|', "South", "East"}, {'}', "South", "East"},
      {'J', "South", "East"}, {'R', "South", "East"}, {'N', "South", "East"},
      {'0', "North", "West"}, {'7', "North", "West"},
  };
  for (const Case& c : cases) {
    const std::string mark(1, c.mark);
    // The same mark closes both fields. Latitude 05 04 123 reads as 5 degrees, 4 minutes and 12.3
    // seconds, longitude 177 05 099 as 177 degrees, 5 minutes and 9.9 seconds.
    testsupport::WriteAirportFile(
        "FILE-1.V4", {Airport("TEST", "TEST CITY", "TEST AIRPORT", "0504123" + mark,
                              "17705099" + mark, "000130")});
    ScriptedKeys keys;
    ShowCoordinatesAfterField("TEST");
    EXPECT_TRUE(BlockShown({"TEST AIRPORT", "TEST CITY", "TEST", c.latitude, c.longitude, " 5 ",
                            " 4 ", " 12.3 ", " 177 ", " 5 ", " 9.9 "}))
        << "mark " << c.mark;
  }
}

TEST_F(HubseekTest, SecondsAreShownInTheShortestFormOfTheirValue) {
  struct Case {
    std::string latitudeSeconds, longitudeSeconds;  // the three digits of tenths
    std::string latitudeShown, longitudeShown;
  };
  // Tenths divided by 10 in double precision: 8.2 is not 8.199999999999999.
  const std::vector<Case> cases = {
      {"082", "641", " 8.2 ", " 64.1 "},
      {"999", "088", " 99.9 ", " 8.8 "},
      {"005", "000", " .5 ", " 0 "},
  };
  for (const Case& c : cases) {
    // The closing "0" is the hemisphere character and gives North and West. With "082" the
    // latitude field is "05040820", which shows 8.2 seconds. Values of 60 and more, such as 99.9,
    // are shown as they are stored.
    testsupport::WriteAirportFile(
        "FILE-1.V4", {Airport("TEST", "TEST CITY", "TEST AIRPORT", "0504" + c.latitudeSeconds + "0",
                              "17705" + c.longitudeSeconds + "0", "000130")});
    ScriptedKeys keys;
    ShowCoordinatesAfterField("TEST");
    EXPECT_TRUE(BlockShown({"TEST AIRPORT", "TEST CITY", "TEST", "North", "West", " 5 ", " 4 ",
                            c.latitudeShown, " 177 ", " 5 ", c.longitudeShown}))
        << c.latitudeSeconds << " " << c.longitudeSeconds;
  }
}

// The whole program with scripted keys.
class HubseekRunTest : public HubseekDatabaseTest {
 protected:
  // Leaves the browser and answers the first question.
  static void ThroughBrowser(ScriptedKeys& keys, std::string_view answer = "y") {
    // PgDn is a key the browser handles without ending; "3" and Enter leave it. The answer needs
    // no Enter, because RunHubseek reads the first question key by key and not through a field.
    keys.Press(testsupport::PgDn()).Type("3").Press(kEnter).Type(answer);
  }
};

TEST_F(HubseekRunTest, QuestionAfterTheBrowser) {
  ScriptedKeys keys;
  // After the browser come three keys that are neither Y nor N: a letter, a function key and
  // Enter. Each must be passed over, with the question still waiting.
  keys.Type("3").Press(kEnter).Type("x").Press(testsupport::F(1)).Type("\r");
  ASSERT_TRUE(ExpectStillWaiting([] { codefinder::RunHubseek(); }));
  EXPECT_EQ(ScreenRow(10), Col(20, "Need coordinates for an airport ? <Y/N>"));
  for (int row : {1, 2, 12, 19, 24}) EXPECT_EQ(ScreenRow(row), "") << "row " << row;
  EXPECT_TRUE(testsupport::ColoursAre(10, 20, 40, 15, 0));
  EXPECT_TRUE(testsupport::ColoursAre(1, 1, 80, 15, 0)) << "cleared white on black";
}

TEST_F(HubseekRunTest, NToTheQuestionEndsTheProgram) {
  ScriptedKeys keys;
  ThroughBrowser(keys, "n");
  EXPECT_EQ(codefinder::RunHubseek(), 0);
  // No key left over means that the program read the whole script and returned on the last key,
  // not earlier.
  EXPECT_EQ(keys.Remaining(), 0u);
}

TEST_F(HubseekRunTest, CodesOneAfterTheOtherUntilN) {
  {
    ScriptedKeys keys;
    ThroughBrowser(keys);
    // Without Enter the field is still open, so the screen shows the letters already turned into
    // capitals as they are typed.
    keys.Type("kjfk");
    ASSERT_TRUE(ExpectStillWaiting([] { codefinder::RunHubseek(); }));
    EXPECT_EQ(ScreenRow(12), Col(20, "Enter Airport code KJFK"));
    // The prompt takes 19 characters from column 20, so the field starts at column 39 and four
    // typed letters bring the cursor to 43.
    EXPECT_TRUE(testsupport::CursorIs(12, 43, true));
  }
  {
    ScriptedKeys keys;
    ThroughBrowser(keys);
    keys.Type("kjfk\r");
    ASSERT_TRUE(ExpectStillWaiting([] { codefinder::RunHubseek(); }));
    EXPECT_TRUE(BlockShown({"JOHN F KENNEDY INTL", "NEW YORK", "KJFK", "North", "West", " 40 ",
                            " 38 ", " 23.5 ", " 73 ", " 46 ", " 40 "}));
    // The block leaves the cursor on row 21 and the question goes two rows lower. Its 16
    // characters from column 20 put the answer at column 36.
    EXPECT_EQ(ScreenRow(23), Col(20, "ANOTHER ? <Y/N>"));
    EXPECT_TRUE(testsupport::CursorIs(23, 36, true));
  }
  {
    // Y asks for the next code on a cleared screen.
    ScriptedKeys keys;
    ThroughBrowser(keys);
    keys.Type("kjfk\ry\rxyz\r");
    ASSERT_TRUE(ExpectStillWaiting([] { codefinder::RunHubseek(); }));
    EXPECT_EQ(ScreenRow(12), Col(20, "Enter Airport code XYZ"));
    EXPECT_EQ(ScreenRow(14), Col(20, "XYZ is not in database"));
    // The one-line message leaves the cursor on row 15, so the question now stands on row 17
    // instead of 23.
    EXPECT_EQ(ScreenRow(17), Col(20, "ANOTHER ? <Y/N>"));
    // Rows 15, 18 and 20 held parts of the KJFK block, so they are empty only if the screen was
    // cleared between the two codes.
    for (int row : {10, 15, 18, 20}) EXPECT_EQ(ScreenRow(row), "") << "row " << row;
  }
  ScriptedKeys keys;
  ThroughBrowser(keys);
  // Unlike the first question, ANOTHER is answered through a field, so its "n" takes effect only
  // with the Enter after it.
  keys.Type("kjfk\ry\rxyz\rn\r");
  EXPECT_EQ(codefinder::RunHubseek(), 0);
  EXPECT_EQ(keys.Remaining(), 0u);
  // RunHubseek clears the screen before it looks at the answer, so nothing remains after the final
  // N either.
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(ScreenRow(row), "") << "row " << row;
}

TEST_F(HubseekRunTest, FunctionKeysEndTheFields) {
  struct Case {
    std::string name;
    std::vector<std::string> keys;  // after the browser and the first "y"
    std::string row12, row14;       // the screen once the script has run out
  };
  const std::vector<Case> cases = {
      // F1 or F10 ends the code with the text typed so far.
      {"F1InCode", {"KJ", testsupport::F(1)}, "Enter Airport code KJ", "KJ is not in database"},
      {"F10InCode", {"EGL", testsupport::F(10)}, "Enter Airport code EGL",
       "EGL is not in database"},
      // An empty code is six blanks.
      {"F1OnEmptyCode", {testsupport::F(1)}, "Enter Airport code", " is not in database"},
      // F1 or F10 at the question asks for the next code.
      {"F10AtTheQuestion", {"XX\r", testsupport::F(10)}, "Enter Airport code", ""},
      {"F1AtTheQuestion", {"XX\r", testsupport::F(1)}, "Enter Airport code", ""},
      // Enter on an empty code beeps and waits; F5 means nothing here.
      {"EnterOnEmptyCode", {"\r", testsupport::F(5)}, "Enter Airport code", ""},
      // A value above 999999 is erased and asked again; letters have the value 0.
      {"ValueOutOfRange", {"1E7\r"}, "Enter Airport code", ""},
      {"DigitsWithinRange", {"999999\r"}, "Enter Airport code 999999",
       "999999 is not in database"},
  };
  for (const Case& c : cases) {
    ScriptedKeys keys;
    ThroughBrowser(keys);
    for (const std::string& k : c.keys) {
      // A function key is a string of two characters, a zero and its scan code, and must arrive as
      // one key. Type would be meant for plain text, which is sent character by character.
      if (k.size() == 2 && k[0] == '\0') {
        keys.Press(k);
      } else {
        keys.Type(k);
      }
    }
    ASSERT_TRUE(ExpectStillWaiting([] { codefinder::RunHubseek(); })) << c.name;
    EXPECT_EQ(ScreenRow(12), Col(20, c.row12)) << c.name << "\n" << testsupport::ScreenDump();
    // Col(20, "") would be 19 blanks and never equal a trimmed empty row, so an empty expectation
    // is compared as such.
    EXPECT_EQ(ScreenRow(14), c.row14.empty() ? "" : Col(20, c.row14)) << c.name;
  }
}

TEST_F(HubseekTest, FieldFormEndsOnF1AndF10AndKeepsTypedAheadKeys) {
  struct Case {
    std::string name;
    std::vector<std::string> keys;
    std::string typedAhead;
    std::string result;
    float endedByKey;
    // Enter moves the cursor to column 1, while F1 and F10 leave it behind the text: the field
    // starts at column 39, so two letters end at 41 and none at 39.
    int cursorRow, cursorColumn;
  };
  const std::vector<Case> cases = {
      {"Enter", {"A", "B", "\r"}, "", "AB", mainprog::kFalse, 12, 1},
      {"F1", {"a", "b", testsupport::F(1)}, "", "AB", mainprog::kTrue, 12, 41},
      {"F10", {"x", testsupport::F(10)}, "", "X", mainprog::kTrue, 12, 40},
      {"F10OnEmpty", {testsupport::F(10)}, "", "", mainprog::kTrue, 12, 39},
      // Keys typed before the field starts are not thrown away.
      {"TypedAhead", {}, "kj\r", "KJ", mainprog::kFalse, 12, 1},
  };
  for (const Case& c : cases) {
    ScriptedKeys keys;
    keys.TypeAhead(c.typedAhead);
    for (const std::string& k : c.keys) keys.Press(k);
    // Starting from TRUE makes the cases that end with Enter meaningful: they read FALSE only if
    // the form clears the flag at entry.
    codefinder::FieldEndedByKey = mainprog::kTrue;  // cleared at entry
    std::string result;
    mainprog::InputField(codefinder::HubseekFieldForm(), 12, 39, "", codefinder::kCodeAlphabet,
                         999999, 0, 6, result);
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(codefinder::FieldEndedByKey, c.endedByKey) << c.name;
    EXPECT_EQ(platform::CursorRow(), c.cursorRow) << c.name;
    EXPECT_EQ(platform::CursorColumn(), c.cursorColumn) << c.name;
    EXPECT_EQ(mainprog::GoMain, mainprog::kFalse) << "HUBSEEK does not use GoMain";
  }
}

TEST_F(HubseekTest, NothingIsCreatedWithoutAnyFile) {
  ScriptedKeys keys;
  // With no data files the browser still has to open and close, and the search for "abc" must end
  // in the message without opening anything for writing.
  keys.Type("3\ryabc\rn\r");
  EXPECT_EQ(codefinder::RunHubseek(), 0);
  EXPECT_TRUE(std::filesystem::is_empty(dir_.path()));
}

}  // namespace
