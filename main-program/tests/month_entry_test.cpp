// The month entry: its screen, the order of its checks, its timed
// messages and the way out with F1, with scripted keys and a fake clock.
#include "main-program/util-k.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/keyevents.h"
#include "testsupport/screen-script.h"

namespace {

using namespace mainprog;
using testsupport::ColoursAre;
using testsupport::CursorIs;
using testsupport::ExpectStillWaiting;
using testsupport::F;
using testsupport::FakeClock;
using testsupport::kEnter;
using testsupport::ScriptedKeys;
using testsupport::TextIs;

// Drives the month entry with queued keys and a fake clock, then reads the result from the screen,
// the cursor, the date argument and the recorded sleeps. The entry keeps asking until a month is
// accepted or F1 leaves, so tests that end in a refusal or an erased text wrap the call in
// ExpectStillWaiting. What is visible during a message has to be read in the clock's onSleep hook,
// because the screen is drawn anew afterwards. GoMain is shared global state that the F1 handler
// sets, so the fixture resets it around each test.
const std::string kBanner = " To return to the MAIN MENU, press <F1> ";
const std::string kQuestion = "Date (MM/YYYY):  ";
const std::string kUseFormat = "     Use format";
// The trailing blanks belong to the message: the tests read as many cells as the string is long
// and compare them too.
const std::string kNoSuchMonth = "     No such month                                              ";
const std::string kBefore1958 = "Program cannot process dates prior to 1958";

// The DATE MENU's place: row 5, column 20.
constexpr int kRow = 5;
constexpr int kColumn = 20;
// 17 is the length of kQuestion with its two closing blanks, so the typed text starts at column
// 37.
constexpr int kFieldColumn = kColumn + 17;

class MonthEntry : public ::testing::Test {
 protected:
  ScriptedKeys keys;
  FakeClock clock;
  std::string date = "unchanged";
  int row = kRow;

  // The F1 route has to be in place before the entry runs, or a scripted F1 would never reach
  // GoMain.
  void SetUp() override {
    GoMain = kFalse;
    platform::RouteKeyEvent(platform::EventKey::kF1, GoMainHandler);
  }
  // A test that ends through F1 leaves GoMain at kTrue, which must not carry over into a later
  // test.
  void TearDown() override { GoMain = kFalse; }

