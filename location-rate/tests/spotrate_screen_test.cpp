// SPOTRATE driven in process with scripted keys, a fake clock and a fake
// process runner: what each screen shows, where and in which colours,
// what DATAIN and DATAOUT hold, and where every path ends.
#include "location-rate/spotrate.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "location-rate/spotrate-input.h"
#include "main-program/potentials.h"
#include "platform/console.h"
#include "platform/errors.h"
#include "testsupport/dose_tables.h"
#include "testsupport/fake-process-runner.h"
#include "testsupport/scoped-env.h"
#include "testsupport/screen-script.h"
#include "testsupport/temp-work-dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ColoursAre;
using testsupport::CursorIs;
using testsupport::F;
using testsupport::kEnter;
using testsupport::ReadFileBytes;
using testsupport::ScreenDump;
using testsupport::TextIs;
using testsupport::WriteFileBytes;

// Tests lay out small input files in a temporary directory, queue a script of keys and then run
// the program in the same process. A run ends either in a hand-over, which surfaces as a
// HandedOver exception carrying the next program's name, or when the script runs dry, which leaves
// the screen standing for inspection. Several runs inside one test share the files, the clock and
// the process runner, so later expectations build on what earlier runs left. Screens that are gone
// by the time a run ends are sampled through the clock's sleep hook.
constexpr const char* kFirstExample = "N,45.5000,  E,120.2500,   F,35000 , MV,   457 ,03/1990       \r\n";
// Minutes are stored as a fraction of a degree: 33 + 15/60 = 33.2500 and 70 + 30/60 = 70.5000. The
// 1200 is the potential SetUp lists for 00/1995. Padding counts, because the tests compare whole
// files byte for byte.
constexpr const char* kSecondExample = "S,33.2500,  W, 70.5000,   G, 250 , MV,  1200 ,00/1995       \r\n";

// GoogleTest builds a new fixture for each test, so no DATAIN, DATAOUT or unused key passes from
// one test to the next.
class Spotrate : public ::testing::Test {
 protected:
  void SetUp() override {
    // With these constant tables the first example place comes to 6.00 uSv/hr and the second to
    // 3.00, so DATAOUT can be compared as exact text. Changing the numbers here changes those
    // expected lines.
    testsupport::WriteTables(testsupport::ConstantDoseTables(5, 1, 600, 300));
    WriteFileBytes("FT-GM.DAT", "kft, g/cm2\r\n0,1033\r\n50,10\r\n");
    // The month decides which path a place takes. 04/1990 is absent, which the test of the screen
    // for a missing potential depends on, while 00/1990 is listed with 0 and must count as found.
    WriteFileBytes("MV-DATES.L99", "03/1990, 457\r\n00/1995, 1200\r\n07/2001, 900\r\n00/1990, 0\r\n");
    WriteFileBytes("PRINTER", "LPT1:\r\n");
  }

  // Runs SPOTRATE to its hand-over; the program handed over to, "" when it
  // ended otherwise (the test fails then).
  std::string Run() {
    // The hand-over unwinds RunSpotrate as an exception, so a plain return means the program
    // stopped without passing control on. Other exceptions, such as BasicError, are not caught
    // here and reach the calling test.
    try {
      locationrate::RunSpotrate();
    } catch (const testsupport::HandedOver& h) {
      return h.program;
    }
    ADD_FAILURE() << "SPOTRATE returned\n" << ScreenDump();
    return "";
  }
  // Runs it until it waits for a key the script does not have.
  void RunUntilWaiting() { EXPECT_TRUE(testsupport::ExpectStillWaiting([] { locationrate::RunSpotrate(); })); }

  // Each answer typed and ended with Enter.
  testsupport::ScriptedKeys& Answers(std::initializer_list<const char*> answers) {
    // Returns the script itself, so a test can chain the single-key answers that take no Enter,
    // such as Y or N at the question for more places.
    for (const char* answer : answers) keys.Type(answer).Press(kEnter);
    return keys;
  }
  // The first example place: 45 30 N, 120 15 E, 35000 feet, March 1990.
  testsupport::ScriptedKeys& FirstPlace() {
    return Answers({"N", "45", "30", "E", "120", "15", "F", "35000", "03/1990"});
  }
  // The first without its month.
  testsupport::ScriptedKeys& FirstPlaceToItsAltitude() {
    return Answers({"N", "45", "30", "E", "120", "15", "F", "35000"});
  }
  // The second: 33 15 S, 70 30 W, 250 g/cm2, the year 1995.
  testsupport::ScriptedKeys& SecondPlace() {
    return Answers({"S", "33", "15", "W", "70", "30", "G", "250", "00/1995"});
  }

