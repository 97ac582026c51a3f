// ENTRDAT's screens with scripted keys: the FLIGHT PROFILES MENU, the list
// screens, the reviews, the Short Lists and SHORT, the DATE MENU.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "flight-batch/tests/batch-fixture.h"
#include "main-program/basic-text.h"
#include "main-program/kovamain/entrdat.h"
#include "main-program/potentials.h"
#include "main-program/util-k.h"
#include "platform/console.h"
#include "platform/errors.h"
#include "platform/keyevents.h"
#include "testsupport/fake-process-runner.h"
#include "testsupport/screen-script.h"
#include "testsupport/temp-work-dir.h"

namespace {

using batchfixture::Flight;
using mainprog::FlightProfile;
using testsupport::ColoursAre;
using testsupport::CursorIs;
using testsupport::ExpectStillWaiting;
using testsupport::F;
using testsupport::FileIsThere;
using testsupport::kEnter;
using testsupport::ReadFileBytes;
using testsupport::ScreenRow;
using testsupport::TextIs;
using testsupport::WriteFileBytes;

FlightProfile Trip(std::string title, int legs = 1) {
  std::vector<mainprog::AltitudeLeg> altitudes;
  for (int i = 0; i < legs; ++i) altitudes.push_back({30000.0f + 1000 * i, 10.0f + i});
  return Flight(title, "01/1999", "KAAA", "EBBB", 20, altitudes, 25);
}

std::string Big(const std::vector<FlightProfile>& flights) { return batchfixture::BigText(flights); }

class EntrdatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mainprog::RouteAndArmGoMain();
    kovamain::NoBigFiles = mainprog::kFalse;
    kovamain::BigFileCount = 0;
  }
  // The menu, keys typed beforehand; false when it returned with GoMain TRUE.
  bool Menu() {
    kovamain::FlightProfilesMenu(chosen);
    return mainprog::GoMain == mainprog::kFalse;
  }
  testsupport::TempWorkDir dir_;
  testsupport::ScriptedKeys keys_;
  testsupport::FakeClock clock_;
  testsupport::FakeProcessRunner children_;
  std::string chosen;
};

TEST_F(EntrdatTest, TheMenuScreen) {
  EXPECT_TRUE(ExpectStillWaiting([&] { Menu(); }));
  EXPECT_TRUE(TextIs(1, 1, " To return to MAIN MENU, press <F1> "));
  EXPECT_TRUE(ColoursAre(1, 1, 36, 15, 4));
  EXPECT_TRUE(TextIs(5, 13, "\xC9" + std::string(15, '\xCD') + " FLIGHT PROFILES MENU " +
                                std::string(16, '\xCD') + "\xBB"));
  EXPECT_TRUE(TextIs(7, 29, "All flights in database"));
  EXPECT_TRUE(ColoursAre(7, 29, 23, 14, 1));
  EXPECT_TRUE(TextIs(11, 14, " <3> Radiation received on each flight in database"));
  EXPECT_TRUE(ColoursAre(11, 14, 51, 15, 1));
  EXPECT_TRUE(TextIs(13, 21, "Selected flights in database (Short List)"));
  EXPECT_TRUE(ColoursAre(13, 21, 41, 14, 1));
  EXPECT_TRUE(TextIs(17, 14, " <6> Radiation received on each flight on Short List"));
  EXPECT_TRUE(TextIs(19, 13, "\xC8" + std::string(53, '\xCD') + "\xBC"));
  EXPECT_TRUE(TextIs(21, 14, "Press 1, 2, 3, 4, 5, or 6 and <ENTER> "));
  EXPECT_TRUE(ColoursAre(21, 14, 38, 15, 0));
  EXPECT_TRUE(CursorIs(21, 52, true));
}

TEST_F(EntrdatTest, ItemOneHandsOverToTripedit) {
  keys_.Type("1").Press(kEnter);
  try {
    Menu();
    FAIL() << "no hand-over";
  } catch (const testsupport::HandedOver& h) {
    EXPECT_EQ(h.program, "tripedit");
  }
}

