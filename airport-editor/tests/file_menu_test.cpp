// The start-up and the FILE-1.V4 MENU: its drawing, the field that takes only
// 1 to 5, F1, and the two ways out (the hand-over to KOVAMAIN and the end).
#include <gtest/gtest.h>

#include "airport-editor/tests/hubedit-fixture.h"
#include "platform/console.h"
#include "platform/errors.h"
#include "platform/process.h"

namespace {

using namespace hubedit_test;
using testsupport::ColoursAre;
using testsupport::CursorIs;
using testsupport::ExpectStillWaiting;
using testsupport::F;
using testsupport::kEnter;
using testsupport::ScreenRow;
using testsupport::TextIs;

using FileMenuTest = HubeditTest;

TEST_F(FileMenuTest, MenuIsAFramedBlueBoxWithTitleItemsAndPrompt) {
  ASSERT_TRUE(ExpectStillWaiting([] { hubedit::RunHubedit(); }));
  // The title line is 42 columns wide: a corner, 12 line characters, the 16-character title with
  // its blanks, 12 more and a corner. It spans columns 19 to 60, which is where the side bars of
  // the item rows must stand.
  EXPECT_TRUE(TextIs(4, 19, std::string("\xC9").append(12, '\xCD').append(" FILE-1.V4 MENU ")
                                .append(12, '\xCD').append("\xBB")));
  const std::vector<std::pair<int, std::string>> items = {
      {6, "<1>  Add or change airport data"},
      {8, "<2>  View airport(s) in FILE-1.V4"},
      {10, "<3>  Delete airport(s) in FILE-1.V4"},
      {12, "<4>  Return to MAIN MENU"},
      {14, "<5>  Exit program"},
  };
  for (const auto& [row, text] : items) {
    SCOPED_TRACE(text);
    // The whole row is compared, so stray text outside the frame or between an item and the
    // right-hand bar fails too.
    EXPECT_EQ(ScreenRow(row), RowWith({{19, "\xBA"}, {21, text}, {60, "\xBA"}}));
  }
  EXPECT_EQ(ScreenRow(16), Col(19, "\xC8" + std::string(40, '\xCD') + "\xBC"));
  for (int row = 4; row <= 16; ++row) EXPECT_TRUE(ColoursAre(row, 19, 42, 15, 9)) << row;
  EXPECT_TRUE(ColoursAre(3, 19, 42, 15, 0)) << "nothing above the box";
  EXPECT_EQ(ScreenRow(18), Col(21, "Press 1, 2, 3, 4, or 5 and <ENTER>"));
  // The prompt has 34 visible characters and a trailing blank, columns 21 to 55. ScreenRow drops
  // that blank, so only this check covers it; the field follows at column 56.
  EXPECT_TRUE(ColoursAre(18, 21, 35, 15, 0));
  EXPECT_TRUE(CursorIs(18, 56, true));
}

TEST_F(FileMenuTest, SixIsIgnoredAndF1DrawsTheMenuAgain) {
  keys_.Type("6");
  ASSERT_TRUE(ExpectStillWaiting([] { hubedit::RunHubedit(); }));
  // A refused key leaves no trace: the field stays blank and the cursor does not move on.
  EXPECT_TRUE(TextIs(18, 56, " "));
  EXPECT_TRUE(CursorIs(18, 56, true));

  // A digit typed, then F1: no choice; the menu is drawn afresh, its field
  // empty. F10 on an empty field is no choice either.
  keys_.Type("3").Press(F(1)).Press(F(10));
  // Row 24 lies outside everything the menu draws, so this text disappears only if the drawing
  // clears the screen first.
  platform::Locate(24, 1);
  platform::Print("left from before");
  ASSERT_TRUE(ExpectStillWaiting([] { hubedit::RunHubedit(); }));
  EXPECT_EQ(ScreenRow(24), "");
  EXPECT_TRUE(TextIs(18, 56, " "));
  EXPECT_EQ(hubedit::F1Flag, "");
  EXPECT_TRUE(TextIs(4, 32, " FILE-1.V4 MENU "));
}

TEST_F(FileMenuTest, F10AfterADigitTakesThatDigit) {
  // F10 completes the field as Enter does, but only once it holds a digit.
  keys_.Type("2").Press(F(10));
  ASSERT_TRUE(ExpectStillWaiting([] { hubedit::RunHubedit(); }));
  EXPECT_EQ(ScreenRow(15), Col(20, "FILE-1.V4 IS EMPTY")) << "item 2, the view";
  // Unlike F1Flag, which is empty again when the menu waits, F10Flag still holds its value inside
  // the chosen item.
  EXPECT_EQ(hubedit::F10Flag, "F10");
}

TEST_F(FileMenuTest, ItemLeftWithF1ShowsTheMenuAgain) {
  testsupport::WriteAirportFile("FILE-1.V4", {testsupport::Airport("KJFK")});
  // The first two keys choose the view; F1 is then pressed inside it, not at the menu field.
  keys_.Type("2").Press(kEnter).Press(F(1));
  ASSERT_TRUE(ExpectStillWaiting([] { hubedit::RunHubedit(); }));
  EXPECT_TRUE(TextIs(4, 32, " FILE-1.V4 MENU "));
  EXPECT_EQ(ScreenRow(1), "");
  EXPECT_EQ(hubedit::F1Flag, "");
  EXPECT_FALSE(hubedit::DataFile(1)) << "the drawing closes every file";
}

TEST_F(FileMenuTest, ItemFourHandsOverToKovamainWithTheSameCommandTail) {
  testsupport::WriteAirportFile("FILE-1.V4", {testsupport::Airport("KJFK")});
  platform::SetCommandLine({"TAIL"});
  keys_.Type("4").Press(kEnter);
  // A real hand-over does not come back, so the fake runner throws HandedOver in its place.
  // Reaching the line after RunHubedit means that item 4 went on as if nothing had happened.
  try {
    hubedit::RunHubedit();
    ADD_FAILURE() << "item 4 returned";
  } catch (const testsupport::HandedOver& h) {
    EXPECT_EQ(h.program, "kovamain");
    EXPECT_EQ(h.path, platform::ProgramDirectory() + "/kovamain");
    EXPECT_EQ(h.args, std::vector<std::string>{"TAIL"});
  }
  // The command line is shared by the whole test program and the fixture does not reset it, so the
  // test clears it for those that follow.
  platform::SetCommandLine({});
  EXPECT_FALSE(hubedit::DataFile(1));
  EXPECT_FALSE(hubedit::DataFile(3));
  // The hand-over is the only process call: leaving through item 4 does not start reindex.
  ASSERT_EQ(runner_.calls().size(), 1u);
  EXPECT_EQ(runner_.calls()[0].kind, testsupport::FakeProcessRunner::Call::Kind::kHandOver);
}

TEST_F(FileMenuTest, AMissingKovamainIsFileNotFound) {
  runner_.Unstartable("kovamain");
  keys_.Type("4").Press(kEnter);
  // A program that cannot be started surfaces as an ordinary BasicError thrown out of RunHubedit;
  // the menu does not catch it and carry on.
  try {
    hubedit::RunHubedit();
    ADD_FAILURE() << "item 4 returned";
  } catch (const platform::BasicError& e) {
    EXPECT_EQ(e.number(), platform::kFileNotFound);
  }
}

TEST_F(FileMenuTest, ItemFiveClearsTheWholeScreenAndEndsWithStatusZero) {
  keys_.Type("5").Press(kEnter);
  // Item 5 ends the program by throwing ProgramEnd, which carries the exit status up to the
  // caller, so a test can observe the end without the process exiting.
  try {
    hubedit::RunHubedit();
    ADD_FAILURE() << "item 5 returned";
  } catch (const platform::ProgramEnd& end) {
    EXPECT_EQ(end.status, 0);
  }
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(ScreenRow(row), "") << row;
  EXPECT_TRUE(CursorIs(1, 1, false));
  // The text window is the whole screen: a line end on row 25 scrolls it.
  platform::Locate(1, 1);
  platform::Print("top");
  platform::Locate(25, 1);
  platform::EndLine();
  // "top" was on row 1 and has been pushed off by the line end on row 25. With a text window
  // smaller than the screen it would still be there.
  EXPECT_EQ(ScreenRow(1), "");
  EXPECT_TRUE(runner_.calls().empty());
}

}  // namespace