  // Declared first, so the directory exists before the other members and before SetUp writes its
  // files by relative name, and it is removed last.
  testsupport::TempWorkDir dir;
  testsupport::ScriptedKeys keys;
  testsupport::FakeClock clock;
  testsupport::FakeProcessRunner runner;
};

TEST_F(Spotrate, TheDatainMenuAndF1WithNothingTypedHandsBack) {
  RunUntilWaiting();
  EXPECT_TRUE(TextIs(2, 13, "Except for item <4>, previously entered locations are"));
  EXPECT_TRUE(TextIs(3, 13, "stored in file DATAIN.  Changes in DATAIN can be made "));
  EXPECT_TRUE(TextIs(4, 13, "with a text editor or as indicated below."));
  // The arguments are row, column, number of cells, foreground and background; here the first 10
  // cells of the line are 15 on 0.
  EXPECT_TRUE(ColoursAre(2, 13, 10, 15, 0));
  EXPECT_TRUE(TextIs(6, 13, "\xC9\xCD\xCD"));
  EXPECT_TRUE(TextIs(6, 34, " DATAIN MENU "));
  EXPECT_TRUE(TextIs(22, 13, "\xC8"));
  EXPECT_TRUE(TextIs(22, 69, "\xBC"));
  EXPECT_TRUE(ColoursAre(6, 34, 13, 15, 1));
  EXPECT_TRUE(TextIs(8, 15, "<1> Calculate radiation levels at locations "));
  EXPECT_TRUE(TextIs(12, 15, "    locations, and calculate radiation levels. "));
  EXPECT_TRUE(TextIs(15, 15, "    radiation levels."));
  EXPECT_TRUE(TextIs(17, 15, "<4> Calculate the radiation level at one location,"));
  // Item 4 is drawn in 14 on both of its rows, unlike item 5 in 15, because it is the one that
  // does not use DATAIN.
  EXPECT_TRUE(ColoursAre(17, 15, 50, 14, 1));
  EXPECT_TRUE(ColoursAre(18, 15, 36, 14, 1));
  EXPECT_TRUE(TextIs(20, 15, "<5> Return to MAIN MENU."));
  EXPECT_TRUE(ColoursAre(20, 15, 24, 15, 1));
  EXPECT_TRUE(TextIs(24, 15, "Press 1, 2, 3, 4, or 5 and <ENTER> "));
  EXPECT_TRUE(ColoursAre(24, 15, 35, 15, 0));
  // The prompt starts at column 15 and is 35 characters long, so the input field begins at 15 + 35
  // = 50.
  EXPECT_TRUE(CursorIs(24, 50, true));

  platform::ResetScreen();
  keys.Press(F(1));
  EXPECT_EQ(Run(), "kovamain");
  EXPECT_TRUE(TextIs(9, 12, " Please wait "));
  EXPECT_TRUE(TextIs(8, 10, "\xC9"));
  EXPECT_EQ(platform::BellCount(), 0);
  // Leaving from the menu must create neither file; an empty DATAIN made on the way out would show
  // up here.
  EXPECT_FALSE(fs::exists("DATAIN"));
  EXPECT_FALSE(fs::exists("DATAOUT"));
}

TEST_F(Spotrate, F10WithNothingTypedRunsItemOneAndTwoThenF10ChoosesTwo) {
  WriteFileBytes("DATAIN", kFirstExample);
  keys.Press(kEnter).Press(F(10));  // Enter on the empty field is ignored, silently
  RunUntilWaiting();
  // The hardcopy question is what item 1 leads to when DATAIN holds a place, so reaching it proves
  // that F10 on the empty field was taken as 1.
  EXPECT_TRUE(TextIs(13, 27, "Do you also want a hardcopy ?  <Y/N>   ")) << ScreenDump();
  EXPECT_EQ(platform::BellCount(), 0);

  platform::ResetScreen();
  // With a digit in the field F10 acts as Enter does. The place left in DATAIN by the first half
  // of the test is what item 2 then wipes, before any new place is typed.
  keys.Type("2").Press(F(10));
  RunUntilWaiting();
  EXPECT_TRUE(TextIs(1, 45, " To change entries, press <F10> ")) << ScreenDump();
  EXPECT_EQ(ReadFileBytes("DATAIN"), "");  // emptied at once
}