TEST_F(EntrdatTest, WithoutBigFilesEachItemWaitsAndReturns) {
  struct Case {
    std::string item;
    bool anyKey;  // else F1
    int row, column;
    std::string text;
    int cursorRow, cursorColumn;  // while it waits
  };
  const std::vector<Case> cases = {
      // The text's line ended, then an empty line.
      {"2", false, 10, 10, "No BIG files in directory (database?)", 12, 1},
      {"3", true, 11, 10, " To return to the MAIN MENU, press any key ", 11, 53},
      // Behind the prompt of the key wait.
      {"4", true, 8, 12, " There are no flights in the database ", 24, 77},
      {"5", true, 24, 50, " Press any key to continue ", 24, 77},
      {"6", false, 3, 1, "No Short Lists in database", 3, 27},
  };
  // A scan that finds none forgets the BIG files of the scan before.
  WriteFileBytes("GONE.BIG", Big({Trip("gone")}));
  ASSERT_TRUE(kovamain::ScanBigFiles());
  EXPECT_EQ(kovamain::BigFileCount, 1);
  std::filesystem::remove("GONE.BIG");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    platform::ResetScreen();
    keys_.Type(c.item).Press(kEnter);
    EXPECT_TRUE(ExpectStillWaiting([&] { Menu(); }));
    EXPECT_EQ(kovamain::BigFileCount, 0);
    EXPECT_TRUE(TextIs(c.row, c.column, c.text)) << testsupport::ScreenDump();
    EXPECT_EQ(platform::CursorRow(), c.cursorRow);
    EXPECT_EQ(platform::CursorColumn(), c.cursorColumn);
    if (c.item == "3") {
      EXPECT_TRUE(TextIs(6, 20, " No flights in database "));
    }
    platform::ResetScreen();
    if (c.anyKey) {
      keys_.Type(c.item).Press(kEnter).Type("x");
    } else {
      keys_.Type(c.item).Press(kEnter).PressAtPollPoint(F(1), 5);
    }
    EXPECT_FALSE(Menu());
  }
}

TEST_F(EntrdatTest, MoreThanSixteenBigFilesAreExplainedAndOnlyF1Leaves) {
  for (int i = 1; i <= 17; ++i) {
    std::string name(1, 'F');  // appended: GCC 12 misreads "F" + text (-Wrestrict)
    name += std::to_string(100 + i);
    name += ".BIG";
    WriteFileBytes(name, "");
  }
  for (const std::string item : {"2", "3", "4", "5", "6"}) {
    SCOPED_TRACE(item);
    platform::ResetScreen();
    keys_.Type(item).Press(kEnter);
    EXPECT_TRUE(ExpectStillWaiting([&] { Menu(); }));
    EXPECT_TRUE(TextIs(1, 1, " To return to the MAIN MENU, press <F1> "));
    EXPECT_TRUE(TextIs(4, 8, "Individual flight profiles are contained in BIG files"));
    EXPECT_TRUE(TextIs(10, 8, "remove, delete, or rename some BIG files."));
    keys_.Type(item).Press(kEnter).Type("xyz").PressAtPollPoint(F(1), 3);
    EXPECT_FALSE(Menu());
    EXPECT_EQ(keys_.Remaining(), 0u);
  }
}

