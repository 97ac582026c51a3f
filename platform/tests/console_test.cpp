// The screen model: cells, colours, cursor, text window, wrap and scroll,
// the bell, the error message hook and the code page 437 glyphs.
#include "platform/console.h"

#include <iconv.h>

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "platform/errors.h"
#include "platform/keyevents.h"
#include "testsupport/screen-script.h"

namespace {

using namespace platform;
using testsupport::ColoursAre;
using testsupport::CursorIs;
using testsupport::ScriptedKeys;
using testsupport::TextIs;

// GoogleTest builds a new fixture object for each test, so the scripted keys and the screen that
// comes with them are set up again before each body runs.
class ScreenModel : public ::testing::Test {
 protected:
  ScriptedKeys keys;  // a blank screen, never sent to a terminal
};

TEST_F(ScreenModel, StartsBlankWithTheCursorVisibleAtTheTopLeft) {
  EXPECT_TRUE(CursorIs(1, 1, true));
  EXPECT_EQ(RowText(1), std::string(80, ' '));
  EXPECT_TRUE(ColoursAre(25, 1, 80, 7, 0));
  EXPECT_EQ(BellCount(), 0);
}

TEST_F(ScreenModel, PrintWritesAtTheCursorInTheCurrentColoursAndMovesBehind) {
  Locate(3, 10);
  Color(14, 1);
  Print("ABC");
  Color(31, 4);  // blinking bright white
  Print("d");
  EXPECT_TRUE(TextIs(3, 10, "ABCd"));
  EXPECT_TRUE(ColoursAre(3, 10, 3, 14, 1));
  EXPECT_TRUE(ColoursAre(3, 13, 1, 31, 4));
  EXPECT_TRUE(ColoursAre(3, 14, 1, 7, 0));  // untouched
  EXPECT_TRUE(CursorIs(3, 14, true));
  EXPECT_EQ(CurrentForeground(), 31);
  EXPECT_EQ(CurrentBackground(), 4);
}

TEST_F(ScreenModel, TextWrapsAtColumn80ToTheNextRow) {
  // The row has two cells left, 79 and 80, so x and y fill it and z starts row 6, which leaves the
  // cursor in column 2 there.
  Locate(5, 79);
  Print("xyz");
  EXPECT_TRUE(TextIs(5, 79, "xy"));
  EXPECT_TRUE(TextIs(6, 1, "z"));
  EXPECT_TRUE(CursorIs(6, 2, true));
}

TEST_F(ScreenModel, EndLineGoesToColumnOneOfTheNextRow) {
  Locate(7, 30);
  EndLine();
  EXPECT_TRUE(CursorIs(8, 1, true));
}

TEST_F(ScreenModel, EndLineOnTheWindowsLastRowScrollsOnlyTheWindow) {
  for (int r = 1; r <= 25; ++r) {
    Locate(r, 1);
    Print("row " + std::to_string(r));
  }
  ViewPrint(2, 24);
  Color(7, 1);
  Locate(24, 5);
  EndLine();
  EXPECT_TRUE(CursorIs(24, 1, true));
  // Rows 2 to 24 move up by one, so row 3's text lands on row 2 and row 24's on row 23, while rows
  // 1 and 25 lie outside the window and stay. The blank after the digit tells row 1 from row 10
  // and its followers.
  EXPECT_TRUE(TextIs(1, 1, "row 1 "));
  EXPECT_TRUE(TextIs(2, 1, "row 3 "));
  EXPECT_TRUE(TextIs(23, 1, "row 24"));
  EXPECT_EQ(RowText(24), std::string(80, ' '));
  EXPECT_TRUE(ColoursAre(24, 1, 80, 7, 1));  // the new line in the colours in force
  EXPECT_TRUE(TextIs(25, 1, "row 25"));
}

TEST_F(ScreenModel, WrapOnTheLastRowOfTheWholeScreenScrollsIt) {
  Locate(1, 1);
  Print("top");
  Locate(25, 80);
  Print("ab");
  // The a fills the last cell, row 25 column 80; the b then needs a row 26, so the whole screen
  // moves up, which takes the a to row 24 and pushes "top" off row 1.
  EXPECT_TRUE(TextIs(24, 80, "a"));
  EXPECT_TRUE(TextIs(25, 1, "b"));
  EXPECT_TRUE(TextIs(1, 1, "   "));
}

TEST_F(ScreenModel, EndLineBelowTheWindowStaysOnRow25) {
  ViewPrint(2, 20);
  Locate(25, 10);
  Print("x");
  // Row 25 is below the window's last row, 20, and has no row under it: the cursor just returns to
  // column 1 and nothing scrolls, so the x stays where it was.
  EndLine();
  EXPECT_TRUE(CursorIs(25, 1, true));
  EXPECT_TRUE(TextIs(25, 10, "x"));
}

TEST_F(ScreenModel, ClsClearsTheWindowInTheCurrentColoursAndHomesTheCursor) {
  Locate(1, 1);
  Print("banner");
  Locate(25, 1);
  Print("footer");
  Locate(10, 1);
  Print("middle");
  ViewPrint(2, 24);
  Color(15, 1);
  Cls();
  EXPECT_TRUE(CursorIs(2, 1, true));
  EXPECT_TRUE(TextIs(1, 1, "banner"));
  EXPECT_TRUE(TextIs(25, 1, "footer"));
  EXPECT_EQ(RowText(10), std::string(80, ' '));
  EXPECT_TRUE(ColoursAre(2, 1, 80, 15, 1));
  EXPECT_TRUE(ColoursAre(24, 1, 80, 15, 1));
  // The six letters of banner take columns 1 to 6; the other 74 cells of row 1 must keep 7 on 0,
  // as the window starts at row 2.
  EXPECT_TRUE(ColoursAre(1, 7, 74, 7, 0));
  ViewPrintAll();
  Cls();
  EXPECT_TRUE(CursorIs(1, 1, true));
  EXPECT_EQ(RowText(1), std::string(80, ' '));
}

TEST_F(ScreenModel, TheBellIsCountedAndLeavesNoCharacter) {
  Locate(4, 4);
  Beep();
  Print("a\ab");
  // One bell comes from Beep and one from the \a inside the printed text; the \a takes no cell, so
  // a and b stand side by side.
  EXPECT_EQ(BellCount(), 2);
  EXPECT_TRUE(TextIs(4, 4, "ab"));
  EXPECT_TRUE(CursorIs(4, 6, true));
}

TEST_F(ScreenModel, CursorVisibilityIsKept) {
  SetCursorVisible(false);
  EXPECT_FALSE(CursorVisible());
  SetCursorVisible(true);
  EXPECT_TRUE(CursorVisible());
}

TEST_F(ScreenModel, PositionsColoursAndWindowsOffTheScreenAreIllegalFunctionCalls) {
  struct Case {
    const char* what;
    std::function<void()> op;
  };
  // The cases lie just outside a limit, or have a window whose top is below its bottom; each must
  // raise the error by itself, since the loop catches and checks them one at a time.
  const Case cases[] = {
      {"row 0", [] { Locate(0, 1); }},
      {"row 26", [] { Locate(26, 1); }},
      {"column 0", [] { Locate(1, 0); }},
      {"column 81", [] { Locate(1, 81); }},
      {"foreground 32", [] { Color(32, 0); }},
      {"background 16", [] { Color(7, 16); }},
      {"negative colour", [] { Color(-1, 0); }},
      {"window upside down", [] { ViewPrint(10, 5); }},
      {"window below the screen", [] { ViewPrint(2, 26); }},
  };
  for (const auto& c : cases) {
    try {
      c.op();
      ADD_FAILURE() << c.what << ": no error";
    } catch (const BasicError& e) {
      EXPECT_EQ(e.number(), kIllegalFunctionCall) << c.what;
    }
  }
  // A refused call changes nothing: after all the cases the cursor and the foreground are still
  // those of the blank screen.
  EXPECT_TRUE(CursorIs(1, 1, true));
  EXPECT_EQ(CurrentForeground(), 7);
}

TEST_F(ScreenModel, ReadingOffTheScreenGivesBlanksAndStopsAtColumn80) {
  Locate(2, 78);
  Print("abc");
  EXPECT_EQ(TextAt(2, 78, 10), "abc");  // cut at column 80
  EXPECT_EQ(CellAt(0, 5).ch, ' ');
  EXPECT_EQ(CellAt(26, 5).ch, ' ');
}

TEST_F(ScreenModel, EveryPrintOperationIsAPollPoint) {
  int taken = 0;
  RouteKeyEvent(EventKey::kF5, [&] { ++taken; });
  ArmKeyEvent(EventKey::kF5);
  // One key is scripted before each operation, so the count can rise by one only if that very
  // operation polls; Locate, Print and Cls are checked in turn.
  keys.PressAtPollPoint(testsupport::F(5));
  Locate(1, 1);
  EXPECT_EQ(taken, 1);
  keys.PressAtPollPoint(testsupport::F(5));
  Print("x");
  EXPECT_EQ(taken, 2);
  keys.PressAtPollPoint(testsupport::F(5));
  Cls();
  EXPECT_EQ(taken, 3);
}

TEST_F(ScreenModel, AnUntrappedErrorIsShownAtTheCursorLine) {
  Locate(5, 10);
  Print("working");
  char name[] = "demo";
  char* argv[] = {name, nullptr};
  // The lambda states int as its result because its body only throws; left to deduction the type
  // would be void, which does not fit a program body that returns a status.
  int status = RunMain(1, argv, []() -> int { Fail(kFileNotFound, "NOFILE"); });
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(TextIs(5, 10, "working"));
  // The cursor stood behind "working" on row 5, so the message begins on a line of its own, row 6,
  // and ends that line too, which puts the cursor on row 7.
  EXPECT_TRUE(TextIs(6, 1, "File not found "));
  EXPECT_TRUE(CursorIs(7, 1, true));
}

// ---------------------------------------------------------------------------

TEST(CodePage437, UpperHalfMatchesTheSystemsConverter) {
  iconv_t cd = iconv_open("UTF-8", "CP437");
  if (cd == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "no CP437 converter installed";
  for (int b = 0x80; b <= 0xFF; ++b) {
    // iconv moves both pointers and lowers both counts as it converts, so they are set up again
    // for each byte; afterwards pout stands just behind the glyph, and out to pout is its UTF-8
    // form.
    char in[1] = {static_cast<char>(b)};
    char out[8] = {};
    char* pin = in;
    char* pout = out;
    std::size_t inLeft = 1, outLeft = sizeof out;
    ASSERT_NE(iconv(cd, &pin, &inLeft, &pout, &outLeft), static_cast<std::size_t>(-1)) << b;
    EXPECT_EQ(Cp437ToUtf8(static_cast<std::uint8_t>(b)), std::string(out, pout)) << "byte " << b;
  }
  iconv_close(cd);
}

TEST(CodePage437, ControlCodesShowAsTheirPicturesAndAsciiAsItself) {
  struct Case {
    int byte;
    char32_t glyph;
  };
  const Case cases[] = {
      {0, U' '}, {1, U'\u263A'}, {7, U'\u2022'}, {13, U'\u266A'}, {26, U'\u2192'},
      {31, U'\u25BC'}, {127, U'\u2302'}, {'A', U'A'}, {'~', U'~'}, {201, U'\u2554'},
      {205, U'\u2550'}, {186, U'\u2551'}, {218, U'\u250C'}, {219, U'\u2588'},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Cp437ToUnicode(static_cast<std::uint8_t>(c.byte)), c.glyph) << "byte " << c.byte;
}

TEST(CodePage437, EveryGlyphLeadsBackToItsByte) {
  // Byte 0 is left out because it shows as a blank, just as byte 32 does, and one glyph can lead
  // back to one byte only.
  for (int b = 1; b < 256; ++b) {
    auto back = UnicodeToCp437(Cp437ToUnicode(static_cast<std::uint8_t>(b)));
    ASSERT_TRUE(back.has_value()) << b;
    EXPECT_EQ(*back, b);
  }
  EXPECT_FALSE(UnicodeToCp437(U'\u20AC').has_value());  // the euro sign came later
}

}  // namespace