TEST_F(Spotrate, TheEmptyFileScreenForAMissingAnEmptyAndANearlyEmptyDatain) {
  struct Case {
    const char* what;
    const char* datain;  // nullptr: none
  };
  // The files hold no visible character or just one, with blanks, tabs and line ends not counting.
  // The missing case needs no clean-up before it because it runs first, and the check at the end
  // of the loop confirms that the others leave no DATAIN either.
  for (const Case& c : {Case{"missing", nullptr}, Case{"empty", ""}, Case{"one character", "x\r\n"},
                        Case{"blanks and one character", "  \r\n\tx \r\n\r\n"}}) {
    SCOPED_TRACE(c.what);
    platform::ResetScreen();
    if (c.datain) WriteFileBytes("DATAIN", c.datain);
    // A key typed on the empty-file screen waits for the menu's next field.
    keys.Type("1").Press(kEnter).PressAtPollPoint("5", 100).PressAtPollPoint(F(1), 100).Press(kEnter);
    testsupport::HandedOver seen;
    // The empty-file screen has been replaced by the time Run returns, so it is examined while the
    // program sleeps on it. The program field of `seen` serves as a flag: once it reads "shown",
    // later sleeps skip the checks.
    clock.onSleep = [&] {
      if (seen.program.empty() && platform::RowText(12).find("DATAIN file is empty") != std::string::npos) {
        seen.program = "shown";
        EXPECT_TRUE(TextIs(1, 1, " To return to previous menu, press <F1> "));
        EXPECT_TRUE(ColoursAre(1, 1, 40, 15, 4));
        EXPECT_TRUE(TextIs(12, 20, "DATAIN file is empty"));
        EXPECT_TRUE(ColoursAre(12, 20, 20, 11, 0));
      }
    };
    // Item 5 hands over at once, without " Please wait ".
    EXPECT_EQ(Run(), "kovamain");
    // The hook holds a reference to `seen`, which dies at the end of this pass, while the clock
    // lives on into the next one.
    clock.onSleep = nullptr;
    EXPECT_EQ(seen.program, "shown");
    EXPECT_EQ(runner.calls().back().program, "kovamain");
    // The 5 pressed on the empty-file screen ended up in the menu's field at column 50, and the
    // last Enter of the script chose it.
    EXPECT_TRUE(TextIs(24, 50, "5"));
    EXPECT_FALSE(fs::exists("DATAIN"));
  }
}

TEST_F(Spotrate, ABlankFirstLineBeforeAPlaceIsKeptAndComputed) {
  WriteFileBytes("DATAIN", std::string("\r\n") + kFirstExample);
  keys.Type("1").Press(kEnter).Type("N");
  EXPECT_EQ(Run(), "kovamain");
  EXPECT_EQ(ReadFileBytes("DATAIN"), std::string("\r\n") + kFirstExample);
  // The decimal degrees are split up again: 0.5 x 60 gives 30.00 min and 0.25 x 60 gives 15.00
  // min. The blank line produces no output line of its own.
  EXPECT_EQ(ReadFileBytes("DATAOUT"),
            "45 deg, 30.00 min, N, 120 deg, 15.00 min, E, 35000 F, 03/1990,   6.00 uSv/hr\r\n");
}

