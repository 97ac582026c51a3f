// The DATABASE MENU and AddPotential: the menu's screen and items, goback
// and the hand-over to HUBEDIT, the month question with its refusals, the
// potentials of both lists and the line appended to mordates.2k.
#include "main-program/kovamain/database-menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main-program/kovamain/tests/kovamain-fixture.h"
#include "main-program/potentials.h"
#include "main-program/util-k.h"
#include "platform/console.h"
#include "platform/errors.h"
#include "platform/keyevents.h"
#include "testsupport/file-size-limit.h"

namespace {

using kovamaintest::KovamainTest;
using testsupport::ColoursAre;
using testsupport::CursorIs;
using testsupport::ExpectStillWaiting;
using testsupport::F;
using testsupport::FileIsThere;
using testsupport::HandedOver;
using testsupport::kEnter;
using testsupport::ReadFileBytes;
using testsupport::ScreenRow;
using testsupport::TextIs;
using testsupport::WriteFileBytes;

// The three blocks of text below are compared cell by cell, so their leading and trailing blanks
// count.
const std::string kBanner = " To return to the MAIN MENU, press <F1> ";
const std::string kUseFormat = "     Use format";
const std::string kNoYearsBefore = "     No years before 1958 accepted                            ";
const std::string kNoSuchMonth = "     No such month                                              ";
const std::string kPotentialQuestion = "Heliocentric potential in megavolts <0-2000> ? ";
// The question "Date (MM/YYYY):  " starts in column 15 and is 17 characters long, so its input
// field begins in column 32. The potential question is 47 characters long and its field begins in
// column 62.
constexpr int kMonthColumn = 15 + 17;
constexpr int kPotentialColumn = 15 + 47;

// Drives DatabaseMenu and AddPotential with scripted keys. A test queues the answers first and
// then runs the code until it returns, throws or runs out of keys at a prompt; screen, files and
// GoMain are checked afterwards. The keys, clock and runner come from the base fixture.
class DatabaseMenu : public KovamainTest {
 protected:
  void SetUp() override {
    KovamainTest::SetUp();
    // As after a MAIN MENU choice: F1 leads back.
    mainprog::RouteAndArmGoMain();
  }
  // Queues one confirmed answer. Several calls before a run answer successive prompts in that
  // order.
  void Enter(const std::string& typed) { keys.Type(typed).Press(kEnter); }
  // For runs that must end at an open prompt: with the script used up, the code has to be waiting
  // for a key, and the screen can then be examined as the user would see it.
  void MenuUntilWaiting() { EXPECT_TRUE(ExpectStillWaiting([] { kovamain::DatabaseMenu(); })); }
  void AddUntilWaiting() { EXPECT_TRUE(ExpectStillWaiting([] { kovamain::AddPotential(); })); }
  // A missing list and an empty one both give "", so a test that expects "" proves that no line
  // was stored.
  std::string UserList() { return FileIsThere("MORDATES.2K") ? ReadFileBytes("MORDATES.2K") : ""; }
};

TEST_F(DatabaseMenu, TheMenuScreen) {
  MenuUntilWaiting();
  // The frame is 37 columns wide: two corners around 11 bars, the 15 characters of the title and 9
  // bars. That puts the title in column 34, where later tests look for it.
  EXPECT_TRUE(TextIs(4, 22, "\xC9" + std::string(11, '\xCD') + " DATABASE MENU " +
                                std::string(9, '\xCD') + "\xBB"));
  EXPECT_TRUE(TextIs(13, 22, "\xC8" + std::string(35, '\xCD') + "\xBC"));
  EXPECT_TRUE(ColoursAre(5, 22, 37, 15, 9));
  const std::pair<int, std::string> items[] = {
      {6, " <1>  Add date and heliocentric"},
      {7, "      potential from Web site"},
      {9, " <2>  Add or change airport data"},
      {11, " <3>  Return to MAIN MENU"},
  };
  for (const auto& [row, text] : items) EXPECT_TRUE(TextIs(row, 23, text)) << row;
  EXPECT_TRUE(TextIs(15, 23, "Type 1, 2, or 3 and press <ENTER> "));
  EXPECT_TRUE(ColoursAre(15, 23, 34, 15, 0));
  // The prompt is 34 characters long, so the answer is typed from column 57.
  EXPECT_TRUE(CursorIs(15, 23 + 34, true));
}

TEST_F(DatabaseMenu, F1AtThePromptAsksAgainAndThreeReturns) {
  // The "2" is dropped by F1 before it is confirmed. If it survived, the run would hand over to
  // HUBEDIT instead of reading the "3".
  keys.Type("4").Press(F(1)).Type("2").Press(F(1));
  Enter("3");
  kovamain::DatabaseMenu();
  EXPECT_EQ(keys.Remaining(), 0u);
  // Choice 3 returns without raising GoMain; leaving by F1 from the date question does raise it.
  EXPECT_EQ(mainprog::GoMain, mainprog::kFalse);
  EXPECT_TRUE(TextIs(4, 34, " DATABASE MENU "));  // the caller clears and redraws
}

TEST_F(DatabaseMenu, TwoWritesGobackAndHandsOverToHubedit) {
  // The existing file has a lower-case name and two lines. The write has to find it under that
  // name and replace all of it, without creating a second file called GOBACK.
  WriteFileBytes("goback", "TRIPEDIT\r\nan older line\r\n");
  Enter("2");
  try {
    kovamain::DatabaseMenu();
    FAIL() << "no hand-over";
  } catch (const HandedOver& h) {
    // The fake runner turns the start of the next program into an exception, so the test can go on
    // after a call that would not come back.
    EXPECT_EQ(h.program, "hubedit");
  }
  EXPECT_EQ(ReadFileBytes("goback"), "KOVAMAIN\r\n");
  EXPECT_FALSE(std::filesystem::exists("GOBACK"));
  EXPECT_TRUE(TextIs(12, 32, "\xBA Please Wait \xBA"));
  // An empty row 4 shows that the menu was cleared before the waiting box was drawn.
  EXPECT_EQ(ScreenRow(4), "");
}

TEST_F(DatabaseMenu, GobackIsCreatedAndAFailedWriteStopsBeforeTheHandOver) {
  // With no goback file present, the new one gets the upper-case name.
  Enter("2");
  EXPECT_THROW(kovamain::DatabaseMenu(), HandedOver);
  EXPECT_EQ(ReadFileBytes("GOBACK"), "KOVAMAIN\r\n");

  WriteFileBytes("GOBACK", "OLD\r\n");
  testsupport::ScriptedKeys script;
  script.Type("2").Press(kEnter);
  // The limit is set after "OLD" is written, since even those 5 bytes exceed it. The 10 bytes of
  // "KOVAMAIN" with its line end cannot be stored, and the old contents must survive the attempt.
  testsupport::FileSizeLimit full(3);
  EXPECT_THROW(kovamain::DatabaseMenu(), platform::BasicError);
  EXPECT_EQ(ReadFileBytes("GOBACK"), "OLD\r\n");
  // The one start counted is that of the first half. A failed write must not be followed by a
  // start of HUBEDIT.
  EXPECT_EQ(runner.CountOf("hubedit"), 1);
}

TEST_F(DatabaseMenu, TheMonthQuestionScreen) {
  Enter("1");
  MenuUntilWaiting();
  EXPECT_TRUE(TextIs(1, 1, kBanner));
  EXPECT_TRUE(ColoursAre(1, 1, static_cast<int>(kBanner.size()), 15, 4));
  EXPECT_TRUE(TextIs(5, 15, "Date (MM/YYYY):  "));
  EXPECT_TRUE(CursorIs(5, kMonthColumn, true));
  const std::vector<std::string> explanation = {
      "",
      "Examples:                                                    ",
      "",
      "If you enter 03/2021, you will be asked to enter the heliocentric",
      "potential associated with the mean radiation level for the month of  ",
      "March in the year 2021.",
      "",
      "If you enter 00/2021, you will be asked to enter the heliocentric",
      "potential associated with the mean radiation level for the year 2021",
      "(This heliocentric potential will be different from the mean of the ",
      "12 monthly heliocentric potentials.)",
      "",
      "You may look up heliocentric potentials currently available to the",
      "program by entering the date.",
      "",
      "For heliocentric potentials of recent dates, see our Web site. ",
      std::string(mainprog::kPotentialWebAddress[0]),
      "       " + std::string(mainprog::kPotentialWebAddress[1]),
  };
  // The 18 lines fill rows 6 to 23. Each has five blanks in front, so text of length n ends in
  // column 5 + n and the row must be blank from column 6 + n.
  for (std::size_t i = 0; i < explanation.size(); ++i) {
    const int row = 6 + static_cast<int>(i);
    EXPECT_TRUE(TextIs(row, 1, "     " + explanation[i])) << row;
    EXPECT_TRUE(testsupport::BlankFrom(row, 6 + static_cast<int>(explanation[i].size()))) << row;
  }
}

TEST_F(DatabaseMenu, EachRefusalOfTheMonthForItsTime) {
  struct Case {
    const char* typed;
    std::string message;
    double seconds;
  };
  const Case cases[] = {
      {"3/2021", kUseFormat, 2},      // six characters
      {"03//202", kUseFormat, 2},     // two slashes
      {"032/021", kUseFormat, 2},     // the slash not third
      {"0012021", kUseFormat, 2},     // seven digits without a slash, below 100000
      {"03/1957", kNoYearsBefore, 3},
      {"13/1957", kNoYearsBefore, 3},  // the year before the month
      {"13/2021", kNoSuchMonth, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Fresh keys and a fresh clock for each case keep the measured waits apart.
    testsupport::ScriptedKeys script;
    testsupport::FakeClock waits;
    mainprog::RouteAndArmGoMain();
    std::string shown;
    bool coloured = false;
    waits.onSleep = [&] {
      // Only the first wait is recorded, because the message is on the screen then; by a later one
      // the question has been drawn again.
      if (!shown.empty()) return;
      // From column 20 a row of 80 has room for 61 characters, so a longer message is compared up
      // to there.
      shown = platform::TextAt(6, 20, static_cast<int>(std::min<std::size_t>(c.message.size(), 61)));
      coloured = ColoursAre(6, 20, 15, 10, 0);
    };
    script.Type(c.typed).Press(kEnter);
    AddUntilWaiting();
    EXPECT_EQ(shown, c.message.substr(0, 61));
    EXPECT_TRUE(coloured);
    ASSERT_FALSE(waits.Sleeps().empty());
    EXPECT_DOUBLE_EQ(waits.Sleeps().front(), c.seconds);
    // The total includes tiny waits besides the message's own. Less than 0.01 seconds on top means
    // that the message was shown once.
    EXPECT_GT(waits.Slept(), c.seconds);
    EXPECT_LT(waits.Slept(), c.seconds + 0.01);
    // Asked again from the explanation, under the banner, the field empty,
    // in the message's colours, which nothing has set back.
    EXPECT_TRUE(TextIs(1, 1, kBanner));
    EXPECT_TRUE(ColoursAre(1, 1, static_cast<int>(kBanner.size()), 15, 4));
    EXPECT_TRUE(TextIs(7, 6, "Examples:"));
    EXPECT_TRUE(ColoursAre(7, 6, 9, 10, 0));
    EXPECT_TRUE(ColoursAre(5, 15, 17, 10, 0));
    // Row 6 held the message and is also the blank first line of the explanation, so the redraw
    // must wipe it.
    EXPECT_TRUE(TextIs(6, 2, std::string(60, ' ')));
    EXPECT_TRUE(TextIs(5, 10, "     Date (MM/YYYY):  " + std::string(15, ' ')));
    EXPECT_TRUE(CursorIs(5, kMonthColumn, true));
    EXPECT_EQ(UserList(), "");
  }
}

TEST_F(DatabaseMenu, TheFieldErasesSevenDigitsAboveItsRange) {
  // Read as a number, 1234567 is beyond what the field takes, so the field itself clears the entry
  // and asks again. The format message never appears, which is why no wait is recorded. "0012021"
  // above has seven digits too, but a small enough value to reach the format check.
  Enter("1234567");
  AddUntilWaiting();
  EXPECT_TRUE(clock.Sleeps().empty());
  EXPECT_TRUE(TextIs(5, kMonthColumn, std::string(15, ' ')));
}

TEST_F(DatabaseMenu, APotentialOfTheShippedListIsShownUntilF1) {
  Enter("1");
  Enter("03/2021");
  // None of these keys ends the display; the run must still be waiting once they are used up.
  keys.Type("yn").Press(kEnter).Press(testsupport::kEscape);
  MenuUntilWaiting();
  EXPECT_TRUE(TextIs(8, 5, "For 03/2021 the database contains heliocentric potential  560  MV"));
  EXPECT_TRUE(TextIs(5, 15, "Date (MM/YYYY):  03/2021"));
  // Row 10 is where the change question would stand. Its absence shows that a value of the shipped
  // list is not offered for change.
  for (int row : {6, 7, 9, 10, 24, 25}) EXPECT_EQ(ScreenRow(row), "") << row;

  testsupport::ScriptedKeys script;
  mainprog::RouteAndArmGoMain();
  script.Type("1").Press(kEnter).Type("00/2021").Press(kEnter).Type("x").Press(F(1));
  kovamain::DatabaseMenu();  // F1 leaves to the MAIN MENU
  EXPECT_EQ(script.Remaining(), 0u);
  // GoMain is what makes the menu return here instead of drawing itself again.
  EXPECT_EQ(mainprog::GoMain, mainprog::kTrue);
  EXPECT_EQ(UserList(), "");
}

TEST_F(DatabaseMenu, AMonthOfTheUserListMayBeChanged) {
  // The month is listed twice on purpose: the later line wins, so 510 is shown and not 500.
  WriteFileBytes("mordates.2k", "03/2021, 500\r\n03/2021,  510\r\n");
  Enter("03/2021");
  AddUntilWaiting();
  EXPECT_TRUE(TextIs(8, 5, "For 03/2021 the database contains heliocentric potential  510  MV"));
  EXPECT_EQ(ScreenRow(9), "");
  EXPECT_TRUE(TextIs(10, 1, "    Do you want to change the heliocentric potential <Y/N> ? "));

  struct Case {
    std::vector<std::string> keys;
    bool entry;
  };
  // The question takes a single key without Enter, in either case. Other keys, such as x and q,
  // are passed over until a valid one comes.
  const Case cases[] = {
      {{"x", "n"}, false},
      {{"N"}, false},
      {{F(1)}, false},
      {{"q", "y"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.back());
    testsupport::ScriptedKeys script;
    mainprog::RouteAndArmGoMain();
    script.Type("03/2021").Press(kEnter);
    for (const std::string& k : c.keys) script.Press(k);
    if (c.entry) {
      AddUntilWaiting();
      EXPECT_TRUE(TextIs(7, 15, kPotentialQuestion));
    } else {
      kovamain::AddPotential();
      EXPECT_EQ(script.Remaining(), 0u);
    }
    // Answering Y opens the entry but must not touch the list before a new value is confirmed.
    EXPECT_EQ(ReadFileBytes("mordates.2k"), "03/2021, 500\r\n03/2021,  510\r\n");
  }
}

TEST_F(DatabaseMenu, ThePotentialEntryScreenAndItsRefusals) {
  Enter("05/2021");  // in neither list
  AddUntilWaiting();
  EXPECT_TRUE(TextIs(8, 18, "(Enter whole number, no decimal point)"));
  EXPECT_TRUE(TextIs(10, 15, "For recent heliocentric potentials see our Web site."));
  EXPECT_TRUE(TextIs(11, 15, std::string(mainprog::kPotentialWebAddress[0])));
  EXPECT_TRUE(TextIs(12, 15, std::string(mainprog::kPotentialWebAddress[1])));
  EXPECT_TRUE(TextIs(7, 15, kPotentialQuestion));
  EXPECT_TRUE(CursorIs(7, kPotentialColumn, true));
  EXPECT_TRUE(TextIs(1, 1, kBanner));
  EXPECT_TRUE(TextIs(5, 15, "Date (MM/YYYY):  05/2021"));

  struct Case {
    const char* typed;
  };
  // "12." has a whole value, yet it is refused because of its point, as the hint on the screen
  // says. All four cases end with an empty field and nothing stored.
  const Case cases[] = {
      {"2001"},  // out of range: erased by the field
      {"60.5"},  // not whole: the field asked again
      {"12."},   // whole with a point: the entry screen again
      {"."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    testsupport::ScriptedKeys script;
    mainprog::RouteAndArmGoMain();
    script.Type("05/2021").Press(kEnter).Type(c.typed).Press(kEnter);
    AddUntilWaiting();
    EXPECT_TRUE(TextIs(7, kPotentialColumn, std::string(15, ' ')));
    EXPECT_TRUE(TextIs(8, 18, "(Enter whole number"));
    EXPECT_EQ(UserList(), "");
  }
}

TEST_F(DatabaseMenu, ThePotentialIsAppendedAsTyped) {
  Enter("03/2022");
  Enter("560");
  kovamain::AddPotential();
  // Two blanks separate the comma from the value in lines written by AddPotential.
  EXPECT_EQ(ReadFileBytes("MORDATES.2K"), "03/2022,  560\r\n");

  // Onto a list ending in a Ctrl-Z without a line end; after refusals.
  WriteFileBytes("MORDATES.2K", "01/2022, 700\r\n02/2022, 710\x1a");
  // The list now lacks 03/2022, so no change question comes and the "y" meets the potential field.
  // Neither it nor the refused 60.5 may leave a trace in the file.
  testsupport::ScriptedKeys script;
  mainprog::RouteAndArmGoMain();
  script.Type("03/2022").Press(kEnter).Type("y");
  script.Type("60.5").Press(kEnter).Type("0012").Press(kEnter);
  kovamain::AddPotential();
  // The old end mark is replaced by a line end, otherwise the new entry would join the line of
  // 02/2022 or stand behind the mark. "0012" keeps its zeros, since the typed text is stored and
  // not the number.
  EXPECT_EQ(ReadFileBytes("MORDATES.2K"), "01/2022, 700\r\n02/2022, 710\r\n03/2022,  0012\r\n");
  float potential = 0, status = 0;
  // Reading the entry back gives 12, so the leading zeros do no harm to the lookup.
  mainprog::PotentialLookup("03/2022", potential, status);
  EXPECT_EQ(potential, 12.0f);
  EXPECT_EQ(status, mainprog::kPotentialInUserList);
}

TEST_F(DatabaseMenu, F1DuringTheEntriesWritesNothing) {
  // The first case breaks off inside an unfinished month, the second after "55" has been typed but
  // not confirmed.
  for (const std::vector<std::string>& steps :
       std::vector<std::vector<std::string>>{{"03/2", F(1)}, {"04/2021", kEnter, "55", F(1)}}) {
    testsupport::ScriptedKeys script;
    mainprog::RouteAndArmGoMain();
    for (const std::string& k : steps) {
      if (k == F(1)) {
        script.Press(k);
      } else if (k == kEnter) {
        script.Press(kEnter);
      } else {
        script.Type(k);
      }
    }
    kovamain::AddPotential();
    EXPECT_EQ(mainprog::GoMain, mainprog::kTrue);
    EXPECT_EQ(UserList(), "");
  }
}

TEST_F(DatabaseMenu, AfterAnAddedPotentialTheMenuIsDrawnAgain) {
  Enter("1");
  Enter("13/2021");  // a refusal leaves its green in force ...
  Enter("05/2021");
  EXPECT_TRUE(ExpectStillWaiting([] { kovamain::DatabaseMenu(); }));
  // The question of row 7 is drawn in the colour of the earlier refusal, 10 on 0, since nothing in
  // between sets another.
  EXPECT_TRUE(ColoursAre(7, 15, 47, 10, 0));
  testsupport::ScriptedKeys script;
  mainprog::RouteAndArmGoMain();
  script.Type("1").Press(kEnter).Type("13/2021").Press(kEnter).Type("05/2021").Press(kEnter);
  script.Type("580").Press(kEnter);
  // The append ends AddPotential without GoMain, so the menu loop goes round again and waits for
  // the next choice.
  MenuUntilWaiting();
  EXPECT_TRUE(TextIs(4, 34, " DATABASE MENU "));
  EXPECT_TRUE(ColoursAre(6, 23, 31, 15, 9));  // ... until the menu sets its own
  EXPECT_TRUE(ColoursAre(15, 23, 34, 15, 0));
  EXPECT_TRUE(CursorIs(15, 57, true));
  EXPECT_EQ(ReadFileBytes("MORDATES.2K"), "05/2021,  580\r\n");
}

TEST_F(DatabaseMenu, AFailedAppendLeavesTheListAsItWas) {
  WriteFileBytes("MORDATES.2K", "01/2022, 700\r\n");
  Enter("03/2022");
  Enter("560");
  testsupport::FileSizeLimit full(20);
  EXPECT_THROW(kovamain::AddPotential(), platform::BasicError);
  EXPECT_EQ(ReadFileBytes("MORDATES.2K"), "01/2022, 700\r\n");
}

}  // namespace
