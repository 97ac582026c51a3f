// KOVAMAIN's start-up and MAIN MENU: the required files, default.mv, the
// menu's screen, the reindex at its entry and the dispatch of its items.
#include "main-program/kovamain/main-menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "main-program/kovamain/tests/kovamain-fixture.h"
#include "main-program/util-k.h"
#include "platform/console.h"
#include "platform/errors.h"
#include "platform/keyevents.h"

namespace {

using kovamaintest::KovamainTest;
using testsupport::BlankFrom;
using testsupport::ColoursAre;
using testsupport::CursorIs;
using testsupport::ExpectStillWaiting;
using testsupport::F;
using testsupport::HandedOver;
using testsupport::kEnter;
using testsupport::ScreenRow;
using testsupport::TextIs;

// The prompt starts at column 20 and its text, closing blank included, is 46 characters long, so
// typed characters begin at column 66.
constexpr int kPromptColumn = 20 + 46;

// Adds the steps these tests share to the fixture, whose SetUp has already laid out the data files
// and built `list`.
class MainMenu : public KovamainTest {
 protected:
  void Choose(const std::string& item) { keys.Type(item).Press(kEnter); }
  // A start can end by returning or by throwing ProgramEnd, and both become a plain status here.
  // Other exceptions, such as HandedOver or BasicError, pass through to the test.
  int StartUpStatus() {
    try {
      return kovamain::StartUp(list);
    } catch (const platform::ProgramEnd& end) {
      return end.status;
    }
  }
  // A short check that the menu is drawn and idle: the title sits in the frame, and the cursor
  // stands on the first cell after the prompt, so no item has been typed yet.
  void ExpectMainMenu() {
    EXPECT_TRUE(TextIs(4, 36, " MAIN MENU ")) << testsupport::ScreenDump();
    EXPECT_TRUE(CursorIs(24, kPromptColumn, true));
  }
};

TEST_F(MainMenu, WithEveryFileTheMenuFollowsTheReindex) {
  StartUntilWaiting();
  EXPECT_EQ(ReindexRuns(), 1);
  EXPECT_TRUE(TextIs(1, 1, "KOVAMAIN"));
  EXPECT_TRUE(TextIs(1, 24, " Valtrane"));
  EXPECT_TRUE(TextIs(2, 1, "June 22, 2011"));
  EXPECT_TRUE(TextIs(2, 25, " Kelvane"));
  EXPECT_TRUE(ColoursAre(1, 1, 80, 15, 0));
  // The box: frame rows 4 and 22, columns 18 and 64, white on blue.
  EXPECT_TRUE(TextIs(4, 18, "\xC9" + std::string(17, '\xCD') + " MAIN MENU " +
                                std::string(17, '\xCD') + "\xBB"));
  // The bottom edge is two corners and 45 bars, 47 cells from column 18 to 64. The top edge has
  // the same width: 17 bars, the 11 characters of the title and 17 bars.
  EXPECT_TRUE(TextIs(22, 18, "\xC8" + std::string(45, '\xCD') + "\xBC"));
  for (int row = 5; row <= 21; ++row) {
    EXPECT_TRUE(TextIs(row, 18, "\xBA")) << row;
    EXPECT_TRUE(TextIs(row, 64, "\xBA")) << row;
    EXPECT_TRUE(ColoursAre(row, 18, 47, 15, 1)) << row;
  }
  const std::pair<int, std::string> items[] = {
      {6, "<1>  HELP file (Read me)"},
      {8, "<2>  Galactic radiation received on flights"},
      {10, "<3>  ICAO airport codes "},
      {12, "<4>  Radiation level at user-specified"},
      {13, "     altitude and geographic coordinates"},
      {15, "<5>  Update heliocentric potential"},
      {16, "     database and/or airport database "},
      {18, "<6>  Printer access"},
      {20, "<7>  Exit program"},
  };
  for (const auto& [row, text] : items) EXPECT_TRUE(TextIs(row, 20, text)) << row;
  EXPECT_TRUE(TextIs(24, 20, "Type 1, 2, 3, 4, 5, 6, or 7 and press <ENTER> "));
  EXPECT_TRUE(ColoursAre(24, 20, 46, 15, 0));
  EXPECT_TRUE(CursorIs(24, kPromptColumn, true));
  // The fixture writes no DEFAULT.MV, so this is the start value.
  EXPECT_EQ(kovamain::CurrentPotential, 764.0f);
  EXPECT_EQ(kovamain::MainMenuBanner, " To return to MAIN MENU, press <F1> ");
  // PRINTER already holds LPT1: here, yet the port is still empty while the menu waits for its
  // first choice.
  EXPECT_EQ(kovamain::PrinterPort, "");
}

TEST_F(MainMenu, MissingFilesAreListedAndNothingElseRuns) {
  std::filesystem::remove("CODES");
  std::filesystem::remove("PRINT3.BAT");
  EXPECT_EQ(StartUpStatus(), 1);
  // Each missing name gets a row of its own from row 1, after 14 blanks, in the order of the list.
  EXPECT_TRUE(TextIs(1, 1, std::string(14, ' ') + "CODES "));
  EXPECT_TRUE(TextIs(2, 15, "PRINT3.BAT "));
  // The box follows the names directly: two names fill rows 1 and 2, so its top edge is on row 3
  // and its text on row 4.
  EXPECT_TRUE(TextIs(3, 32, "\xC9" + std::string(15, '\xCD') + "\xBB"));
  EXPECT_TRUE(TextIs(4, 32, "\xBA MISSING FILES \xBA"));
  // The check of the files comes before the reindex, so a refused start leaves the indexes alone.
  EXPECT_EQ(ReindexRuns(), 0);
}

// The programs of the list are looked for in the program directory: one
// standing in the data directory is still missing. Data files are found
// in any case.
TEST_F(MainMenu, ProgramsOnlyInTheDataDirectoryAreMissing) {
  testsupport::WriteFileBytes("HUBEDIT.EXE", "x");
  testsupport::WriteFileBytes("hubedit", "x");
  std::filesystem::rename("VORN", "vorn");
  std::filesystem::rename("PRINT1.BAT", "print1.bat");
  try {
    // This needs the real list. In the fixture's `list` each .EXE name is replaced by this test's
    // own program, which is always found.
    kovamain::StartUp(kovamain::KovamainRequiredFiles());
    FAIL() << "started";
  } catch (const platform::ProgramEnd& end) {
    EXPECT_EQ(end.status, 1);
  }
  const char* programs[] = {"HUBEDIT.EXE", "SPOTRATE.EXE", "TRIPEDIT.EXE",
                            "SUMDOSE.EXE", "ARCLEN.EXE",   "GLANCE.EXE"};
  // Whole rows are compared, from row 1 on. VORN and PRINT1.BAT, renamed to lower case above,
  // would take rows of their own if they counted as missing.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(ScreenRow(i + 1), std::string(14, ' ') + programs[i]);
  // Six names put the top edge on row 7 and the text on row 8.
  EXPECT_TRUE(TextIs(8, 32, "\xBA MISSING FILES \xBA"));
}

TEST_F(MainMenu, DataFilesInAnotherCaseAreFound) {
  std::filesystem::rename("VORN", "vorn");
  std::filesystem::rename("CODES", "codes");
  std::filesystem::rename("PRINT1.BAT", "print1.bat");
  std::filesystem::rename("FT-GM.DAT", "ft-gm.dat");
  StartUntilWaiting();
  ExpectMainMenu();
}

TEST_F(MainMenu, ThePotentialOfDefaultMv) {
  struct Case {
    const char* name;  // nullptr: no file
    std::string bytes;
    float potential;
  };
  // The order matters: the empty file comes after 567.5, so 764 there shows that a start sets the
  // value afresh instead of keeping the last run's. In the third case the number ends at the
  // comma, and the blanks around it do no harm.
  const Case cases[] = {
      {nullptr, "", 764},
      {"DEFAULT.MV", "1234\r\n", 1234},
      {"default.mv", " 567.5 , 03/2021\r\n", 567.5f},
      {"Default.MV", "", 764},  // empty: the start value stays
      {"DEFAULT.MV", "\r\n\r\n", 764},
      {"DEFAULT.MV", "abc\r\n", 0},  // a text without a number is 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    // The three spellings are separate files where names are case-sensitive, so one left from an
    // earlier case could be read in place of this case's file.
    for (const char* n : {"DEFAULT.MV", "default.mv", "Default.MV"}) std::filesystem::remove(n);
    if (c.name) testsupport::WriteFileBytes(c.name, c.bytes);
    testsupport::ScriptedKeys script;
    EXPECT_TRUE(ExpectStillWaiting([&] { kovamain::StartUp(list); }));
    EXPECT_EQ(kovamain::CurrentPotential, c.potential);
  }
}

// One row of heights is too few for the table, where the fixture's three are accepted. The error
// leaves StartUp before the reindex is run.
TEST_F(MainMenu, ARefusedAltitudeTableEndsTheStart) {
  testsupport::WriteFileBytes("FT-GM.DAT", "FEET, G/CM2\r\n0, 1033\r\n");
  EXPECT_THROW(kovamain::StartUp(list), platform::BasicError);
  EXPECT_EQ(ReindexRuns(), 0);
}

TEST_F(MainMenu, OnlyTheSevenItemsCanBeTyped) {
  keys.Type("80a-").Press(F(5));
  StartUntilWaiting();
  // None of the keys leaves a trace: columns 66 to 79 are still blank.
  EXPECT_TRUE(TextIs(24, kPromptColumn, std::string(14, ' ')));
  testsupport::ScriptedKeys script;
  script.Type("9x3");
  EXPECT_TRUE(ExpectStillWaiting([&] { kovamain::StartUp(list); }));
  // Of "9x3" only the 3 is taken, and it lands in the first cell because the refused keys do not
  // move the cursor.
  EXPECT_TRUE(TextIs(24, kPromptColumn, "3 "));
}

TEST_F(MainMenu, ItemSevenEndsTheProgramOnAClearedScreen) {
  Choose("7");
  // Item 7 ends by an ordinary return; a ProgramEnd thrown here would fail the test.
  EXPECT_EQ(kovamain::StartUp(list), 0);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(ScreenRow(row), "") << row;
  EXPECT_EQ(ReindexRuns(), 1);
}

// F1 has no handler before the first choice; after one it enters the menu
// again, reindex included.
TEST_F(MainMenu, F1AtTheFirstPromptDoesNothingAtALaterOneEntersAgain) {
  // No Enter follows the 2, so the menu keeps waiting with the digit on show, which proves that it
  // still takes keys after both F1s.
  keys.Press(F(1)).Press(F(1)).Type("2");
  StartUntilWaiting();
  EXPECT_EQ(ReindexRuns(), 1);
  EXPECT_TRUE(TextIs(24, kPromptColumn, "2"));

  testsupport::ScriptedKeys script;
  // Forgets the runs of the first start, so that the count below belongs to the second alone.
  runner.Clear();
  // A first choice, to the printer menus and back.
  script.Type("6").Press(kEnter).Type("4").Press(kEnter).Type("3").Press(kEnter);
  script.Press(F(1));
  EXPECT_TRUE(ExpectStillWaiting([&] { kovamain::StartUp(list); }));
  // One run for the start, one for the return from the printer menus and one for F1.
  EXPECT_EQ(ReindexRuns(), 3);
  ExpectMainMenu();
}

TEST_F(MainMenu, TheReindexRunsAtEveryEntryAndItsFailuresAreIgnored) {
  // Status 2 stands for an ordinary failure of reindex, which must not keep the menu from
  // appearing. The program is also expected to get no arguments.
  runner.Script("reindex", [](const std::vector<std::string>& args, std::string&) {
    EXPECT_TRUE(args.empty());
    return 2;
  });
  Choose("6");
  keys.Type("4").Press(kEnter).Type("3").Press(kEnter);
  StartUntilWaiting();
  // The start and the return from the printer menus each run it, failure or not.
  EXPECT_EQ(ReindexRuns(), 2);
  ExpectMainMenu();

  testsupport::FakeProcessRunner unstartable;
  unstartable.Unstartable("reindex");
  testsupport::ScriptedKeys script;
  EXPECT_TRUE(ExpectStillWaiting([&] { kovamain::StartUp(list); }));
  // The attempt is counted although the program could not be started, and the menu appears all the
  // same.
  EXPECT_EQ(unstartable.CountOf("reindex"), 1);
  ExpectMainMenu();
}

TEST_F(MainMenu, AReindexEndedByASignalEndsTheProgram) {
  // A status of 128 plus a signal number, such as 130 for signal 2, is not ignored like the 2
  // above: it becomes the status of the whole program.
  for (int status : {128 + 2, 128 + 15, 128 + 9}) {
    testsupport::FakeProcessRunner signalled;
    signalled.Script("reindex", [status](const std::vector<std::string>&, std::string&) {
      return status;
    });
    testsupport::ScriptedKeys script;
    EXPECT_EQ(StartUpStatus(), status);
  }
}

TEST_F(MainMenu, HelpItemShowsTheViewerAndComesBackToTheEntry) {
  Choose("1");
  // The script ends inside the viewer, so its first page stays on the screen to be checked.
  StartUntilWaiting();
  EXPECT_TRUE(TextIs(2, 1, "Page 1 of 10"));
  EXPECT_TRUE(TextIs(3, 1, "The first page"));

  testsupport::ScriptedKeys script;
  runner.Clear();
  script.Type("1").Press(kEnter).Press(F(1));
  EXPECT_TRUE(ExpectStillWaiting([&] { kovamain::StartUp(list); }));
  // Leaving the viewer goes through the menu's entry, which adds a second reindex to that of the
  // start.
  EXPECT_EQ(ReindexRuns(), 2);
  ExpectMainMenu();
  // The menu's whole screen is its window again.
  EXPECT_TRUE(TextIs(1, 1, "KOVAMAIN"));
}

TEST_F(MainMenu, HelpItemWithoutTheHelpFile) {
  std::vector<std::string_view> shorter(list.begin(), list.end());
  // The name has to leave the list as well as the disk; otherwise the start would end at the
  // missing files and never reach the menu.
  std::erase(shorter, std::string_view("KOVAMAIN.HLP"));
  std::filesystem::remove("KOVAMAIN.HLP");
  Choose("1");
  EXPECT_TRUE(ExpectStillWaiting([&] { kovamain::StartUp(shorter); }));
  EXPECT_TRUE(TextIs(5, 20, "HELP file missing"));
  EXPECT_EQ(ScreenRow(6), "");
  EXPECT_TRUE(TextIs(7, 20, " To return to the MAIN MENU, press any key "));
  EXPECT_EQ(ScreenRow(1), "");

  testsupport::ScriptedKeys script;
  runner.Clear();
  // The x is the "any key" that leaves the message.
  script.Type("1").Press(kEnter).Type("x");
  EXPECT_TRUE(ExpectStillWaiting([&] { kovamain::StartUp(shorter); }));
  EXPECT_EQ(ReindexRuns(), 2);
  ExpectMainMenu();
}

TEST_F(MainMenu, FlightDosesItemAsksForTheFlightFileAndF1ComesBack) {
  Choose("2");
  StartUntilWaiting();
  EXPECT_TRUE(TextIs(5, 29, " FLIGHT PROFILES MENU ")) << testsupport::ScreenDump();

  // F1 there: the MAIN MENU entry (reindex again), nothing written.
  testsupport::ScriptedKeys script;
  runner.Clear();
  // F1 while the menu waits for its choice.
  script.Type("2").Press(kEnter).PressAtPollPoint(testsupport::F(1), 150);
  EXPECT_TRUE(ExpectStillWaiting([&] { kovamain::StartUp(list); }));
  EXPECT_EQ(ReindexRuns(), 2);
  ExpectMainMenu();
  // F1 came before any flight file was chosen, so no report may have been begun.
  EXPECT_FALSE(testsupport::FileIsThere("KOVAMAIN.RPT"));
}

TEST_F(MainMenu, AirportItemRunsTheBrowserAndComesBack) {
  Choose("3");
  StartUntilWaiting();
  // The fixture's CITY.NDX and PORT.NDX are empty and the fake reindex does not fill them, so the
  // browser has only this message to show.
  EXPECT_NE(testsupport::ScreenDump().find("Index file (or databases) missing"), std::string::npos);

  testsupport::ScriptedKeys script;
  runner.Clear();
  // The first 3 picks the menu's item, the second leaves the browser.
  script.Type("3").Press(kEnter).Type("3").Press(kEnter);
  EXPECT_TRUE(ExpectStillWaiting([&] { kovamain::StartUp(list); }));
  EXPECT_EQ(ReindexRuns(), 2);
  ExpectMainMenu();
}

TEST_F(MainMenu, SpotrateItemHandsOver) {
  Choose("4");
  // In the tests a hand-over surfaces as a HandedOver exception, so the screen can be examined as
  // it stood at that moment.
  try {
    kovamain::StartUp(list);
    FAIL() << "no hand-over";
  } catch (const HandedOver& h) {
    EXPECT_EQ(h.program, "spotrate");
  }
  EXPECT_TRUE(TextIs(12, 32, "\xBA PLEASE WAIT \xBA"));
  EXPECT_TRUE(ColoursAre(12, 33, 13, 31, 0));
  EXPECT_EQ(ScreenRow(1), "");
}

TEST_F(MainMenu, DatabaseItemComesBackToTheDrawWithoutReindex) {
  Choose("5");
  Choose("3");
  StartUntilWaiting();
  // Only the start ran it. Unlike the help, airport and printer items, this one returns to the
  // drawing of the menu, past the reindex at its entry.
  EXPECT_EQ(ReindexRuns(), 1);
  ExpectMainMenu();
}

TEST_F(MainMenu, PrinterItemRunsBothMenusWithThePortOfPrinter) {
  testsupport::WriteFileBytes("PRINTER", "LPT3:\r\n");
  // Only this print file uses TXT2PS; those of ports 1 and 2 keep the fixture's TYPE. The command
  // shown therefore tells which port's file was read.
  testsupport::WriteFileBytes("PRINT3.BAT", "TXT2PS KOVA-OUT.TXT > LPT3:\r\n");
  Choose("6");
  Choose("2");  // port 2
  // The keys run out in the command menu, after the port has been changed and saved.
  StartUntilWaiting();
  EXPECT_EQ(kovamain::PrinterPort, "LPT2:");
  EXPECT_EQ(testsupport::ReadFileBytes("PRINTER"), "LPT2:\r\n");
  // The command menu shows the command of the new port's print file.
  EXPECT_TRUE(TextIs(7, 30, " Current command is TYPE "));

  testsupport::ScriptedKeys script;
  runner.Clear();
  script.Type("6").Press(kEnter).Type("3").Press(kEnter);
  EXPECT_TRUE(ExpectStillWaiting([&] { kovamain::StartUp(list); }));
  // Nothing chosen in the port menu: PRINT3.BAT's command is shown.
  testsupport::WriteFileBytes("PRINTER", "LPT3:\r\n");
  testsupport::ScriptedKeys again;
  again.Type("6").Press(kEnter).Type("4").Press(kEnter);
  EXPECT_TRUE(ExpectStillWaiting([&] { kovamain::StartUp(list); }));
  // With no port chosen, the LPT3: of PRINTER decides, which leads to PRINT3.BAT and its TXT2PS.
  EXPECT_TRUE(TextIs(7, 30, " Current command is TXT2PS "));
}

}  // namespace