TEST_F(Spotrate, TheHardcopyQuestionAndF1There) {
  WriteFileBytes("DATAIN", kFirstExample);
  keys.Type("1").Press(kEnter).Type("xq");
  RunUntilWaiting();
  EXPECT_TRUE(TextIs(1, 1, " To return to MAIN MENU, press <F1> "));
  EXPECT_TRUE(ColoursAre(1, 1, 36, 15, 12));
  EXPECT_TRUE(TextIs(9, 27, " Results will be in file DATAOUT "));
  EXPECT_TRUE(ColoursAre(9, 27, 25, 11, 0));
  // The row changes colour inside the text: 25 characters come before the file name, so DATAOUT
  // and its trailing blank take the 8 cells from 27 + 25 = 52.
  EXPECT_TRUE(ColoursAre(9, 52, 8, 14, 0));
  EXPECT_TRUE(TextIs(10, 27, "   (Access with a text editor)"));
  EXPECT_TRUE(ColoursAre(10, 27, 30, 11, 0));
  EXPECT_TRUE(TextIs(13, 27, "Do you also want a hardcopy ?  <Y/N>   "));
  EXPECT_TRUE(ColoursAre(13, 27, 39, 15, 0));
  EXPECT_TRUE(CursorIs(13, 66, true));  // other keys are not shown

  platform::ResetScreen();
  // F1 at this question gives up the calculation as well as the printout, hence no DATAOUT
  // afterwards.
  keys.Type("1").Press(kEnter).Press(F(1));
  EXPECT_EQ(Run(), "kovamain");
  EXPECT_TRUE(TextIs(9, 12, " Please wait "));
  EXPECT_FALSE(fs::exists("DATAOUT"));
}

TEST_F(Spotrate, ItemTwoWritesTheExamplesAndItemThreeAddsToADatainWithoutItsLastLineEnd) {
  WriteFileBytes("DATAIN", "old place\r\n");
  keys.Type("2").Press(kEnter);
  FirstPlace().Type("Y");
  // The first N ends the entry of places, the second declines the hardcopy. Both act without
  // Enter.
  SecondPlace().Type("N").Type("N");
  EXPECT_EQ(Run(), "kovamain");
  EXPECT_EQ(ReadFileBytes("DATAIN"), std::string(kFirstExample) + kSecondExample);
  EXPECT_EQ(ReadFileBytes("DATAOUT"),
            "45 deg, 30.00 min, N, 120 deg, 15.00 min, E, 35000 F, 03/1990,   6.00 uSv/hr\r\n"
            "33 deg, 15.00 min, S,  70 deg, 30.00 min, W,   250 G, 00/1995,   3.00 uSv/hr\r\n");

  const std::string first(kFirstExample);
  // Drops the final CR LF. Item 3 has to supply it before appending, or the second place would run
  // on from the first on the same line.
  WriteFileBytes("DATAIN", first.substr(0, first.size() - 2));
  keys.Type("3").Press(kEnter);
  SecondPlace().Type("N").Type("N");
  EXPECT_EQ(Run(), "kovamain");
  EXPECT_EQ(ReadFileBytes("DATAIN"), std::string(kFirstExample) + kSecondExample);
  // DATAOUT is never emptied: this run's lines follow the earlier ones.
  EXPECT_EQ(ReadFileBytes("DATAOUT"),
            "45 deg, 30.00 min, N, 120 deg, 15.00 min, E, 35000 F, 03/1990,   6.00 uSv/hr\r\n"
            "33 deg, 15.00 min, S,  70 deg, 30.00 min, W,   250 G, 00/1995,   3.00 uSv/hr\r\n"
            "45 deg, 30.00 min, N, 120 deg, 15.00 min, E, 35000 F, 03/1990,   6.00 uSv/hr\r\n"
            "33 deg, 15.00 min, S,  70 deg, 30.00 min, W,   250 G, 00/1995,   3.00 uSv/hr\r\n");
}