TEST_F(EntrdatTest, TheThreeListScreens) {
  WriteFileBytes("A.BIG", Big({Trip("a1")}));
  WriteFileBytes("B.BIG", Big({Trip("b1")}));
  WriteFileBytes("B.SHT", "b1\r\n");
  struct Case {
    std::string item;
    std::string banner;
    std::string heading;
    std::vector<std::string> entries;
    std::string prompt;
  };
  const std::vector<Case> cases = {
      {"2", "To return to the MAIN MENU, press <F1>", "Available BIG Files",
       {"<1>  A.BIG", "<2>  B.BIG"}, "Type item number of BIG file to be examined and press <ENTER>"},
      {"3", " ***To return to the MAIN MENU, press <F1>", "Available BIG Files",
       {"<1>  A.BIG", "<2>  B.BIG"}, "To calculate doses, type item number and press <ENTER>"},
      {"5", " To return to the MAIN MENU, press <F1>", "Available Short Lists", {"<1>  B.SHT"},
       "Type item number of Short List to be examined and press <ENTER>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    platform::ResetScreen();
    keys_.Type(c.item).Press(kEnter);
    EXPECT_TRUE(ExpectStillWaiting([&] { Menu(); }));
    EXPECT_EQ(ScreenRow(1), c.banner);
    EXPECT_TRUE(ColoursAre(1, 1, static_cast<int>(c.banner.size()), 15, 4));
    EXPECT_TRUE(TextIs(3, 15, c.heading));
    int row = 5;
    for (const std::string& entry : c.entries) EXPECT_TRUE(TextIs(row++, 20, entry));
    EXPECT_TRUE(TextIs(row + 1, 10, c.prompt));
  }
  // The list of item 3 takes 1 to the count: 0, 3 and letters are refused.
  platform::ResetScreen();
  keys_.Type("3").Press(kEnter).Type("0").Press(kEnter).Type("3").Press(kEnter);
  keys_.Type("x2").Press(kEnter);
  EXPECT_TRUE(Menu());
  EXPECT_EQ(chosen, "B.BIG");
  // Item 6 takes a Short List and copies it into SHORT.
  keys_.Type("6").Press(kEnter).Type("1").Press(kEnter);
  EXPECT_TRUE(Menu());
  EXPECT_EQ(chosen, "SHORT");
  EXPECT_EQ(ReadFileBytes("SHORT"), mainprog::FormatFlightProfile(
                                        [] {
                                          FlightProfile p = Trip("B1");
                                          return p;
                                        }(),
                                        mainprog::FlightFileForm::kShort));
}

TEST_F(EntrdatTest, AReviewOfFifteenAltitudesPagesAfterThirteen) {
  WriteFileBytes("A.BIG", Big({Trip("long one", 15), Trip("next")}));
  keys_.Type("2").Press(kEnter).Type("1").Press(kEnter);
  EXPECT_TRUE(ExpectStillWaiting([&] { Menu(); }));
  EXPECT_TRUE(TextIs(1, 2, " To return to MAIN MENU, press <F1> "));
  EXPECT_TRUE(TextIs(3, 20, "long one"));
  EXPECT_TRUE(TextIs(4, 20, "Date                                        01/1999"));
  EXPECT_TRUE(TextIs(7, 20, "Minutes climbing to first en route altitude  20 "));
  EXPECT_TRUE(TextIs(8, 35, "  Feet    Minutes"));
  EXPECT_TRUE(TextIs(9, 35, " 30000      10 "));
  EXPECT_TRUE(TextIs(21, 35, " 42000      22 "));
  EXPECT_TRUE(TextIs(24, 20, "Press any key to continue"));
  keys_.Type("2").Press(kEnter).Type("1").Press(kEnter).Type(" ");
  platform::ResetScreen();
  EXPECT_TRUE(ExpectStillWaiting([&] { Menu(); }));
  EXPECT_TRUE(TextIs(10, 35, " 43000      23 "));
  EXPECT_TRUE(TextIs(11, 35, " 44000      24 "));
  EXPECT_TRUE(TextIs(12, 20, "Minutes descending from last en route altitude  25 "));
  EXPECT_TRUE(TextIs(24, 50, " Press any key to continue "));
  EXPECT_TRUE(ColoursAre(24, 50, 27, 15, 1));
  EXPECT_TRUE(TextIs(9, 35, " 30000      10 "));  // above the paged rows
  // F1 at the paging prompt ends the showing: no descent line over it.
  keys_.Type("2").Press(kEnter).Type("1").Press(kEnter).Press(F(1));
  platform::ResetScreen();
  EXPECT_FALSE(Menu());
  EXPECT_TRUE(TextIs(24, 20, "Press any key to continue")) << testsupport::ScreenDump();
  EXPECT_TRUE(TextIs(24, 50, " Press any key to continue "));
  // The next record, then the end of the file: back to the menu.
  keys_.Type("2").Press(kEnter).Type("1").Press(kEnter).Type(" ").Type(" ").Type(" ");
  platform::ResetScreen();
  EXPECT_TRUE(ExpectStillWaiting([&] { Menu(); }));
  EXPECT_TRUE(TextIs(5, 29, " FLIGHT PROFILES MENU "));
}

TEST_F(EntrdatTest, AReviewStopsAtACutShortRecordAndF1EndsIt) {
  std::string text = Big({Trip("one"), Trip("cut")});
  text.resize(text.rfind("25\r\n"));
  WriteFileBytes("A.BIG", text);
  keys_.Type("2").Press(kEnter).Type("1").Press(kEnter).Type(" ");
  EXPECT_TRUE(ExpectStillWaiting([&] { Menu(); }));
  EXPECT_TRUE(TextIs(5, 29, " FLIGHT PROFILES MENU "));
  keys_.Type("2").Press(kEnter).Type("1").Press(kEnter).PressAtPollPoint(F(1), 2);
  EXPECT_FALSE(Menu());
}

TEST_F(EntrdatTest, AShortListReviewComparesFirstLinesOnly) {
  // "01/1999" is every record's date: only identifications count.
  WriteFileBytes("A.BIG", Big({Trip("x"), Trip("01/1999"), Trip("y"), Trip("01/1999")}));
  WriteFileBytes("A.SHT", "01/1999\r\n");
  keys_.Type("5").Press(kEnter).Type("1").Press(kEnter).Type(" ");
  EXPECT_TRUE(ExpectStillWaiting([&] { Menu(); }));
  EXPECT_TRUE(TextIs(3, 20, "01/1999"));  // the second of the two
  keys_.Type("5").Press(kEnter).Type("1").Press(kEnter).Type("  ");
  platform::ResetScreen();
  EXPECT_TRUE(ExpectStillWaiting([&] { Menu(); }));
  EXPECT_TRUE(TextIs(5, 29, " FLIGHT PROFILES MENU "));
}

TEST_F(EntrdatTest, AShortListIsNamedAfterItsBigFilesName) {
  // Found whatever its case; named as the BIG file's name with ".SHT".
  WriteFileBytes("trips.big", Big({Trip("one")}));
  WriteFileBytes("TRIPS.SHT", "one\r\n");
  keys_.Type("4").Press(kEnter);
  EXPECT_TRUE(ExpectStillWaiting([&] { Menu(); }));
  EXPECT_TRUE(TextIs(4, 20, "< 1> trips.big" + std::string(10, ' ') + "trips.SHT"));
  keys_.Type("5").Press(kEnter);
  platform::ResetScreen();
  EXPECT_TRUE(ExpectStillWaiting([&] { Menu(); }));
  EXPECT_TRUE(TextIs(5, 20, "<1>  trips.SHT"));
  keys_.Type("5").Press(kEnter).Type("1").Press(kEnter);
  platform::ResetScreen();
  EXPECT_TRUE(ExpectStillWaiting([&] { Menu(); }));
  EXPECT_TRUE(TextIs(3, 20, "one"));
}

TEST_F(EntrdatTest, BuildingAShortList) {
  WriteFileBytes("A.BIG", Big({Trip("one"), Trip("two"), Trip("three")}));
  WriteFileBytes("LONGER-NAME-OF.BIG", Big({Trip("x")}));
  keys_.Type("4").Press(kEnter);
  EXPECT_TRUE(ExpectStillWaiting([&] { Menu(); }));
  EXPECT_TRUE(TextIs(1, 1, "To return to the MAIN MENU, press <F1> "));
  EXPECT_TRUE(TextIs(3, 20, "Flight database         Short List"));
  EXPECT_TRUE(ColoursAre(3, 20, 34, 14, 0));
  // The name in a field of 15, cut; the Short List at column 44.
  EXPECT_TRUE(TextIs(4, 20, "< 1> A.BIG" + std::string(14, ' ') + "-----"));
  EXPECT_TRUE(TextIs(5, 20, "< 2> LONGER-NAME-OF.    -----"));
  EXPECT_TRUE(TextIs(8, 20, "To create or modify a Short List, type the item  "));
  EXPECT_TRUE(TextIs(9, 20, "number of its parent BIG file and press <ENTER> "));

  // The question below each profile.
  keys_.Type("4").Press(kEnter).Type("1").Press(kEnter);
  platform::ResetScreen();
  EXPECT_TRUE(ExpectStillWaiting([&] { Menu(); }));
  EXPECT_EQ(ScreenRow(1), "To return to the MAIN MENU, press <F1>");
  EXPECT_TRUE(TextIs(3, 20, "one"));
  EXPECT_TRUE(TextIs(12, 15, "Add one to Short List ?  <Y/N>  "));
  EXPECT_TRUE(ColoursAre(12, 19, 3, 14, 0));

  keys_.Type("4").Press(kEnter).Type("1").Press(kEnter).Type("yqNY");
  EXPECT_TRUE(ExpectStillWaiting([&] { Menu(); }));
  EXPECT_EQ(ReadFileBytes("A.SHT"), "one\r\nthree\r\n");
  EXPECT_EQ(chosen, "A.BIG");

  // F1 before the first answer leaves the list as it was.
  keys_.Type("4").Press(kEnter).Type("1").Press(kEnter).PressAtPollPoint(F(1), 3);
  EXPECT_FALSE(Menu());
  EXPECT_EQ(ReadFileBytes("A.SHT"), "one\r\nthree\r\n");
  // After an answer F1 keeps the flights chosen so far.
  keys_.Type("4").Press(kEnter).Type("1").Press(kEnter).Type("n").Type("y").PressAtPollPoint(F(1), 3);
  EXPECT_FALSE(Menu());
  EXPECT_EQ(ReadFileBytes("A.SHT"), "two\r\n");
  // N to every flight deletes it.
  keys_.Type("4").Press(kEnter).Type("1").Press(kEnter).Type("nnn").Type("4").Press(kEnter);
  EXPECT_TRUE(ExpectStillWaiting([&] { Menu(); }));
  EXPECT_FALSE(FileIsThere("A.SHT"));
  EXPECT_TRUE(TextIs(4, 20, "< 1> A.BIG" + std::string(14, ' ') + "-----"));
}

TEST_F(EntrdatTest, ExtractingAShortListCopiesWholeRecordsInTheirOrder) {
  FlightProfile wrong = Trip("Wrong", 2);
  std::string big = Big({Trip("One"), Trip("two", 22), Trip("NOMORE")}) +
                    Big({wrong}).replace(Big({wrong}).find("\r\n2\r\n"), 5, "\r\n3\r\n") +
                    Big({Trip("five"), Trip("cut")});
  big.resize(big.rfind("25\r\n"));
  WriteFileBytes("A.BIG", big);
  // "five" before "wrong": out of the file's order, so it is passed over
  // and "wrong" is still found after "nomore"; "cut" is not whole; "gone"
  // is not there at all.
  WriteFileBytes("A.SHT", "one\r\ntwo\r\nNOMORE\r\nfive\r\ngone\r\nwrong\r\ncut\r\n");
  WriteFileBytes("SHORT", "old");
  kovamain::ExtractShortList("A.SHT");
  auto shortForm = [](FlightProfile p) {
    p.identification = mainprog::UpperCase(p.identification);
    return mainprog::FormatFlightProfile(p, mainprog::FlightFileForm::kShort);
  };
  FlightProfile wrongAsRead = wrong;
  wrongAsRead.n = 3;
  EXPECT_EQ(ReadFileBytes("SHORT"), shortForm(Trip("One")) + shortForm(Trip("two", 22)) +
                                        shortForm(Trip("NOMORE")) + shortForm(Trip("five")));
  EXPECT_TRUE(TextIs(1, 50, " Press <F5> to abort program "));
  EXPECT_TRUE(platform::KeyEventArmed(platform::EventKey::kF5));

  // In file order, "wrong" is copied with the lines it has.
  WriteFileBytes("A.SHT", "wrong\r\n");
  kovamain::ExtractShortList("A.SHT");
  EXPECT_EQ(ReadFileBytes("SHORT"), shortForm(wrongAsRead));
  EXPECT_NE(ReadFileBytes("SHORT").find(" 3 \r\n 20 \r\n 30000 ,  10 \r\n 31000 ,  11 \r\n 25 \r\n"),
            std::string::npos);

  // Nothing found: SHORT is written empty.
  WriteFileBytes("A.SHT", "gone\r\n");
  kovamain::ExtractShortList("A.SHT");
  EXPECT_EQ(ReadFileBytes("SHORT"), "");
}

TEST_F(EntrdatTest, F5WhileSHORTIsWrittenKeepsWhatWasCopied) {
  std::vector<FlightProfile> flights = {Trip("one")};
  for (int i = 0; i < 40; ++i) flights.push_back(Trip("other"));
  flights.push_back(Trip("three"));
  WriteFileBytes("A.BIG", Big(flights));
  WriteFileBytes("A.SHT", "one\r\nthree\r\n");
  auto shortForm = [](FlightProfile p) {
    p.identification = mainprog::UpperCase(p.identification);
    return mainprog::FormatFlightProfile(p, mainprog::FlightFileForm::kShort);
  };
  struct Case {
    int pollsBefore;
    bool shortThere;
    std::string shortBytes;
  };
  const std::vector<Case> cases = {
      // While the BIG file is read, before any copy: an earlier run's SHORT
      // is not left as this one's.
      {6, false, ""},
      // Among the others, after "one" was copied.
      {40, true, shortForm(Trip("one"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pollsBefore);
    platform::ResetScreen();
    WriteFileBytes("SHORT", "an earlier run's");
    keys_.PressAtPollPoint(F(5), c.pollsBefore);
    try {
      kovamain::ExtractShortList("A.SHT");
      FAIL() << "F5 did not end the program";
    } catch (const platform::ProgramEnd& end) {
      EXPECT_EQ(end.status, 0);
    }
    EXPECT_EQ(FileIsThere("SHORT"), c.shortThere);
    if (c.shortThere) {
      EXPECT_EQ(ReadFileBytes("SHORT"), c.shortBytes);
    }
    EXPECT_TRUE(TextIs(12, 29, " User aborts program "));
    EXPECT_TRUE(TextIs(11, 28, "\xC9" + std::string(21, '\xCD') + "\xBB"));
  }
}

TEST_F(EntrdatTest, TheDateMenu) {
  batchfixture::WriteDataDirectory(false);
  float useDates = 0, potential = 764;
  std::string mode, common = "x";
  EXPECT_TRUE(ExpectStillWaiting([&] { kovamain::DateMenu(useDates, mode, common, potential); }));
  EXPECT_TRUE(TextIs(1, 2, " To return to the MAIN MENU, press <F1> "));
  EXPECT_TRUE(ColoursAre(1, 2, 40, 15, 4));
  EXPECT_TRUE(TextIs(8, 19, "\xC9"));
  EXPECT_TRUE(TextIs(8, 34, " DATE MENU "));
  EXPECT_TRUE(TextIs(10, 22, "<1>  Dates given with flight profiles"));
  EXPECT_TRUE(TextIs(12, 22, "<2>  Same date for all flights"));
  EXPECT_TRUE(ColoursAre(12, 22, 30, 15, 1));
  EXPECT_TRUE(TextIs(16, 22, "Type 1 or 2 and press <ENTER> "));
  EXPECT_TRUE(CursorIs(16, 52, true));

  keys_.Type("1").Press(kEnter);
  kovamain::DateMenu(useDates, mode, common, potential);
  EXPECT_EQ(mode, "1");
  EXPECT_EQ(useDates, mainprog::kTrue);
  EXPECT_EQ(common, "");
  EXPECT_FALSE(FileIsThere("DEFAULT.MV"));

  // mordates.2k's value over the shipped one.
  keys_.Type("2").Press(kEnter).Type("03/2000").Press(kEnter);
  kovamain::DateMenu(useDates, mode, common, potential);
  EXPECT_EQ(mode, "2");
  EXPECT_EQ(useDates, mainprog::kFalse);
  EXPECT_EQ(common, "03/2000");
  EXPECT_EQ(potential, 1100);
  EXPECT_EQ(ReadFileBytes("DEFAULT.MV"), " 1100 is default heliocentric potential \r\n");
}

TEST_F(EntrdatTest, AMonthWithoutPotentialShowsTheNotFoundScreen) {
  batchfixture::WriteDataDirectory(false);
  float useDates = 0, potential = 764;
  std::string mode, common;
  keys_.Type("2").Press(kEnter).Type("05/1980").Press(kEnter);
  EXPECT_TRUE(ExpectStillWaiting([&] { kovamain::DateMenu(useDates, mode, common, potential); }));
  EXPECT_TRUE(TextIs(1, 1, " To return to the MAIN MENU, press <F1> "));
  EXPECT_TRUE(TextIs(7, 10, " A heliocentric potential for 05/1980 is not in the database."));
  EXPECT_TRUE(TextIs(9, 20, " To choose another date, press any key "));
  EXPECT_TRUE(ColoursAre(9, 20, 39, 15, 1));
  EXPECT_EQ(ScreenRow(11),
            "          To enter a heliocentric potential into the database, go to the");
  EXPECT_EQ(ScreenRow(15), "          For recent heliocentric potentials see our Web site.");
  EXPECT_TRUE(TextIs(16, 10, std::string(mainprog::kPotentialWebAddress[0])));
  EXPECT_TRUE(TextIs(17, 10, std::string(mainprog::kPotentialWebAddress[1])));
  EXPECT_FALSE(FileIsThere("DEFAULT.MV"));

  // Any key asks again; F1 there goes back.
  keys_.Type("2").Press(kEnter).Type("05/1980").Press(kEnter).Type("x");
  // F1 once the month is asked again.
  keys_.PressAtPollPoint(F(1), 60);
  kovamain::DateMenu(useDates, mode, common, potential);
  EXPECT_TRUE(TextIs(5, 20, "Date (MM/YYYY):  "));
  EXPECT_EQ(mainprog::GoMain, mainprog::kTrue);
  EXPECT_EQ(potential, -1);
  EXPECT_EQ(common, "05/1980");
}

}  // namespace
