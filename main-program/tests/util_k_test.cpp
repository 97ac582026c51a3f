// The dialogue primitives of UTIL-K driven with scripted keys: what they
// leave on the screen, in which colours, where the cursor ends, and what
// they return.
#include "main-program/util-k.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/errors.h"
#include "platform/keyboard.h"
#include "platform/keyevents.h"
#include "testsupport/screen-script.h"

namespace {

using namespace mainprog;
using platform::BellCount;
using testsupport::ColoursAre;
using testsupport::CursorIs;
using testsupport::ExpectStillWaiting;
using testsupport::F;
using testsupport::kBackspace;
using testsupport::kEnter;
using testsupport::kEscape;
using testsupport::ScriptedKeys;
using testsupport::TextIs;

// Every suite below is an alias of this fixture. GoMain is a global of the program under test, so
// it is cleared before and after each test and no F1 press leaks into the next one. F1 is routed
// here but not armed: the default field form arms it itself, and the tests that need it armed for
// other calls do that themselves.
class Dialogue : public ::testing::Test {
 protected:
  ScriptedKeys keys;
  void SetUp() override {
    GoMain = kFalse;
    platform::RouteKeyEvent(platform::EventKey::kF1, GoMainHandler);
  }
  void TearDown() override { GoMain = kFalse; }
};

// ---------------------------------------------------------------------------
// InputField

using InputFieldTest = Dialogue;

// "7" is not in the allowed list and is dropped, "3" is taken, and "4" is allowed but finds the
// field full at its maximum length of 1. Enter then accepts 3, which lies in 0 to 10.
TEST_F(InputFieldTest, OnlyAllowedKeysUpToTheMaximumLengthAreTaken) {
  keys.Type("7").Type("3").Type("4").Press(kEnter);
  std::string result;
  InputField(24, 67, "", "123456", 10, 0, 1, result);
  EXPECT_EQ(result, "3");
  EXPECT_TRUE(TextIs(24, 67, "3 "));
  EXPECT_TRUE(CursorIs(24, 1, false));  // hidden at column 1 of the row
  EXPECT_EQ(BellCount(), 0);
}

// The prompt has 8 characters, so the field starts at column 5 + 8 = 13. The 30 blanks cover
// columns 5 to 34 of the 40 x's, which leaves the ten from column 35 on untouched.
TEST_F(InputFieldTest, ThePromptIsPrintedAndTheFieldFollowsIt) {
  platform::Locate(10, 5);
  platform::Print(std::string(40, 'x'));
  keys.Type("42").Press(kEnter);
  std::string result;
  InputField(10, 5, "Choice: ", "0123456789", 99, 0, 2, result);
  EXPECT_EQ(result, "42");
  // 30 blanks first, then the prompt, the field and 15 blanks over them.
  EXPECT_TRUE(TextIs(10, 5, "Choice: 42" + std::string(13, ' ') + std::string(7, ' ')));
  EXPECT_TRUE(TextIs(10, 35, std::string(10, 'x')));
}

// The script holds no key, so the call is still polling when the screen is checked. The prompt
// "Code " has 5 characters and puts the cursor at column 20 + 5 = 25.
TEST_F(InputFieldTest, TheCursorWaitsVisibleAfterThePrompt) {
  std::string result;
  EXPECT_TRUE(ExpectStillWaiting([&] { InputField(12, 20, "Code ", "ABC", 0, 0, 3, result); }));
  EXPECT_TRUE(CursorIs(12, 25, true));
}

// Keys are raised to capitals before they are looked up, so a list of capitals also takes small
// letters. The range 0 to 0 accepts the text because letters have the value 0.
TEST_F(InputFieldTest, LettersAreMadeUpperCase) {
  keys.Type("aBc").Press(kEnter);
  std::string result;
  InputField(5, 1, "", "ABC", 0, 0, 6, result);
  EXPECT_EQ(result, "ABC");
  EXPECT_TRUE(TextIs(5, 1, "ABC"));
}

// The first backspace meets an empty field and must do nothing. Later "12" loses its 2 and gains a
// 3. The blank after "13" shows that no cell of an earlier text is left over.
TEST_F(InputFieldTest, BackspaceDropsTheLastCharacterAndItsCell) {
  keys.Press(kBackspace).Type("12").Press(kBackspace).Type("3").Press(kEnter);
  std::string result;
  InputField(5, 10, "", "0123456789", 99, 0, 2, result);
  EXPECT_EQ(result, "13");
  EXPECT_TRUE(TextIs(5, 10, "13 "));
}

// An empty text is never checked against the range, although 0 to 1 would include the value 0.
// Enter gives one beep and the same field goes on.
TEST_F(InputFieldTest, EnterOnAnEmptyFieldBeepsAndKeepsWaiting) {
  keys.Press(kEnter);
  std::string result;
  EXPECT_TRUE(ExpectStillWaiting([&] { InputField(5, 10, "", "1", 1, 0, 1, result); }));
  EXPECT_EQ(BellCount(), 1);
  EXPECT_EQ(result, "");
}

// The field starts at column 10 + 6 = 16. Erasing the three characters of "-05" prints three
// blanks from there, which leaves the cursor at 19. The value -5 would be inside the range of -100
// to 100, so it is the leading "-0" that refuses the text, not the range.
TEST_F(InputFieldTest, ATextBeginningMinusZeroIsErasedAndTheFieldGoesOnInPlace) {
  keys.Type("-05").Press(kEnter);
  std::string result;
  EXPECT_TRUE(ExpectStillWaiting(
      [&] { InputField(8, 10, "Value ", "-0123456789", 100, -100, 4, result); }));
  EXPECT_EQ(result, "");
  EXPECT_TRUE(TextIs(8, 10, "Value     "));
  EXPECT_EQ(BellCount(), 0);
  // Not drawn again: the cursor is left behind the erased text.
  EXPECT_TRUE(CursorIs(8, 19, true));

  // After the erasure the next key is drawn at the start of the field again, so "7" stands alone
  // and is accepted.
  keys.Type("-05").Press(kEnter).Type("7").Press(kEnter);
  InputField(8, 10, "Value ", "-0123456789", 100, -100, 4, result);
  EXPECT_EQ(result, "7");
}

// 1990 lies above the upper limit 1985, so the whole field is drawn anew. That puts the cursor at
// 10 + 5 = 15, unlike the "-0" case, where it stays behind the erased text. The second call shows
// that the limit itself is accepted.
TEST_F(InputFieldTest, AValueOutOfRangeStartsTheWholeFieldAgainWithoutAMessage) {
  keys.Type("1990").Press(kEnter);
  std::string result;
  EXPECT_TRUE(ExpectStillWaiting(
      [&] { InputField(8, 10, "Year ", "0123456789", 1985, 0, 4, result); }));
  EXPECT_EQ(result, "");
  EXPECT_TRUE(TextIs(8, 10, "Year " + std::string(25, ' ')));
  EXPECT_TRUE(CursorIs(8, 15, true));  // drawn again: back after the prompt
  EXPECT_EQ(BellCount(), 0);

  keys.Type("1990").Press(kEnter).Type("1985").Press(kEnter);
  InputField(8, 10, "Year ", "0123456789", 1985, 0, 4, result);
  EXPECT_EQ(result, "1985");
}

// Both limits belong to the range. "07/1995" counts as 7 and "13/1995" as 13, because reading the
// number ends at the slash, and "1E3" counts as 1000 and exceeds 999. The maximum length of 7 is
// just enough for the longest of these texts.
TEST_F(InputFieldTest, TheRangeIsInclusiveAndTakesTheNumberAtTheStart) {
  struct Case {
    std::string typed;
    float hi, lo;
    bool accepted;
  };
  const Case cases[] = {
      {"7", 7, 0, true},      {"0", 7, 0, true},      {"8", 7, 0, false},
      {"0", 7, 1, false},     {"07/1995", 12, 0, true}, {"13/1995", 12, 0, false},
      {"Y", 1, 0, true},      // a letter has the value 0
      {"1E3", 999, 0, false}, // read as a power of ten
  };
  for (const auto& c : cases) {
    ScriptedKeys script;
    platform::RouteKeyEvent(platform::EventKey::kF1, GoMainHandler);
    script.Type(c.typed).Press(kEnter);
    std::string result;
    // A refused text restarts the field, which then runs out of scripted keys. Still waiting
    // therefore means refused, and a normal return means accepted.
    bool returned = !ExpectStillWaiting(
        [&] { InputField(3, 3, "", "0123456789/YE", c.hi, c.lo, 7, result); });
    EXPECT_EQ(returned, c.accepted) << c.typed;
    if (c.accepted) {
      EXPECT_EQ(result, c.typed);
    }
  }
}

// The arrow key arrives as two characters and must fail on its length, not be matched by its
// second one. With room for three characters, an arrow taken by mistake would show up as "HH".
TEST_F(InputFieldTest, AnExtendedKeyNeverMatchesAnAllowedCharacter) {
  // Cursor up is 0 and "H"; "H" alone is allowed.
  keys.Press(testsupport::Up()).Type("h").Press(kEnter);
  std::string result;
  InputField(3, 3, "", "H", 0, 0, 3, result);
  EXPECT_EQ(result, "H");
}

// The "9" is already waiting when the call begins and is thrown away. If it were kept it would
// fill the one-character field and the result would be "9".
TEST_F(InputFieldTest, KeysWaitingAtEntryAreDiscarded) {
  keys.TypeAhead("9").Type("1").Press(kEnter);
  std::string result;
  InputField(3, 3, "", "0123456789", 9, 0, 1, result);
  EXPECT_EQ(result, "1");
}

// A flag left set by an earlier F1 must not end the new field, so the form clears it at entry. F1
// after the "4" then returns without a range check and leaves the "5" unread. The cursor stands at
// 67 + 1 = 68, still visible, because the steps that accept a text are skipped.
TEST_F(InputFieldTest, F1EndsTheFieldAtOnceWithTheTextTypedSoFar) {
  GoMain = kTrue;  // cleared at entry
  keys.Type("4").Press(F(1)).Type("5");
  std::string result;
  InputField(24, 67, "", "0123456789", 99, 0, 2, result);
  EXPECT_EQ(GoMain, kTrue);
  EXPECT_EQ(result, "4");
  EXPECT_TRUE(CursorIs(24, 68, true));  // stays where it was
  EXPECT_EQ(keys.Remaining(), 1u);
  EXPECT_TRUE(platform::KeyEventArmed(platform::EventKey::kF1));  // left armed
}

// Here F1 strikes at a poll point instead of coming in its turn among the typed keys. The handler
// sets the flag and the next stop test ends the field, empty.
TEST_F(InputFieldTest, F1AtAPollPointEndsTheFieldToo) {
  keys.PressAtPollPoint(F(1));
  std::string result;
  InputField(24, 67, "", "0123456789", 99, 0, 2, result);
  EXPECT_EQ(GoMain, kTrue);
  EXPECT_EQ(result, "");
}

// The form still arms F1, but without a handler nobody sets GoMain. The key is not an allowed
// character either, so the field goes on to take the "3".
TEST_F(InputFieldTest, F1WithoutARoutedHandlerHasNoEffect) {
  platform::RouteKeyEvent(platform::EventKey::kF1, nullptr);
  keys.Press(F(1)).Type("3").Press(kEnter);
  std::string result;
  InputField(24, 67, "", "1234567", 7, 0, 1, result);
  EXPECT_EQ(GoMain, kFalse);
  EXPECT_EQ(result, "3");
}

// The other programs' forms are parameter sets of the same core.
TEST_F(InputFieldTest, AFormThatLeavesF1ToItsCallerAndStopsOnAnotherFlag) {
  // With f5Flag set, the stop test succeeds before the first read: "old" is cleared at entry, yet
  // the "1" stays in the script.
  bool f5Flag = true;
  FieldForm form;  // no flags cleared, F1 not armed
  form.stopWaiting = [&] { return GoMain == kTrue || f5Flag; };
  form.stopAfterKey = [] { return GoMain == kTrue; };
  form.cursorAfterPrompt = false;
  keys.Type("1");
  std::string result = "old";
  InputField(form, 6, 30, "", "0123456789", 9, 0, 1, result);
  EXPECT_EQ(result, "");  // ended before the first key was read
  EXPECT_EQ(keys.Remaining(), 1u);
  EXPECT_FALSE(platform::KeyEventArmed(platform::EventKey::kF1));

  // The second call reads the "1" left over from the first one. F1 then fails the allowed test,
  // GoMain stays false, and Enter accepts the text.
  f5Flag = false;
  keys.Press(F(1)).Press(kEnter);  // F1 not armed: an extended key, ignored
  InputField(form, 6, 30, "", "0123456789", 9, 0, 1, result);
  EXPECT_EQ(result, "1");
  EXPECT_EQ(GoMain, kFalse);

  EXPECT_TRUE(ExpectStillWaiting([&] { InputField(form, 6, 30, "Q ", "1", 9, 0, 1, result); }));
  EXPECT_TRUE(CursorIs(6, 30, true));  // at the column given, not after the prompt
}

// F10 returns at once with "2" as typed, after running its action. The "2" was waiting before the
// call and survives because this form does not discard keys.
TEST_F(InputFieldTest, AFormWithItsOwnEndKeysKeepsTypeAheadAndEndsOnTheNextRow) {
  std::string f10Flag;
  FieldForm form;
  form.discardWaitingKeys = false;
  form.beepOnEmptyEnter = false;
  form.acceptOnNextRow = true;
  form.endKeys = {{F(10), [&] { f10Flag = "F10"; }}};
  keys.TypeAhead("2").Press(F(10));
  std::string result;
  InputField(form, 6, 30, "", "12345", 5, 0, 1, result);
  EXPECT_EQ(result, "2");
  EXPECT_EQ(f10Flag, "F10");
  EXPECT_TRUE(CursorIs(6, 31, true));

  // Enter on the empty field is passed over silently in this form. Accepting "3" ends the line, so
  // the cursor goes to column 1 of row 7 instead of column 1 of the field's own row.
  keys.Press(kEnter).Type("3").Press(kEnter);
  InputField(form, 6, 30, "", "12345", 5, 0, 1, result);
  EXPECT_EQ(result, "3");
  EXPECT_EQ(BellCount(), 0);
  EXPECT_TRUE(CursorIs(7, 1, false));
}

// ---------------------------------------------------------------------------
// KeyField

using KeyFieldTest = Dialogue;

// Escape is tested before anything is drawn or checked against the range, so the caller gets the
// single character 27 and the "1" stays unread.
TEST_F(KeyFieldTest, EscapeReturnsCharacter27AtOnce) {
  keys.Press(kEscape).Type("1");
  std::string result;
  KeyField(10, 40, "", "1234", 4, 1, 1, result);
  EXPECT_EQ(result, "\x1b");
  EXPECT_EQ(keys.Remaining(), 1u);
}

// KeyField checks the range after every key. "5" is not allowed, so the text stays empty with the
// value 0, which is below the lower limit 1 and brings the blanks.
TEST_F(KeyFieldTest, AKeyOutsideTheRangeLeavesFourBlanksAndAnAcceptedOneIsShown) {
  platform::Locate(10, 40);
  platform::Print("xxxxxxx");
  keys.Type("5");
  std::string result;
  EXPECT_TRUE(ExpectStillWaiting([&] { KeyField(10, 40, "", "1234", 4, 1, 1, result); }));
  EXPECT_TRUE(TextIs(10, 40, "     xx"));  // 5 blanks (length + 4), then the 4 blanks
  keys.Type("5").Type("2").Press(kEnter);
  KeyField(10, 40, "", "1234", 4, 1, 1, result);
  EXPECT_EQ(result, "2");
  EXPECT_TRUE(TextIs(10, 40, "2    "));
  EXPECT_TRUE(CursorIs(10, 41, true));  // shown, line ended, shown again without a line end
}

// F1 arrives as two characters and is skipped; KeyField does not arm it, so GoMain stays false.
// Only "y" is in the list, and since keys keep their case "Y" is refused.
TEST_F(KeyFieldTest, ExtendedKeysAreDroppedAndKeysAreNotMadeUpperCase) {
  keys.Press(F(1)).Type("Y").Type("y").Press(kEnter);
  std::string result;
  KeyField(10, 40, "", "y", 1, 0, 1, result);
  EXPECT_EQ(result, "y");
  EXPECT_EQ(GoMain, kFalse);
}

// ---------------------------------------------------------------------------
// AskYesNo

using AskYesNoTest = Dialogue;

// The mode is raised to a capital in the caller's own string, so "n" comes back as "N". No screen
// row changes and the cursor stays where it was.
TEST_F(AskYesNoTest, ModeNPrintsNothingAndIgnoresEveryKeyButYAndN) {
  platform::Locate(7, 7);
  keys.Type("ax1").Press(kEnter).Press(F(2)).Type("y");
  std::string mode = "n";
  EXPECT_EQ(AskYesNo(mode), "Y");
  EXPECT_EQ(mode, "N");
  for (int r = 1; r <= 25; ++r) EXPECT_TRUE(testsupport::BlankFrom(r, 1));
  EXPECT_TRUE(CursorIs(7, 7, true));

  keys.Type("n");
  EXPECT_EQ(AskYesNo(mode), "N");
}

// The question's line is ended first, so the hint lands on row 8 at column 45. Ending that line
// too leaves the cursor, now hidden, at row 9, column 1.
TEST_F(AskYesNoTest, AnyOtherModeFirstPrintsYNOnALineOfItsOwn) {
  platform::Locate(7, 7);
  platform::Print("Sure ?");
  keys.Type("N");
  std::string mode = "y";
  EXPECT_EQ(AskYesNo(mode), "N");
  EXPECT_EQ(mode, "Y");
  EXPECT_TRUE(TextIs(8, 45, "<Y/N>"));
  EXPECT_TRUE(CursorIs(9, 1, false));
}

// AskYesNo does not arm F1 itself, so the test has to. An empty answer tells the caller that
// neither Y nor N was given.
TEST_F(AskYesNoTest, F1ReturnsAnEmptyText) {
  platform::ArmKeyEvent(platform::EventKey::kF1);
  keys.Type("x").Press(F(1)).Type("y");
  std::string mode = "n";
  EXPECT_EQ(AskYesNo(mode), "");
  EXPECT_EQ(GoMain, kTrue);
}

TEST_F(AskYesNoTest, KeysWaitingBeforeTheQuestionAreDiscarded) {
  keys.TypeAhead("y").Type("n");
  std::string mode = "N";
  EXPECT_EQ(AskYesNo(mode), "N");
}

// The first call stops before reading, and since this form discards nothing, the waiting "y" is
// still there to answer the second call.
TEST_F(AskYesNoTest, AFormThatKeepsWaitingKeysAndStopsOnItsOwnFlag) {
  std::string f1Flag = "F1";
  YesNoForm form;
  form.discardWaitingKeys = false;
  form.stop = [&] { return f1Flag == "F1"; };
  keys.TypeAhead("y");
  std::string mode = "N";
  EXPECT_EQ(AskYesNo(form, mode), "");
  f1Flag.clear();
  EXPECT_EQ(AskYesNo(form, mode), "Y");
}

// ---------------------------------------------------------------------------
// DrawBox

using DrawBoxTest = Dialogue;

// The corner given is the first cell inside the frame, so top 5 and left 17 put the frame's corner
// at 4, 16. The inside is 53 + 2 = 55 columns wide, which puts the right edge at column 72. The
// height of 12 fills rows 5 to 16 and the bottom edge is row 17.
TEST_F(DrawBoxTest, EachStyleDrawsItsFrameAroundAClearedInside) {
  struct Style {
    int style;
    const char* chars;  // top left, top right, bottom left, bottom right, vertical, horizontal
  };
  const Style styles[] = {
      {1, "\xDA\xBF\xC0\xD9\xB3\xC4"},
      {2, "\xC9\xBB\xC8\xBC\xBA\xCD"},
      {3, "++++|-"},
  };
  for (const auto& s : styles) {
    ScriptedKeys script;
    for (int r = 1; r <= 25; ++r) {
      platform::Locate(r, 1);
      platform::Print(std::string(79, 'x'));
    }
    platform::Color(15, 1);
    DrawBox(5, 17, 12, s.style, 53);
    const std::string horizontals(55, s.chars[5]);
    EXPECT_TRUE(TextIs(4, 16, std::string(1, s.chars[0]) + horizontals + s.chars[1])) << s.style;
    EXPECT_TRUE(TextIs(17, 16, std::string(1, s.chars[2]) + horizontals + s.chars[3])) << s.style;
    for (int r = 5; r <= 16; ++r) {
      EXPECT_TRUE(TextIs(r, 16, std::string(1, s.chars[4]) + std::string(55, ' ') + s.chars[4]))
          << s.style << " row " << r;
      EXPECT_TRUE(ColoursAre(r, 16, 57, 15, 1));
    }
    // The cells just outside each edge must keep their x's. The cursor ends right behind the last
    // corner because the bottom line is not ended.
    EXPECT_TRUE(TextIs(3, 16, "x"));
    EXPECT_TRUE(TextIs(18, 16, "x"));
    EXPECT_TRUE(TextIs(10, 15, "x"));
    EXPECT_TRUE(TextIs(10, 73, "x"));
    EXPECT_TRUE(CursorIs(17, 73, true));
  }
}

// The inside is 43 + 2 = 45 columns wide, so the frame runs from column 18 to 64, and from row 4
// to 5 + 17 = 22.
TEST_F(DrawBoxTest, TheMainMenuBox) {
  platform::Color(15, 1);
  DrawBox(5, 19, 17, 2, 43);
  EXPECT_TRUE(TextIs(4, 18, "\xC9"));
  EXPECT_TRUE(TextIs(4, 64, "\xBB"));
  EXPECT_TRUE(TextIs(22, 18, "\xC8"));
  EXPECT_TRUE(TextIs(22, 64, "\xBC"));
}

// The styles are 1 to 3, and 0 and 4 are the nearest numbers outside. The blank row 4 shows that
// the style is checked before any drawing.
TEST_F(DrawBoxTest, AStyleThatDoesNotExistIsRefused) {
  for (int style : {0, 4}) {
    try {
      DrawBox(5, 17, 3, style, 10);
      ADD_FAILURE() << "style " << style << " drawn";
    } catch (const platform::BasicError& e) {
      EXPECT_EQ(e.number(), platform::kIllegalFunctionCall);
    }
  }
  EXPECT_EQ(platform::RowText(4), std::string(80, ' '));
}

// ---------------------------------------------------------------------------
// ShowMessageBox

using MessageBoxTest = Dialogue;

// The text has 13 characters, so the left edge is 40 - 7.5 = 32.5, rounded to 32. The default text
// is also written back to the caller's string. Colours 15 on 0 remain in force afterwards, not the
// 14 on 1 set before the call.
TEST_F(MessageBoxTest, AnEmptyMessageBecomesPleaseWaitCentredAndBlinking) {
  platform::Color(14, 1);
  std::string message;
  ShowMessageBox(message, 12);
  EXPECT_EQ(message, " Please Wait ");
  EXPECT_TRUE(TextIs(11, 32, "\xC9" + std::string(13, '\xCD') + "\xBB"));
  EXPECT_TRUE(TextIs(12, 32, "\xBA Please Wait \xBA"));
  EXPECT_TRUE(TextIs(13, 32, "\xC8" + std::string(13, '\xCD') + "\xBC"));
  EXPECT_TRUE(ColoursAre(11, 32, 15, 14, 1));  // the frame in the colours in force
  EXPECT_TRUE(ColoursAre(12, 32, 1, 14, 1));
  EXPECT_TRUE(ColoursAre(12, 33, 13, 31, 0));  // the message blinks white on black
  EXPECT_TRUE(ColoursAre(12, 46, 1, 14, 1));
  EXPECT_EQ(platform::CurrentForeground(), 15);
  EXPECT_EQ(platform::CurrentBackground(), 0);
  EXPECT_TRUE(CursorIs(12, 46, false));
}

TEST_F(MessageBoxTest, TheBoxIsCentredWithTiesToTheEvenColumn) {
  struct Case {
    int length;
    int left;
  };
  // left = 40 - (n + 2) / 2, rounded half to even
  const Case cases[] = {{13, 32}, {9, 34}, {1, 38}, {2, 38}, {3, 38}, {4, 37}, {76, 1}};
  for (const auto& c : cases) {
    ScriptedKeys script;
    ShowMessageBox(std::string(c.length, 'm'), 12);
    EXPECT_TRUE(TextIs(12, c.left, "\xBA")) << c.length;
    EXPECT_TRUE(TextIs(12, c.left + c.length + 1, "\xBA")) << c.length;
    // The longest message puts its left edge in column 1, where there is no cell before it to look
    // at.
    if (c.left > 1) {
      EXPECT_TRUE(TextIs(12, c.left - 1, " ")) << c.length;
    }
  }
}

// The two halves round in opposite directions, 12.5 down to 12 and 13.5 up to 14, which plain
// rounding up or cutting off would not give.
TEST_F(MessageBoxTest, ARealRowIsRoundedHalfToEven) {
  struct Case {
    float row;
    int shownOn;
  };
  const Case cases[] = {{12.5f, 12}, {13.5f, 14}, {10.4f, 10}, {10.6f, 11}};
  for (const auto& c : cases) {
    ScriptedKeys script;
    ShowMessageBox(" MISSING FILES ", c.row);
    EXPECT_TRUE(TextIs(c.shownOn, 33, " MISSING FILES ")) << c.row;
  }
}

// The message row is held between 2 and 24 so that the frame's rows above and below it still fit
// into rows 1 to 25.
TEST_F(MessageBoxTest, TheBoxIsKeptOnTheScreen) {
  struct Case {
    float row;
    int shownOn;
  };
  const Case cases[] = {{26, 24}, {40, 24}, {1, 2}, {0, 2}, {-3, 2}};
  for (const auto& c : cases) {
    ScriptedKeys script;
    ShowMessageBox(" MISSING FILES ", c.row);
    EXPECT_TRUE(TextIs(c.shownOn, 33, " MISSING FILES ")) << c.row;
    EXPECT_TRUE(TextIs(c.shownOn - 1, 32, "\xC9")) << c.row;
    EXPECT_TRUE(TextIs(c.shownOn + 1, 32, "\xC8")) << c.row;
  }
  // Of the 90 characters 76 are shown. With the two side lines the box takes columns 1 to 78.
  ScriptedKeys script;
  std::string longMessage(90, 'L');
  ShowMessageBox(longMessage, 12);
  EXPECT_EQ(longMessage, std::string(90, 'L'));  // the caller's text stays whole
  EXPECT_TRUE(TextIs(12, 1, "\xBA" + std::string(76, 'L') + "\xBA"));
  EXPECT_TRUE(TextIs(11, 1, "\xC9"));
  EXPECT_TRUE(TextIs(11, 78, "\xBB"));
}

// The blanks at row 3 show that the screen is cleared before the box is drawn. The form's own
// default text also goes back to the caller.
TEST_F(MessageBoxTest, AFormThatClearsTheScreenFirstAndHasItsOwnDefaultText) {
  platform::Locate(3, 3);
  platform::Print("old");
  MessageBoxForm form;
  form.clearScreenFirst = true;
  form.emptyText = " PLEASE WAIT ";
  std::string message;
  ShowMessageBox(form, message, 13);
  EXPECT_EQ(message, " PLEASE WAIT ");
  EXPECT_TRUE(TextIs(3, 3, "   "));
  EXPECT_TRUE(TextIs(12, 32, "\xC9"));
  EXPECT_TRUE(TextIs(13, 33, " PLEASE WAIT "));
  EXPECT_TRUE(TextIs(14, 32, "\xC8"));
}

// ---------------------------------------------------------------------------
// GoMain

TEST(GoMainFlag, TheHandlerSetsTrueAndTheWiringArmsF1) {
  ScriptedKeys keys;
  GoMain = kFalse;
  RouteAndArmGoMain();
  EXPECT_TRUE(platform::KeyEventArmed(platform::EventKey::kF1));
  // No key is read in this test. Printing reaches a poll point, and the armed F1 runs the handler
  // there.
  keys.PressAtPollPoint(F(1));
  platform::Print("step");
  EXPECT_EQ(GoMain, -1.0f);
  // This test does not use the fixture, so it has to clear the global flag itself.
  GoMain = kFalse;
}

}  // namespace