TEST_F(Spotrate, EveryFieldOfAPlaceWithItsRefusals) {
  keys.Type("2").Press(kEnter);
  RunUntilWaiting();
  EXPECT_TRUE(TextIs(1, 1, " To return to DATAIN MENU, press <F1> "));
  EXPECT_TRUE(ColoursAre(1, 1, 38, 15, 12));
  EXPECT_TRUE(ColoursAre(1, 45, 32, 15, 12));
  EXPECT_TRUE(TextIs(8, 20, "Geographic latitude, North or South <N/S> ?  "));
  EXPECT_TRUE(CursorIs(8, 65, true));

  platform::ResetScreen();
  keys.Type("2").Press(kEnter);
  // From here on a wrongly accepted entry would push the remaining answers one field along, so the
  // two DATAIN lines at the end check the refusals too.
  keys.Type("x").Type("s").Press(kEnter);                       // only N or S, upper-cased
  keys.Type("95").Press(kEnter).Type(".").Press(kEnter);        // above 90; a lone point
  keys.Type("4.5.").Press(kEnter).Type("45.5").Press(kEnter);   // two points; a fraction: no minutes
  keys.Type("w").Press(kEnter).Type("181").Press(kEnter);       // above 180
  // 59.5 is over the limit of 59 and is refused; 30.5 is taken, and 179 + 30.5/60 = 179.5083.
  keys.Type("179").Press(kEnter).Type("59.5").Press(kEnter).Type("30.5").Press(kEnter);
  // Both 50 and 1034 are refused as depths in g/cm2; the 73 that follows is accepted.
  keys.Type("g").Press(kEnter).Type("50").Press(kEnter).Type("1034").Press(kEnter);
  keys.Type("73").Press(kEnter).Type("00/1990").Press(kEnter).Type("Y");
  // At the limit of 90 degrees, as at 180 for longitude, minutes could only lead out of range. The
  // next answer in the script therefore already belongs to the next field.
  keys.Type("N").Press(kEnter).Type("90").Press(kEnter);        // 90: no minutes
  keys.Type("E").Press(kEnter).Type("180").Press(kEnter);       // 180: no minutes
  keys.Type("F").Press(kEnter).Type("350.5").Press(kEnter).Type("35000").Press(kEnter);
  keys.Type("07/2001").Press(kEnter).Type("N").Type("N");
  EXPECT_EQ(Run(), "kovamain");
  EXPECT_EQ(ReadFileBytes("DATAIN"),
            "S,45.5000,  W,179.5083,   G,  73 , MV,     0 ,00/1990       \r\n"
            "N,90.0000,  E,180.0000,   F,35000 , MV,   900 ,07/2001       \r\n");
  EXPECT_EQ(platform::BellCount(), 0);
}

TEST_F(Spotrate, RowsOfTheFieldsAndThePointInTheAltitude) {
  keys.Type("2").Press(kEnter);
  keys.Type("N").Press(kEnter).Type("45").Press(kEnter).Type("30").Press(kEnter);
  keys.Type("E").Press(kEnter).Type("120").Press(kEnter).Type("15").Press(kEnter);
  keys.Type("F").Press(kEnter).Type("350.5").Press(kEnter);
  RunUntilWaiting();
  EXPECT_TRUE(TextIs(9, 25, "Degrees <0-90> ?  45"));
  EXPECT_TRUE(TextIs(10, 25, "Minutes <0-59> ?  30"));
  EXPECT_TRUE(TextIs(12, 20, "Geographic longitude, East or West <E/W> ?  E"));
  EXPECT_TRUE(TextIs(13, 25, "Degrees <0-180> ?  120"));
  EXPECT_TRUE(TextIs(14, 25, "Minutes <0-59> ?  15"));
  EXPECT_TRUE(TextIs(16, 20, "Will altitude be in gm/sq cm or feet <G/F> ?  F"));
  EXPECT_TRUE(TextIs(19, 24, "(Enter whole number)"));
  // 350.5 was erased and the altitude is asked again.
  EXPECT_EQ(testsupport::ScreenRow(18), std::string(19, ' ') + "Altitude in feet <0-60000> ?");
  // The 28-character prompt starts at column 20 and two blanks follow it, so the emptied field
  // begins at 20 + 28 + 2 = 50.
  EXPECT_TRUE(CursorIs(18, 50, true));
}

TEST_F(Spotrate, F10InTheLongitudeMinutesStartsThePlaceAgain) {
  keys.Type("2").Press(kEnter);
  keys.Type("N").Press(kEnter).Type("45").Press(kEnter).Type("30").Press(kEnter);
  // F10 comes with a minute digit typed but not entered. The whole place is dropped, and the rows
  // of its earlier answers must be blank again.
  keys.Type("E").Press(kEnter).Type("120").Press(kEnter).Type("1").Press(F(10));
  RunUntilWaiting();
  EXPECT_TRUE(TextIs(8, 20, "Geographic latitude, North or South <N/S> ?  ")) << ScreenDump();
  EXPECT_EQ(testsupport::ScreenRow(9), "");
  EXPECT_EQ(testsupport::ScreenRow(14), "");
  EXPECT_EQ(ReadFileBytes("DATAIN"), "");
}

