// The airport list browser on small databases: the first screen, paging,
// the search by a typed name, the switch of index, leaving, and the entries
// that name no airport.
#include "main-program/airport-browser.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "main-program/tests/airport-fixture.h"
#include "platform/console.h"
#include "testsupport/screen-script.h"
#include "testsupport/temp-work-dir.h"

namespace {

using mainprog::BrowseAirports;
using testsupport::ColoursAre;
using testsupport::CursorIs;
using testsupport::ExpectStillWaiting;
using testsupport::kBackspace;
using testsupport::kEnter;
using testsupport::ScreenRow;
using testsupport::ScriptedKeys;
using testsupport::TextIs;

// These tests run the airport browser on databases written into a temporary directory, with its
// input supplied as scripted keys and its output read back from the screen. A test puts its keys
// in a `ScriptedKeys` object first, then starts the browser; `ExpectStillWaiting` covers the runs
// where the browser should want more input, while the runs that leave through entry 3 call
// `BrowseAirports` directly. Pages are compared with the line lists the database fixture returns,
// so the expected order comes from the same records as the index files.
const std::string kBlankPageLine = std::string(72, ' ');

// Strips blanks at the end only. The page lines are padded to full field width while `ScreenRow`
// is compared without trailing blanks; the two leading blanks of a line must survive.
std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Rows 2 to 17 show index positions first to last (1-based) of `order`,
// and nothing below the last line.
::testing::AssertionResult PageShows(const std::vector<std::string>& order, long first,
                                     long last) {
  for (int row = 2; row <= 17; ++row) {
    // Row 2 holds record `first`, so with first = 16 row 2 is record 16 and row 17 is record 31.
    const long n = first + (row - 2);
    // Records count from 1 and the vector from 0, hence n - 1. `last` must not exceed
    // order.size(), or this reads past the end; rows beyond `last` must be empty.
    const std::string expected = n <= last ? Trimmed(order[n - 1]) : "";
    if (ScreenRow(row) != expected) {
      return ::testing::AssertionFailure()
             << "row " << row << " should show index record " << n << " \"" << expected
             << "\"\n" << testsupport::ScreenDump();
    }
  }
  return ::testing::AssertionSuccess();
}

class BrowserTest : public ::testing::Test {
 protected:
  // The fixtures write their files by relative name, so this directory has to exist before
  // anything is written. As a base class member it is constructed before the members of derived
  // fixtures.
  testsupport::TempWorkDir dir_;
};

class Browser40Test : public BrowserTest {
 protected:
  // Written anew for each test while the fixture is constructed, after `dir_`. Its line lists
  // supply the expected pages.
  fixture::AirportDatabase db_ = fixture::WriteAirportDatabase(40);
};

TEST_F(Browser40Test, FirstScreenShowsRecordsOneToSixteenWithItsPrompts) {
  ScriptedKeys keys;
  ASSERT_TRUE(ExpectStillWaiting([] { BrowseAirports(); }));

  EXPECT_TRUE(TextIs(1, 1, "  CITY                            CODE    AIRPORT                           "));
  EXPECT_TRUE(ColoursAre(1, 1, 76, 15, 12));
  EXPECT_TRUE(PageShows(db_.cityOrder, 1, 16));
  EXPECT_EQ(ScreenRow(18), std::string(77, '-'));
  EXPECT_TRUE(TextIs(19, 1, " Search by city:  type city name and press <ENTER> "));
  EXPECT_TRUE(ColoursAre(19, 1, 51, 15, 4));
  EXPECT_TRUE(TextIs(20, 1, " To scroll down, press <PAGE DOWN> "));
  EXPECT_TRUE(TextIs(21, 1, " To scroll up, press <PAGE UP>"));
  EXPECT_EQ(ScreenRow(22), "");
  EXPECT_TRUE(TextIs(23, 1, " To search by airport, type 1 and press <ENTER> "));
  EXPECT_TRUE(ColoursAre(20, 1, 48, 15, 0));
  EXPECT_TRUE(ColoursAre(23, 1, 48, 15, 0));
  EXPECT_TRUE(TextIs(24, 1, " To return to previous screen, type 3 and press <ENTER> "));
  EXPECT_TRUE(ColoursAre(24, 1, 56, 15, 1));
  // The page is printed in the colours row 24 left in force.
  EXPECT_TRUE(ColoursAre(2, 1, 72, 15, 1));
  EXPECT_TRUE(CursorIs(19, 60, true));
  // The missing-index message starts at row 20, column 20, inside the Page Down prompt. Column 20
  // falls on the "e" of "press", so an intact "ess <PAGE DOWN> " proves that nothing was printed
  // over it.
  EXPECT_TRUE(TextIs(20, 20, "ess <PAGE DOWN> "))
      << "no missing-index message over a good index";
}

// One key sequence with the page expected after each step; `keys` and `firstAfterEach` run in
// parallel and must have equal length.
struct PagingCase {
  std::string name;
  std::vector<std::string> keys;
  std::vector<long> firstAfterEach;  // first index record shown after each key
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name in its
// messages instead of a dump of the object.
void PrintTo(const PagingCase& c, std::ostream* os) { *os << c.name; }

class BrowserPagingTest : public ::testing::WithParamInterface<PagingCase>,
                          public Browser40Test {};

// The page is checked after every key of the sequence.
TEST_P(BrowserPagingTest, PageAfterEachKey) {
  const PagingCase& c = GetParam();
  ASSERT_EQ(c.keys.size(), c.firstAfterEach.size());
  // Each step starts a fresh browser and replays the keys from the first up to key i, since a run
  // can only be inspected once its script is used up. Eleven keys therefore take eleven runs.
  for (std::size_t i = 0; i < c.keys.size(); ++i) {
    ScriptedKeys keys;
    for (std::size_t k = 0; k <= i; ++k) keys.Press(c.keys[k]);
    ASSERT_TRUE(ExpectStillWaiting([] { BrowseAirports(); }));
    const long first = c.firstAfterEach[i];
    EXPECT_TRUE(PageShows(db_.cityOrder, first, first + 15)) << "after key " << i + 1;
    EXPECT_TRUE(CursorIs(19, 60, true));
  }
}

// With 40 records and 16 rows the last page starts at 40 - 15 = 25, so the second Page Down goes
// from 16 to 25 and not to 31. From 25, Page Up gives 10, Up gives 9, and the next Page Up stops
// at 1. The closing 1, 1, 2 pins a subtle point: after an Up at the top, the first Down leaves the
// page as it is and only the second one moves it.
INSTANTIATE_TEST_SUITE_P(
    Keys, BrowserPagingTest,
    ::testing::Values(
        // Page Down moves the centre by 15: position 23 shows records 16 to 31;
        // at the end the last page stays.
        PagingCase{"PageDownToTheEndAndBack",
                   {testsupport::PgDn(), testsupport::PgDn(), testsupport::PgDn(),
                    testsupport::Down(), testsupport::PgUp(), testsupport::Up(),
                    testsupport::PgUp(), testsupport::PgUp(), testsupport::Up(),
                    testsupport::Down(), testsupport::Down()},
                   {16, 25, 25, 25, 10, 9, 1, 1, 1, 1, 2}},
        // Page Up at the top keeps the first page.
        PagingCase{"PageUpAtTheTop", {testsupport::PgUp(), testsupport::Up()}, {1, 1}},
        PagingCase{"ArrowsStepOneRecord",
                   {testsupport::Down(), testsupport::Down(), testsupport::Down(),
                    testsupport::Up()},
                   {2, 3, 4, 3}},
        // Another extended key moves nothing.
        PagingCase{"OtherExtendedKeysAreIgnored",
                   {testsupport::PgDn(), testsupport::F(2)},
                   {16, 16}}),
    [](const auto& info) { return info.param.name; });

TEST_F(Browser40Test, TypedNameIsEchoedInUpperCaseThenSought) {
  {
    ScriptedKeys keys;
    keys.Type("new y");
    ASSERT_TRUE(ExpectStillWaiting([] { BrowseAirports(); }));
    EXPECT_TRUE(TextIs(19, 60, "NEW Y "));
    EXPECT_TRUE(PageShows(db_.cityOrder, 1, 16)) << "nothing is sought before Enter";
  }
  ScriptedKeys keys;
  keys.Type("new y").Press(kEnter);
  ASSERT_TRUE(ExpectStillWaiting([] { BrowseAirports(); }));
  // The bisection ends on MUNICH (26), next to where NEW Y stands.
  EXPECT_TRUE(PageShows(db_.cityOrder, 19, 34));
  // cityOrder counts from 0, so [26] is record 27. On a page starting at 19 it stands on row 2 +
  // 27 - 19 = 10, one row below the record the search ended on.
  EXPECT_EQ(ScreenRow(10), Trimmed(db_.cityOrder[26]));
  EXPECT_TRUE(TextIs(10, 3, "NEW YORK"));
  EXPECT_TRUE(TextIs(19, 60, std::string(19, ' '))) << "the entry is cleared";
  EXPECT_TRUE(CursorIs(19, 60, true));
}

TEST_F(Browser40Test, EntryEditing) {
  struct Case {
    std::string typed;
    std::string shown;  // at row 19, column 60
  };
  // The blanks at the end of an expected text matter: "AB " shows that the erased C is gone from
  // the screen. The Escape case is split into two literals because a hex escape would otherwise
  // take the following b as another digit.
  const std::vector<Case> cases = {
      {"abc" + kBackspace, "AB "},
      {kBackspace + "x", "X"},                // Backspace on an empty entry is ignored
      {"abcdefghijkl", "ABCDEFGHIJ        "},  // at most 10 characters
      {"a\x01\x1b" "b", "AB"},                // control characters and Escape are ignored
      {"a\x1f", "A\x1f"},                     // character 31 is taken
  };
  for (const Case& c : cases) {
    ScriptedKeys keys;
    keys.Type(c.typed);
    ASSERT_TRUE(ExpectStillWaiting([] { BrowseAirports(); }));
    EXPECT_TRUE(TextIs(19, 60, c.shown)) << "typed " << ::testing::PrintToString(c.typed);
  }
}

// The page starts seven records before the one found, held between 1 and 25: record 21 gives 14,
// and record 40 would give 33 but is held at 25. Leading blanks do not change the result for
// London. "3 " is sought as a name because of its trailing blank, and so does not leave the
// browser.
TEST_F(Browser40Test, SeekLandsNextToTheEntryInTheOrderOfTheKeys) {
  struct Case {
    std::string typed;
    long first;  // first record of the page shown
  };
  // LONDON sorts after the 9-character key "LONDON   ", so the search ends
  // on LOS ANGELES (21); a name before all keys gives 1, after all 40.
  const std::vector<Case> cases = {
      {"london", 14}, {"  london", 14}, {"a", 1}, {"zz", 25}, {"3 ", 1}};
  for (const Case& c : cases) {
    ScriptedKeys keys;
    keys.Type(c.typed).Press(kEnter);
    ASSERT_TRUE(ExpectStillWaiting([] { BrowseAirports(); }));
    EXPECT_TRUE(PageShows(db_.cityOrder, c.first, c.first + 15)) << "sought " << c.typed;
  }
}

// Calls the search without the browser around it. Lower-case input goes in directly, so the
// function itself has to ignore case. There is no "not found" result: an entry outside the range
// of keys still gives the nearest end, 1 or 40.
TEST_F(Browser40Test, SeekIndexKeyReturnsTheLastRecordProbed) {
  ScriptedKeys keys;  // a screen for the record reads' poll points
  mainprog::AirportIndexFile index = mainprog::AirportIndexFile::Open("CITY");
  ASSERT_EQ(index.Count(), 40);
  EXPECT_EQ(mainprog::SeekIndexKey(index, "new y"), 26);
  EXPECT_EQ(mainprog::SeekIndexKey(index, "LONDON"), 21);
  EXPECT_EQ(mainprog::SeekIndexKey(index, "a"), 1);
  EXPECT_EQ(mainprog::SeekIndexKey(index, "ZZ"), 40);
}

// Page Down has to empty the entry, so that the Enter after it finds nothing to seek. If "lon"
// survived, Enter would start a search and move the page away from 16.
TEST_F(Browser40Test, ScrollingDiscardsAHalfTypedName) {
  ScriptedKeys keys;
  keys.Type("lon").Press(testsupport::PgDn()).Press(kEnter);
  ASSERT_TRUE(ExpectStillWaiting([] { BrowseAirports(); }));
  EXPECT_TRUE(PageShows(db_.cityOrder, 16, 31));
  EXPECT_TRUE(TextIs(19, 60, std::string(19, ' ')));
}

TEST_F(Browser40Test, EnterOnAnEmptyEntryKeepsThePage) {
  ScriptedKeys keys;
  keys.Press(testsupport::PgDn()).Press(kEnter).Press(kEnter);
  ASSERT_TRUE(ExpectStillWaiting([] { BrowseAirports(); }));
  EXPECT_TRUE(PageShows(db_.cityOrder, 16, 31));
}

TEST_F(Browser40Test, OneSwitchesToAirportNamesAndTwoBack) {
  {
    ScriptedKeys keys;
    // Page Down comes first so that the switch is seen to reset the position as well as the order.
    keys.Press(testsupport::PgDn()).Type("1").Press(kEnter);
    ASSERT_TRUE(ExpectStillWaiting([] { BrowseAirports(); }));
    EXPECT_TRUE(PageShows(db_.portOrder, 1, 16)) << "the first page of the other order";
    EXPECT_EQ(ScreenRow(19), " Search by airport:  type airport name and press <ENTER>");
    EXPECT_TRUE(ColoursAre(19, 1, 57, 15, 4));
    // This prompt is 45 characters long against 48 for the one it replaces, so the row must be
    // blanked first or the last three characters of the old prompt would remain.
    EXPECT_EQ(ScreenRow(23), " To search by city, type 2 and press <ENTER>");
    EXPECT_TRUE(ColoursAre(23, 1, 45, 15, 0));
    // Row 23 was blanked in the colours the first page left in force.
    EXPECT_TRUE(ColoursAre(23, 46, 35, 15, 1));
    EXPECT_TRUE(TextIs(24, 1, " To return to previous screen, type 3 and press <ENTER> "));
    EXPECT_TRUE(ColoursAre(2, 1, 72, 15, 0)) << "pages are white on black after a switch";
    EXPECT_TRUE(CursorIs(19, 60, true));
  }
  {
    ScriptedKeys keys;
    keys.Type("1").Press(kEnter).Type("heathrow").Press(kEnter);
    ASSERT_TRUE(ExpectStillWaiting([] { BrowseAirports(); }));
    bool shown = false;
    // Only the presence of the name is checked, on whichever row it lands, so the test does not
    // depend on its exact place in the airport name order.
    for (int row = 2; row <= 17; ++row) shown |= ScreenRow(row).find("HEATHROW") != std::string::npos;
    EXPECT_TRUE(shown) << "the search goes by airport name\n" << testsupport::ScreenDump();
  }
  ScriptedKeys keys;
  keys.Type("1").Press(kEnter).Press(testsupport::PgDn()).Type("2").Press(kEnter);
  ASSERT_TRUE(ExpectStillWaiting([] { BrowseAirports(); }));
  EXPECT_TRUE(PageShows(db_.cityOrder, 1, 16));
  EXPECT_EQ(ScreenRow(19), " Search by city:  type city name and press <ENTER>");
  EXPECT_EQ(ScreenRow(23), " To search by airport, type 1 and press <ENTER>");
}

TEST_F(Browser40Test, ThreeLeavesWithAClearedScreen) {
  ScriptedKeys keys;
  keys.Press(testsupport::PgDn()).Type("3").Press(kEnter);
  BrowseAirports();
  // The browser has returned by itself here, and no scripted key may be left over. The checks
  // below also fix the state handed to the caller: an empty screen, with colours 0 on 15 still in
  // force.
  EXPECT_EQ(keys.Remaining(), 0u);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(ScreenRow(row), "") << "row " << row;
  EXPECT_TRUE(ColoursAre(1, 1, 80, 0, 15));
  EXPECT_TRUE(ColoursAre(25, 1, 80, 0, 15));
  EXPECT_EQ(platform::CurrentForeground(), 0);
  EXPECT_EQ(platform::CurrentBackground(), 15);
}

TEST_F(Browser40Test, ThirtyThreeIsANameToSeekNotTheWayOut) {
  ScriptedKeys keys;
  // Only an entry that is exactly "3" leaves; one that merely begins with it is sought like any
  // other name.
  keys.Type("33").Press(kEnter);
  EXPECT_TRUE(ExpectStillWaiting([] { BrowseAirports(); }));
}

TEST_F(BrowserTest, AnIndexOfTenShowsAllFromRecordOne) {
  const fixture::AirportDatabase db = fixture::WriteAirportDatabase(10);
  // The empty string stands for no key at all. Ten records fill rows 2 to 11, and rows 12 to 17
  // must stay empty whichever key is pressed, because there is no second page to move to.
  for (const std::string& key :
       {std::string(), testsupport::PgDn(), testsupport::Down(), testsupport::PgUp()}) {
    ScriptedKeys keys;
    if (!key.empty()) keys.Press(key);
    ASSERT_TRUE(ExpectStillWaiting([] { BrowseAirports(); }));
    EXPECT_TRUE(PageShows(db.cityOrder, 1, 10));
  }
}

TEST_F(BrowserTest, EmptyOrMissingIndexShowsTheMessageAndCreatesNothing) {
  fixture::WriteAirportDatabase(10);
  std::filesystem::remove("CITY.NDX");
  // The missing file has to be tried first, since the second pass creates an empty one. In both
  // passes paging and searching must cope with an index of no records.
  for (bool empty : {false, true}) {
    if (empty) testsupport::WriteFileBytes("CITY.NDX", "");
    ScriptedKeys keys;
    keys.Press(testsupport::PgDn()).Type("paris").Press(kEnter);
    ASSERT_TRUE(ExpectStillWaiting([] { BrowseAirports(); }));
    for (int row = 2; row <= 17; ++row) EXPECT_EQ(ScreenRow(row), "") << "row " << row;
    EXPECT_TRUE(TextIs(20, 20, " Index file (or databases) missing"));
    EXPECT_TRUE(CursorIs(19, 60, true));
    // On the first pass `empty` is false, so the file must still be absent; on the second it must
    // still be there.
    EXPECT_EQ(testsupport::FileIsThere("CITY.NDX"), empty) << "opening never creates it";
  }
}

TEST_F(BrowserTest, NoAirportFilesNoIndexesNothingCreated) {
  ScriptedKeys keys;
  // Tries both indexes, first by city and then by airport name, before leaving, so opening either
  // one would be caught if it created a file.
  keys.Type("1").Press(kEnter).Type("3").Press(kEnter);
  BrowseAirports();
  EXPECT_TRUE(std::filesystem::is_empty(dir_.path()));
}

TEST_F(BrowserTest, EntriesThatNameNoAirportShowBlankLines) {
  using testsupport::Airport;
  testsupport::WriteAirportFile("FILE-1.V4", {Airport("AAAA", "FIRST CITY", "FIRST PORT"),
                                              Airport("BBBB", "SECOND CITY", "SECOND PORT")});
  testsupport::WriteAirportFile("VURK", {Airport("CCCC", "THIRD CITY", "THIRD PORT")});
  // VORN is missing. The keys keep the file order here.
  std::string index;
  // The digit selects the data file in the order FILE-1.V4, VORN, VURK, and the number is a record
  // counted from 1. Between them the entries cover a number too high, zero, negative, a missing
  // file and a digit with no file.
  index += testsupport::IndexRecordBytes("A", '1', 1);
  index += testsupport::IndexRecordBytes("B", '1', 3);   // past the end of FILE-1.V4
  index += testsupport::IndexRecordBytes("C", '1', 0);
  index += testsupport::IndexRecordBytes("D", '3', -5);
  index += testsupport::IndexRecordBytes("E", '2', 1);   // VORN is missing
  index += testsupport::IndexRecordBytes("F", '4', 1);   // no such data file
  index += testsupport::IndexRecordBytes("G", '3', 1);
  index += testsupport::IndexRecordBytes("H", '1', 2);
  testsupport::WriteFileBytes("CITY.NDX", index);

  ScriptedKeys keys;
  ASSERT_TRUE(ExpectStillWaiting([] { BrowseAirports(); }));
  // The city is padded to 30 characters and the code to 6, with two blanks before each field:
  // "FIRST CITY" takes 20 more blanks, and "AAAA" is followed by 2 + 2.
  const std::string first = "  FIRST CITY" + std::string(20, ' ') + "  AAAA    FIRST PORT";
  EXPECT_EQ(ScreenRow(2), first);
  // Entries B to F each keep a row of their own, so the good entries after them stay at their
  // index positions: G on row 8 and H on row 9.
  for (int row = 3; row <= 7; ++row) {
    EXPECT_TRUE(TextIs(row, 1, kBlankPageLine)) << "row " << row;
  }
  EXPECT_EQ(ScreenRow(8), "  THIRD CITY" + std::string(20, ' ') + "  CCCC    THIRD PORT");
  EXPECT_EQ(ScreenRow(9), "  SECOND CITY" + std::string(19, ' ') + "  BBBB    SECOND PORT");
  EXPECT_FALSE(testsupport::FileIsThere("VORN"));
}

}  // namespace