  // Queues keys without running anything. Several calls before Run() script several attempts in a
  // row.
  void Enter(const std::string& typed) { keys.Type(typed).Press(kEnter); }
  void Run() { EnterMonthYear(date, row, kColumn); }
};

TEST_F(MonthEntry, TheQuestionScreenWithItsBannerAndExamples) {
  // No key is queued, so the entry stops at its first read with the whole question screen still
  // up.
  EXPECT_TRUE(ExpectStillWaiting([&] { Run(); }));
  EXPECT_TRUE(TextIs(1, 1, kBanner));
  EXPECT_TRUE(ColoursAre(1, 1, static_cast<int>(kBanner.size()), 15, 4));
  EXPECT_TRUE(testsupport::BlankFrom(1, static_cast<int>(kBanner.size()) + 1));
  const char* examples[] = {
      "         Examples: ",
      "",
      "         If 03/1990 is entered, the mean radiation level for the",
      "         month of March in the year 1990 will be used in calculating",
      "         flight dose(s).",
      "",
      "         If 00/1990 is entered, the mean radiation level for the ",
      "         year 1990 will be used in calculating flight dose(s).",
      " ",
  };
  // The nine lines stand in rows 8 to 16. Each must match with its own trailing blanks, and the
  // rest of its row must be empty.
  for (int i = 0; i < 9; ++i) {
    const int r = kRow + 3 + i;
    EXPECT_TRUE(TextIs(r, 1, examples[i])) << r;
    EXPECT_TRUE(testsupport::BlankFrom(r, static_cast<int>(std::string(examples[i]).size()) + 1));
    EXPECT_TRUE(ColoursAre(r, 1, static_cast<int>(std::string(examples[i]).size()), 15, 0)) << r;
  }
  EXPECT_TRUE(TextIs(kRow, kColumn, kQuestion));
  EXPECT_TRUE(CursorIs(kRow, kFieldColumn, true));
  EXPECT_EQ(row, kRow);  // the cursor row after the question
}

TEST_F(MonthEntry, AcceptedMonthsClearTheRowsBelowTheQuestion) {
  // 00 stands for a whole year and 1958 is the earliest year taken. These texts begin with a
  // number from 0 to 12, so the rule for numbers above 1985 does not touch them, even for 01/2024.
  for (const char* typed : {"00/1990", "12/1958", "03/1990", "12/1985", "01/2024"}) {
    ScriptedKeys script;
    FakeClock noWait;
    std::string accepted = "before";
    int r = kRow;
    script.Type(typed).Press(kEnter);
    EnterMonthYear(accepted, r, kColumn);
    EXPECT_EQ(accepted, typed);
    EXPECT_EQ(r, kRow);
    EXPECT_TRUE(noWait.Sleeps().empty()) << typed;
    EXPECT_TRUE(TextIs(kRow, kColumn, kQuestion + typed)) << typed;
    // Rows 6 to 21 take in the message row as well as the examples in rows 8 to 16.
    for (int b = kRow + 1; b <= kRow + 16; ++b) {
      EXPECT_TRUE(TextIs(b, 1, std::string(79, ' '))) << typed << " row " << b;
    }
    EXPECT_TRUE(TextIs(1, 1, kBanner));
    EXPECT_EQ(platform::CurrentForeground(), 15);
    EXPECT_EQ(platform::CurrentBackground(), 0);
  }
}

TEST_F(MonthEntry, EachRefusalShowsItsMessageForItsTimeThenAsksAgain) {
  struct Case {
    const char* typed;
    std::string message;
    int messageRow, messageColumn, foreground;
    double seconds;
  };
  // An accepted form has seven characters with its one slash in third place. None of these texts
  // begins with a number above 1985, which would be erased without a message.
  const Case cases[] = {
      {"1/19900", kUseFormat, 6, 15, 10, 2},   // the slash is the second character
      {"01//199", kUseFormat, 6, 15, 10, 2},   // two slashes
      {"01/199", kUseFormat, 6, 15, 10, 2},    // six characters
      {"011/990", kUseFormat, 6, 15, 10, 2},   // the slash is the fourth character
      {"01", kUseFormat, 6, 15, 10, 2},        // no slash at all
      {"13/1990", kNoSuchMonth, 6, 15, 10, 2},
      {"99/1990", kNoSuchMonth, 6, 15, 10, 2},
      {"12/1957", kBefore1958, 6, 10, 2, 1},
      {"13/1957", kNoSuchMonth, 6, 15, 10, 2},  // the month is checked before the year
  };
  for (const auto& c : cases) {
    ScriptedKeys script;
    FakeClock waits;
    platform::RouteKeyEvent(platform::EventKey::kF1, GoMainHandler);
    std::string shown, question;
    bool coloured = false;
    waits.onSleep = [&] {
      // Shorter sleeps follow the message's own, so the first reading is kept and later ones must
      // not replace it.
      if (!shown.empty()) return;
      shown = platform::TextAt(c.messageRow, c.messageColumn, static_cast<int>(c.message.size()));
      coloured = ColoursAre(c.messageRow, c.messageColumn, static_cast<int>(c.message.size()),
                            c.foreground, 0);
    };
    std::string d = "unchanged";
    int r = kRow;
    script.Type(c.typed).Press(kEnter);
    EXPECT_TRUE(ExpectStillWaiting([&] { EnterMonthYear(d, r, kColumn); })) << c.typed;
    EXPECT_EQ(shown, c.message) << c.typed;
    EXPECT_TRUE(coloured) << c.typed;
    ASSERT_FALSE(waits.Sleeps().empty()) << c.typed;
    EXPECT_DOUBLE_EQ(waits.Sleeps().front(), c.seconds) << c.typed;
    // The total runs slightly past the message time because of the short waits around it. A 2
    // second message has to end between 2 and 2.01 seconds, which rules out a second message.
    EXPECT_GT(waits.Slept(), c.seconds) << c.typed;
    EXPECT_LT(waits.Slept(), c.seconds + 0.01) << c.typed;
    // A refused text must not reach the caller's date.
    EXPECT_EQ(d, "unchanged") << c.typed;
    // The question again, empty, on a screen drawn anew.
    EXPECT_TRUE(TextIs(kRow, kColumn, kQuestion + "       ")) << c.typed;
    EXPECT_TRUE(CursorIs(kRow, kFieldColumn, true)) << c.typed;
    EXPECT_TRUE(TextIs(6, 2, std::string(60, ' '))) << c.typed;
    EXPECT_TRUE(TextIs(1, 1, kBanner)) << c.typed;
  }
}

TEST_F(MonthEntry, TheYearMessageEndsItsLineAndLeavesAnEmptyOne) {
  std::string row7;
  int cursorRow = 0;
  // There is no guard here, so with more than one sleep the last readings count. The cursor must
  // therefore still be in row 8 at the end of the wait.
  clock.onSleep = [&] {
    cursorRow = platform::CursorRow();
    row7 = platform::RowText(7);
  };
  Enter("12/1957");
  EXPECT_TRUE(ExpectStillWaiting([&] { Run(); }));
  EXPECT_EQ(cursorRow, 8);  // message on row 6, line ended, then one empty line
  EXPECT_EQ(row7, std::string(80, ' '));
}

TEST_F(MonthEntry, AfterARefusalTheNextGoodMonthIsAccepted) {
  Enter("13/1990");
  Enter("03/1990");
  Run();
  EXPECT_EQ(date, "03/1990");
  // The total covers one 2 second message, so the second entry was taken without a wait of its
  // own.
  EXPECT_GT(clock.Slept(), 2.0);
  EXPECT_LT(clock.Slept(), 2.01);
}

TEST_F(MonthEntry, ATextBeginningWithANumberAbove1985IsErasedWithoutAMessage) {
  // The text has no slash, just like "01" above, yet gets no format message: the leading number
  // 1990 is tested against 1985 first.
  Enter("1990");
  EXPECT_TRUE(ExpectStillWaiting([&] { Run(); }));
  EXPECT_TRUE(clock.Sleeps().empty());
  EXPECT_TRUE(TextIs(kRow, kColumn, kQuestion + "       "));
  EXPECT_TRUE(TextIs(6, 1, std::string(80, ' ')));
}

TEST_F(MonthEntry, OnlySlashAndDigitsUpToSevenAreTaken) {
  // The letters and the minus sign are ignored, and the last 9 would be an eighth character.
  keys.Type("a1b2/-1999x9").Press(kEnter);  // gives "12/1999" and drops the rest
  Run();
  EXPECT_EQ(date, "12/1999");
}

TEST_F(MonthEntry, F1WhileTheFieldIsReadLeavesTheDateUnchanged) {
  // F1 acts without Enter, and the four characters typed so far are discarded.
  keys.Type("03/1").Press(F(1));
  Run();
  EXPECT_EQ(GoMain, kTrue);
  EXPECT_EQ(date, "unchanged");
  EXPECT_TRUE(clock.Sleeps().empty());
}

TEST_F(MonthEntry, F1DuringTheYearMessageLeavesAfterTheWait) {
  Enter("12/1957");
  clock.onSleep = [&] { keys.PressAtPollPoint(F(1)); };
  Run();
  EXPECT_EQ(GoMain, kTrue);
  EXPECT_EQ(date, "unchanged");
  // One second of message and no more: the entry leaves instead of asking again.
  EXPECT_LT(clock.Slept(), 1.01);
  EXPECT_TRUE(TextIs(6, 2, std::string(60, ' ')));
}

TEST_F(MonthEntry, F1DuringAnotherMessageIsForgottenWhenTheFieldStartsAgain) {
  Enter("13/1990");
  clock.onSleep = [&] {
    // The hook runs before its sleep is recorded, so an empty list marks the first one. F1 is thus
    // pressed once, during the message, and not again while the new field waits.
    if (clock.Sleeps().empty()) keys.PressAtPollPoint(F(1));
  };
  EXPECT_TRUE(ExpectStillWaiting([&] { Run(); }));
  EXPECT_EQ(GoMain, kFalse);  // the new field cleared it
  EXPECT_EQ(date, "unchanged");
}

// A program's own form of the month entry is a parameter set of the core.
TEST_F(MonthEntry, AFormWithItsOwnTextsPlacesAndOrderOfChecks) {
  using Check = MonthEntryForm::Check;
  MonthEntryForm form;
  form.banner = " Banner ";
  form.bannerClearsScreen = false;
  form.bannerEveryPass = false;
  // With row 5 and column 10 passed in, {2, 0, 1} is expected at row 7, column 1, and {0, 0, 15}
  // at row 5, column 15. The messages' {1, -5, 0} gives row 6, column 5.
  form.examplesAt = {2, 0, 1};
  form.examples = {"Example"};
  form.question = "Month ? ";
  form.questionAt = {0, 0, 15};
  // Raises the limit that erased "1990" in the default form, so here that text goes on to the
  // checks.
  form.hi = 99999;
  form.leave = [] { return GoMain == kTrue; };
  form.dateTakesTypedText = true;
  // The list order is the order of the checks. The year message has 3 seconds against 2 for the
  // others, so the first sleep also tells which check refused.
  form.refusals = {
      {Check::kForm, "format", {1, -5, 0}, 10, false, 0, 2, false},
      {Check::kYear, "year", {1, -5, 0}, 10, false, 0, 3, false},
      {Check::kMonth, "month", {1, -5, 0}, 10, false, 0, 2, false},
  };
  form.blankAt = {1, 0, 2};
  std::string message;
  clock.onSleep = [&] {
    if (message.empty()) message = platform::TextAt(6, 5, 6);
  };
  // This form's banner does not clear the screen, so the cursor is put where the banner is
  // expected.
  platform::Locate(1, 1);
  Enter("13/1957");  // the year is checked before the month here
  Enter("1990");     // above 1985 but within this form's range
  EXPECT_TRUE(ExpectStillWaiting([&] { EnterMonthYear(form, date, row, 10); }));
  // Six cells are read, enough for the longest message, so "year" comes back with two blanks.
  EXPECT_EQ(message, "year  ");
  EXPECT_DOUBLE_EQ(clock.Sleeps().front(), 3.0);
  EXPECT_EQ(date, "1990");  // the typed text, before the checks
  EXPECT_TRUE(TextIs(1, 1, " Banner "));
  EXPECT_TRUE(TextIs(7, 1, "Example"));
  EXPECT_TRUE(TextIs(5, 15, "Month ? "));
}

// After a refusal the plain form draws its screen anew in white on black;
// a form may leave the message's colours in force for the next pass.
TEST_F(MonthEntry, AfterARefusalTheColoursAreTheFormsChoice) {
  for (const bool coloursBack : {true, false}) {
    SCOPED_TRACE(coloursBack);
    MonthEntryForm form = KovamainMonthEntryForm();
    form.bannerEveryPass = false;
    for (auto& refusal : form.refusals) refusal.coloursBack = coloursBack;
    ScriptedKeys script;
    FakeClock waits;
    bool blankedInMessageColours = false;
    waits.onSleep = [&] { blankedInMessageColours = platform::CurrentForeground() == 10; };
    script.Type("13/1990").Press(kEnter);
    std::string d;
    int r = kRow;
    EXPECT_TRUE(ExpectStillWaiting([&] { EnterMonthYear(form, d, r, kColumn); }));
    const int fg = coloursBack ? 15 : 10;
    EXPECT_EQ(blankedInMessageColours, !coloursBack);
    EXPECT_TRUE(ColoursAre(6, 2, 60, fg, 0));                             // the blanked row
    EXPECT_TRUE(ColoursAre(kRow + 3, 1, 19, fg, 0));                      // "         Examples: "
    EXPECT_TRUE(ColoursAre(kRow, kColumn, static_cast<int>(kQuestion.size()), fg, 0));
    EXPECT_TRUE(ColoursAre(1, 1, static_cast<int>(kBanner.size()), 15, 4));  // drawn once
  }
}

// Examples each at a column of their own, and a stretch of the question's
// row blanked before the question is drawn over it.
TEST_F(MonthEntry, AFormCanIndentEveryExampleAndBlankBeforeTheQuestion) {
  MonthEntryForm form = KovamainMonthEntryForm();
  form.examplesAt = {1, 0, 6};
  form.examples = {"", "First", "Second"};
  form.examplesColumn = 6;
  form.questionBlankAt = {0, 0, 10};
  form.questionBlankWidth = 50;
  platform::Locate(kRow, 1);
  platform::Print(std::string(79, 'x'));
  EXPECT_TRUE(ExpectStillWaiting([&] { EnterMonthYear(form, date, row, 15); }));
  EXPECT_TRUE(TextIs(kRow + 1, 1, std::string(80, ' ')));
  EXPECT_TRUE(TextIs(kRow + 2, 1, "     First "));
  EXPECT_TRUE(TextIs(kRow + 3, 1, "     Second "));
  // The banner cleared the screen; the blanking is of the question's row.
  EXPECT_TRUE(TextIs(kRow, 10, "     " + kQuestion));
  EXPECT_TRUE(CursorIs(kRow, 15 + 17, true));
}

// The plain form leaves the example lines after the first at column 1 and
// blanks nothing before the question.
TEST_F(MonthEntry, ThePlainFormLeavesTheQuestionRowAlone) {
  MonthEntryForm form = KovamainMonthEntryForm();
  form.bannerClearsScreen = false;
  form.examples = {"One", "Two"};
  platform::Locate(kRow, 1);
  platform::Print(std::string(30, 'x'));
  EXPECT_TRUE(ExpectStillWaiting([&] { EnterMonthYear(form, date, row, kColumn); }));
  EXPECT_TRUE(TextIs(kRow + 1, kColumn - 8, "One"));
  EXPECT_TRUE(TextIs(kRow + 2, 1, "Two"));
  EXPECT_TRUE(TextIs(kRow, 1, std::string(19, 'x')));
}

}  // namespace