TEST_F(Spotrate, F1InTheAltitudeCancelsAndThePlacesWrittenStay) {
  // Item 3 also works when there is no DATAIN yet. The first place is on disk once it is complete,
  // so breaking off the second at its altitude loses the second alone.
  keys.Type("3").Press(kEnter);
  FirstPlace().Type("Y");
  keys.Type("S").Press(kEnter).Type("33").Press(kEnter).Type("15").Press(kEnter);
  keys.Type("W").Press(kEnter).Type("70").Press(kEnter).Type("30").Press(kEnter);
  keys.Type("G").Press(kEnter).Type("25").Press(F(1));
  RunUntilWaiting();
  EXPECT_TRUE(TextIs(6, 34, " DATAIN MENU ")) << ScreenDump();
  EXPECT_EQ(ReadFileBytes("DATAIN"), kFirstExample);
}

TEST_F(Spotrate, F1InTheMonthStartsThePlaceAgain) {
  keys.Type("2").Press(kEnter);
  FirstPlaceToItsAltitude();
  // F1 means something else in the month than in the altitude: it goes back to the first field of
  // the place and not to the menu.
  keys.Type("03/19").Press(F(1));
  RunUntilWaiting();
  EXPECT_TRUE(TextIs(1, 1, " To return to DATAIN MENU, press <F1> ")) << ScreenDump();
  EXPECT_TRUE(TextIs(8, 20, "Geographic latitude, North or South <N/S> ?  "));
}

TEST_F(Spotrate, F1AtTheQuestionForMorePlacesActsOnlyAfterYOrN) {
  keys.Type("2").Press(kEnter);
  // F1 is remembered but not acted on, and x is ignored. Y then leads to the menu; without the
  // remembered F1 it would open the fields for another place.
  FirstPlace().Press(F(1)).Type("x").Type("Y");
  RunUntilWaiting();
  EXPECT_TRUE(TextIs(6, 34, " DATAIN MENU ")) << ScreenDump();
  EXPECT_EQ(ReadFileBytes("DATAIN"), kFirstExample);
}

TEST_F(Spotrate, TheScreenForAMonthWithoutPotentialAndItsTwoWaysOut) {
  keys.Type("2").Press(kEnter);
  FirstPlaceToItsAltitude().Type("04/1990").Press(kEnter);
  RunUntilWaiting();
  EXPECT_TRUE(TextIs(1, 1, " To return to the MAIN MENU, press <F1> "));
  EXPECT_TRUE(ColoursAre(1, 1, 40, 15, 4));
  EXPECT_TRUE(TextIs(8, 10, "There is no heliocentric potential for 04/1990 in the database."));
  EXPECT_TRUE(TextIs(10, 1, std::string(22, ' ') + " To choose another date press any key "));
  EXPECT_TRUE(ColoursAre(10, 23, 38, 15, 1));
  EXPECT_TRUE(TextIs(12, 10, "To enter a heliocentric potential into the database, go to the "));
  EXPECT_TRUE(TextIs(13, 10, "MAIN MENU and select item <5>, then select item <1> on the "));
  EXPECT_TRUE(TextIs(14, 10, "DATABASE MENU."));
  EXPECT_TRUE(TextIs(16, 10, "For heliocentric potentials of recent dates, see our Web site."));
  // The address lines come from the main program's own constant, so the test follows when that
  // text changes.
  EXPECT_TRUE(TextIs(17, 10, std::string(mainprog::kPotentialWebAddress[0])));
  EXPECT_TRUE(TextIs(18, 10, std::string(mainprog::kPotentialWebAddress[1])));

  // Any key: the month again; then a month with a potential.
  platform::ResetScreen();
  keys.Type("2").Press(kEnter);
  FirstPlaceToItsAltitude().Type("04/1990").Press(kEnter);
  // The q is used up by leaving the screen. If it reached the date field, the month after it would
  // be refused and the run could not finish.
  keys.Type("q").Type("03/1990").Press(kEnter).Type("N").Type("N");
  EXPECT_EQ(Run(), "kovamain");
  EXPECT_EQ(ReadFileBytes("DATAIN"), kFirstExample);

  // F1: " Please wait " and the hand-back.
  platform::ResetScreen();
  keys.Type("2").Press(kEnter);
  FirstPlaceToItsAltitude().Type("04/1990").Press(kEnter);
  // F1 on this screen leaves for kovamain, not for the DATAIN menu. The place was still without a
  // month, so DATAIN stays as empty as item 2 made it.
  keys.Press(F(1));
  EXPECT_EQ(Run(), "kovamain");
  EXPECT_TRUE(TextIs(9, 12, " Please wait "));
  EXPECT_EQ(ReadFileBytes("DATAIN"), "");
}

