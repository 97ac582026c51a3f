// HUBEDIT's text entry and screen primitives with scripted keys: LineEntry's
// edges, its forms of the field input, the yes/no question and the message
// box, and DrawFrame.
#include <gtest/gtest.h>

#include "airport-editor/tests/hubedit-fixture.h"
#include "platform/console.h"
#include "platform/keyboard.h"

namespace {

using namespace hubedit_test;
using hubedit::F10Flag;
using hubedit::F1Flag;
using platform::BellCount;
using testsupport::ColoursAre;
using testsupport::CursorIs;
using testsupport::ExpectStillWaiting;
using testsupport::F;
using testsupport::kBackspace;
using testsupport::kEnter;
using testsupport::ScreenRow;
using testsupport::TextIs;

constexpr std::string_view kCodes = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890";

using LineEntryTest = HubeditTest;

// With room for six, g and h are dropped. Backspace then cuts ABCDEF to ABCDE, x fills the sixth
// place again and y finds the field full.
TEST_F(LineEntryTest, AFullAnswerTakesNoMoreLettersButStillBackspaceAndEnter) {
  keys_.Type("abcdefgh").Press(kBackspace).Type("x").Type("y").Press(kEnter);
  std::string answer;
  hubedit::LineEntry(4, 61, 6, kCodes, answer);
  EXPECT_EQ(answer, "ABCDEX");
  EXPECT_TRUE(TextIs(4, 61, "ABCDEX "));
  EXPECT_TRUE(CursorIs(4, 61, true)) << "Enter puts the cursor at the field's start";
}

// The empty Enters neither return nor beep. After K, the '-' and the two extended keys are passed
// over; KJ shrinks to K, and fk completes KFK.
TEST_F(LineEntryTest, EmptyEnterAndEmptyBackspaceDoNothingAndLettersAreUpperCase) {
  keys_.Press(kEnter).Press(kBackspace).Press(kEnter).Type("k-").Press(F(10)).Press(testsupport::Up())
      .Type("j").Press(kBackspace).Type("fk").Press(kEnter);
  std::string answer;
  hubedit::LineEntry(8, 53, 6, kCodes, answer);
  EXPECT_EQ(answer, "KFK");
  EXPECT_EQ(BellCount(), 0) << "no beep on an empty Enter";
  EXPECT_EQ(ScreenRow(8), Col(53, "KFK"));
}

// The entry redraws from column 35, so the x's show exactly which cells it touches: A and B cover
// 35 and 36, and the Backspace writes A and one blank there.
TEST_F(LineEntryTest, BackspaceRedrawsTheAnswerAndOneBlank) {
  platform::Locate(6, 35);
  platform::Print("xxxxxxxx");
  keys_.Type("AB").Press(kBackspace);
  std::string answer;
  // No key is left after the Backspace, so LineEntry is still polling here; the answer can be
  // checked because it is updated with each key, not on return.
  ASSERT_TRUE(ExpectStillWaiting([&] { hubedit::LineEntry(6, 35, 30, " AB", answer); }));
  EXPECT_EQ(answer, "A");
  EXPECT_TRUE(TextIs(6, 35, "A xxxxx"));
  EXPECT_TRUE(CursorIs(6, 37, true));
}

TEST_F(LineEntryTest, F1EndsTheEntryWithWhatWasTyped) {
  keys_.Type("EG").Press(F(1));
  std::string answer;
  hubedit::LineEntry(4, 61, 6, kCodes, answer);
  EXPECT_EQ(answer, "EG");
  EXPECT_EQ(F1Flag, "F1");
  // A flag already set ends it before any key.
  answer = "old";
  // LineEntry does not reset F1Flag, so the flag from the first entry is still set; the answer is
  // cleared before that is noticed, hence no "old".
  hubedit::LineEntry(4, 61, 6, kCodes, answer);
  EXPECT_EQ(answer, "");
}

// ---------------------------------------------------------------------------

using HubeditFormsTest = HubeditTest;

TEST_F(HubeditFormsTest, FieldEndsOnF10AndOnF1KeptTextAndFlags) {
  struct Case {
    std::string key;
    bool armed;  // F1 taken by the key event instead of the key stream
    std::string f1, f10;
  };
  const std::vector<Case> cases = {
      {F(10), true, "", "F10"},
      {F(1), true, "F1", ""},
      {F(1), false, "F1", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key == F(10) ? "F10" : c.armed ? "F1 event" : "F1 key");
    F1Flag = "F1";  // emptied at entry
    // The form empties F1Flag alone at entry. Without this line the F10 of the first case would
    // still stand in the two F1 cases, which expect an empty F10Flag.
    F10Flag.clear();
    // Disarmed, F1 comes through the key stream like F10 and must be caught by the form's end
    // keys; both routes have to leave the same text and flag.
    if (!c.armed) platform::DisarmKeyEvent(platform::EventKey::kF1);
    keys_.Type("4").Press(c.key);
    std::string answer;
    hubedit::InputField(7, 40, "", ".1234567890", 90, 0, 7, answer);
    EXPECT_EQ(answer, "4");
    EXPECT_EQ(F1Flag, c.f1);
    EXPECT_EQ(F10Flag, c.f10);
    EXPECT_TRUE(CursorIs(7, 41, true)) << "the cursor stays where it is";
    platform::ArmKeyEvent(platform::EventKey::kF1);
  }
}

TEST_F(HubeditFormsTest, FieldKeepsWaitingKeysBeepsOnEmptyEnterAndRedrawsOutOfRange) {
  keys_.TypeAhead("6");
  keys_.Press(kEnter).Type("2").Press(kEnter);
  std::string answer;
  hubedit::InputField(18, 56, "", "12345", 5, 1, 1, answer);
  EXPECT_EQ(answer, "2") << "6 is not allowed; the typed-ahead key was read, not dropped";
  EXPECT_EQ(BellCount(), 1);
  EXPECT_TRUE(CursorIs(18, 1, false));
  // Outside the range the field starts again, without a message.
  keys_.Type("95").Press(kEnter).Type("45").Press(kEnter);
  // 95 lies above the upper limit 90 and is thrown away whole; had it been kept, 45 would have
  // been added to it.
  hubedit::InputField(7, 40, "", ".1234567890", 90, 0, 7, answer);
  EXPECT_EQ(answer, "45");
}

TEST_F(HubeditFormsTest, YesNoKeepsWaitingKeysTakesOnlyYOrNAndStopsOnTheFlag) {
  keys_.TypeAhead("x");
  keys_.Press(F(10)).Type("q").Type("y");
  std::string mode = "N";
  EXPECT_EQ(hubedit::AskYesNo(mode), "Y");
  EXPECT_EQ(keys_.Remaining(), 0u);
  EXPECT_EQ(ScreenRow(1), "") << "nothing is echoed";
  keys_.TypeAhead("n");
  EXPECT_EQ(hubedit::AskYesNo(mode), "N");
  F1Flag = "F1";
  EXPECT_EQ(hubedit::AskYesNo(mode), "") << "returns at once";
  // The question form does not clear F1Flag, so with it left set the next call would return before
  // reading a single key.
  F1Flag.clear();
  keys_.Type("a").Press(F(1)).Type("y");
  EXPECT_EQ(hubedit::AskYesNo(mode), "");
  EXPECT_EQ(F1Flag, "F1");
}

TEST_F(HubeditFormsTest, MessageBoxClearsTheScreenAndShowsPleaseWaitOnRow13) {
  platform::Locate(1, 1);
  platform::Print("left over");
  std::string message;
  hubedit::ShowMessageBox(message);
  EXPECT_EQ(message, " PLEASE WAIT ");
  EXPECT_EQ(ScreenRow(1), "");
  // Thirteen bars match the 13 characters of the message: corners in columns 32 and 46, text from
  // 33 to 45.
  EXPECT_TRUE(TextIs(12, 32, std::string("\xC9").append(13, '\xCD').append("\xBB")));
  EXPECT_TRUE(TextIs(13, 32, "\xBA PLEASE WAIT \xBA"));
  EXPECT_TRUE(TextIs(14, 32, std::string("\xC8").append(13, '\xCD').append("\xBC")));
  EXPECT_TRUE(ColoursAre(13, 33, 13, 31, 0)) << "the message blinks";
  EXPECT_EQ(platform::CurrentForeground(), 15);
  EXPECT_FALSE(platform::CursorVisible());
}

TEST_F(HubeditFormsTest, DrawFrameCoversOneRowAndOneColumnMoreAndKeepsTheInside) {
  platform::ViewPrint(3, 20);
  platform::Locate(10, 30);
  platform::Print("inside");
  platform::Color(15, 9);
  // 40 columns (59 - 19) lie between the corners, so the right edge falls in column 60 and the
  // bottom line on row 16; with its corners each line is 42 cells.
  hubedit::DrawFrame(4, 19, 15, 59);
  EXPECT_TRUE(TextIs(4, 19, "\xC9" + std::string(40, '\xCD') + "\xBB"));
  for (int row = 5; row <= 15; ++row) {
    SCOPED_TRACE(row);
    EXPECT_TRUE(TextIs(row, 19, "\xBA"));
    EXPECT_TRUE(TextIs(row, 60, "\xBA"));
  }
  EXPECT_TRUE(TextIs(16, 19, "\xC8" + std::string(40, '\xCD') + "\xBC"));
  EXPECT_EQ(ScreenRow(17), "");
  EXPECT_TRUE(TextIs(10, 30, "inside"));
  EXPECT_TRUE(ColoursAre(4, 19, 42, 15, 9));
  EXPECT_TRUE(ColoursAre(16, 19, 42, 15, 9));
  EXPECT_TRUE(CursorIs(17, 1, true)) << "the bottom line ends its line";
  // The text window is the whole screen again: a line end on row 25 scrolls.
  platform::Locate(25, 1);
  platform::EndLine();
  EXPECT_TRUE(TextIs(3, 19, "\xC9"));
}

}  // namespace