TEST_F(Spotrate, TheMonthsChecksAndTheirMessages) {
  keys.Type("2").Press(kEnter);
  FirstPlaceToItsAltitude();
  struct Refusal {
    const char* typed;
    const char* message;
  };
  const Refusal refusals[] = {
      {"3/1990", "     Use format"},
      {"03/1957", "     Program cannot process dates prior to 1958"},
      {"13/1990", "     No such month                                              "},
  };
  std::vector<std::string> shown;
  // Samples row 6 at each sleep. A message can span several sleeps, so a text equal to the last
  // one recorded is skipped; this works because neighbouring refusals differ. Cutting off 4
  // characters makes the record start at column 5, and the 5 blanks in the expected texts put the
  // words at column 10.
  clock.onSleep = [&] {
    if (platform::RowText(6).find_first_not_of(' ') == std::string::npos) return;
    if (!shown.empty() && shown.back() == platform::RowText(6).substr(4)) return;  // the same wait
    shown.push_back(platform::RowText(6).substr(4));
    EXPECT_TRUE(ColoursAre(6, 5, 15, 10, 0));
  };
  for (const Refusal& r : refusals) keys.Type(r.typed).Press(kEnter);
  keys.Type("1990").Press(kEnter);  // above 1985: erased without a message
  RunUntilWaiting();
  ASSERT_EQ(shown.size(), 3u) << ScreenDump();
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(shown[i].substr(0, std::string(refusals[i].message).size()), refusals[i].message);
  }
  // The three messages take 6 seconds together. The bare 1990 adds no wait, as it is erased at
  // once.
  EXPECT_NEAR(clock.Slept(), 6, 0.01);
  EXPECT_TRUE(TextIs(1, 1, " To return to previous screen and reenter data, press <F1> "));
  EXPECT_TRUE(ColoursAre(1, 1, 59, 15, 4));
  EXPECT_TRUE(TextIs(5, 10, "Date (MM/YYYY):  "));
  EXPECT_TRUE(CursorIs(5, 27, true));
  EXPECT_TRUE(TextIs(7, 1, "         Examples: "));
  EXPECT_TRUE(TextIs(10, 1, "         month of March in the year 1990 at the user-entered"));
  EXPECT_TRUE(TextIs(15, 1, "         calculated."));
  // Drawn again after the refusals in the messages' light green.
  EXPECT_TRUE(ColoursAre(7, 10, 9, 10, 0));
  EXPECT_TRUE(ColoursAre(15, 10, 11, 10, 0));
  EXPECT_TRUE(ColoursAre(5, 10, 15, 10, 0));
  EXPECT_EQ(testsupport::ScreenRow(6), "");
  EXPECT_EQ(testsupport::ScreenRow(8), "");
  EXPECT_EQ(testsupport::ScreenRow(12), "");

  // 00/1990 (the year) is accepted.
  clock.onSleep = nullptr;
  platform::ResetScreen();
  keys.Type("2").Press(kEnter);
  FirstPlaceToItsAltitude().Type("00/1990").Press(kEnter);
  RunUntilWaiting();
  EXPECT_TRUE(TextIs(10, 20, "Do you want to enter more locations <Y/N> ? ")) << ScreenDump();
}

TEST_F(Spotrate, TheHardcopyGoesToThePortPrinterNames) {
  WriteFileBytes("DATAIN", kFirstExample);
  WriteFileBytes("DATAOUT", "an earlier result\r\n");
  WriteFileBytes("PRINTER", "lpt2:\r\n");
  // The environment variable named after the port gives the file that stands for it. PRINTER has
  // the name in lower case, which must still lead to LPT2.
  const testsupport::ScopedEnv port("LPT2", (dir.path() / "port2.out").string());
  keys.Type("1").Press(kEnter).Type("Y");
  EXPECT_EQ(Run(), "kovamain");
  EXPECT_EQ(ReadFileBytes("port2.out"), ReadFileBytes("DATAOUT"));
  // The printout is all of DATAOUT, earlier results included, not just this run's lines. The 19
  // bytes are 17 characters of text plus CR LF.
  EXPECT_EQ(ReadFileBytes("port2.out").substr(0, 19), "an earlier result\r\n");
  EXPECT_EQ(clock.Slept(), 0);
}

TEST_F(Spotrate, APrinterFileNamingNoPortOrAFailedPrintSaysNothingWasPrinted) {
  struct Case {
    const char* printer;
    const char* port;  // where LPT1 goes
    const char* message;
  };
  // The first two cases fail on the contents of PRINTER; the third names a proper port whose file
  // cannot be opened because its directory does not exist.
  const Case cases[] = {
      {"PRN\r\n", nullptr, "Nothing printed: PRINTER names no port LPT1: to LPT3:"},
      {"", nullptr, "Nothing printed: PRINTER names no port LPT1: to LPT3:"},
      {"LPT1:\r\n", "no-such-directory/port", "Nothing printed: Device unavailable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.printer);
    platform::ResetScreen();
    WriteFileBytes("DATAIN", kFirstExample);
    WriteFileBytes("PRINTER", c.printer);
    // The port leads nowhere in the first two cases as well, so an attempt to print would bring up
    // the device message in place of the expected one.
    const testsupport::ScopedEnv port("LPT1", c.port ? (dir.path() / c.port).string().c_str() : "/nonexistent/x");
    keys.Type("1").Press(kEnter).Type("Y");
    const double before = clock.Slept();
    std::string seen;
    // Keeps the text of the latest sleep, which is the message before the hand-over. The clock
    // runs on through the cases, so the 3 seconds are measured as a difference.
    clock.onSleep = [&] { seen = platform::TextAt(12, 27, 54); };
    EXPECT_EQ(Run(), "kovamain");
    EXPECT_EQ(seen.substr(0, std::string(c.message).size()), c.message);
    EXPECT_NEAR(clock.Slept() - before, 3, 0.01);
  }
}

TEST_F(Spotrate, YesWithThePrinterFileMissingEndsTheProgram) {
  WriteFileBytes("DATAIN", kFirstExample);
  fs::remove("PRINTER");
  keys.Type("1").Press(kEnter).Type("Y");
  try {
    locationrate::RunSpotrate();
    ADD_FAILURE() << "went on without PRINTER";
  } catch (const platform::BasicError& e) {
    // A missing PRINTER is an error that leaves the program, unlike an unusable name inside it,
    // which gets a message and a normal hand-over.
    EXPECT_EQ(e.number(), platform::kFileNotFound);
  }
  // No result was written, so PRINTER is read before the calculation adds to DATAOUT.
  EXPECT_FALSE(fs::exists("DATAOUT"));
}

TEST_F(Spotrate, ItemFourRunsGlanceAndDrawsTheMenuAgain) {
  keys.Type("4").Press(kEnter).Type("4").Press(kEnter).Press(F(1));
  EXPECT_EQ(Run(), "kovamain");
  // glance is run and returned from, so the menu takes the second 4 and then F1; only the kovamain
  // entry is a hand-over that ends the run.
  EXPECT_EQ(runner.Programs(), (std::vector<std::string>{"glance", "glance", "kovamain"}));
  runner.Clear();
  runner.Unstartable("glance");  // a glance that fails changes nothing
  platform::ResetScreen();
  keys.Type("4").Press(kEnter);
  RunUntilWaiting();
  EXPECT_TRUE(TextIs(6, 34, " DATAIN MENU "));
}

TEST_F(Spotrate, F1WhileTheTablesLoadHandsBackWithoutTheMenu) {
  // The key arrives at a poll during loading, before there is a menu to read it, and must still be
  // honoured.
  keys.PressAtPollPoint(F(1));
  EXPECT_EQ(Run(), "kovamain");
  EXPECT_TRUE(TextIs(9, 12, " Please wait "));
  EXPECT_EQ(platform::RowText(6).find("DATAIN MENU"), std::string::npos);
}

TEST_F(Spotrate, ACalculationShowsPleaseWaitAndAMonthBefore1958OnlyOnTheScreen) {
  // The month field refuses years before 1958, so such a line gets in by editing DATAIN. The
  // fields are unpadded here, and the place yields no DATAOUT line although it carries a
  // potential.
  WriteFileBytes("DATAIN", "N,30,E,0,G,250,MV,400,12/1957\r\n");
  keys.Type("1").Press(kEnter).Type("N");
  EXPECT_EQ(Run(), "kovamain");
  EXPECT_FALSE(fs::exists("DATAOUT"));
}

}  // namespace
