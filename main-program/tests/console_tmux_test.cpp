// The console in a real terminal: our small demonstration program runs in a
// tmux pane of 80 x 25; keys are sent with send-keys and the pane is read
// back with capture-pane.
#include <string>

#include <gtest/gtest.h>

#include "testsupport/temp-work-dir.h"
#include "testsupport/tmux-driver.h"

#ifndef CONSOLEDEMO_PATH
#define CONSOLEDEMO_PATH ""
#endif

namespace {

class ConsoleInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testsupport::Tmux::Available()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_STRNE(CONSOLEDEMO_PATH, "");
  }
};

TEST_F(ConsoleInTmux, DrawsTheBoxAndDecodesTheKeys) {
  testsupport::TempWorkDir dir;
  testsupport::Tmux pane(dir.path(), 80, 25);
  ASSERT_TRUE(pane.Start(std::string(CONSOLEDEMO_PATH) + "; echo EXIT=$?"));
  ASSERT_TRUE(pane.WaitForText("Last key:")) << pane.Capture();
  std::string screen = pane.Capture();
  // The double-line frame, in UTF-8, on row 3 from column 10.
  std::size_t lineStart = 0;
  for (int i = 0; i < 2; ++i) lineStart = screen.find('\n', lineStart) + 1;
  std::string row3 = screen.substr(lineStart, screen.find('\n', lineStart) - lineStart);
  EXPECT_EQ(row3.find("\u2554\u2550\u2550"), 9u) << screen;
  EXPECT_NE(row3.find("\u2557"), std::string::npos) << screen;
  EXPECT_NE(screen.find("\u2551  Keys show their codes here"), std::string::npos) << screen;

  pane.Keys("Up");
  EXPECT_TRUE(pane.WaitForText("Last key: 0,72 ")) << pane.Capture();
  pane.Keys("PageDown");
  EXPECT_TRUE(pane.WaitForText("Last key: 0,81 ")) << pane.Capture();
  pane.Keys("F1");  // not armed yet: an ordinary extended key
  EXPECT_TRUE(pane.WaitForText("Last key: 0,59 ")) << pane.Capture();
  pane.Keys("F10");
  EXPECT_TRUE(pane.WaitForText("Last key: 0,68 ")) << pane.Capture();
  pane.Keys("BSpace");
  EXPECT_TRUE(pane.WaitForText("Last key: 8 ")) << pane.Capture();
  pane.Keys("Escape");
  EXPECT_TRUE(pane.WaitForText("Last key: 27 ")) << pane.Capture();
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitForText("Number (F1 ends):")) << pane.Capture();

  pane.Keys("4");
  ASSERT_TRUE(pane.WaitForText("Number (F1 ends): 4")) << pane.Capture();
  pane.Keys("F1");  // armed now: the key event ends the field
  EXPECT_TRUE(pane.WaitForText("F1 ended the field with \"4\"")) << pane.Capture();
  pane.Keys("x");
  EXPECT_TRUE(pane.WaitForText("EXIT=0")) << pane.Capture();
  // The last screen stays: the terminal is not cleared at the end.
  screen = pane.Capture();
  EXPECT_NE(screen.find("CONSOLE DEMO"), std::string::npos) << screen;
  EXPECT_NE(screen.find("End of demo."), std::string::npos) << screen;
}

TEST_F(ConsoleInTmux, ATerminalTooSmallIsRefusedWithAClearMessage) {
  testsupport::TempWorkDir dir;
  testsupport::Tmux pane(dir.path(), 60, 20);
  ASSERT_TRUE(pane.Start(std::string(CONSOLEDEMO_PATH) + "; echo EXIT=$?"));
  ASSERT_TRUE(pane.WaitForText("EXIT=1")) << pane.Capture();
  std::string screen = pane.Capture();
  EXPECT_NE(screen.find("at least 80 columns and 25 rows"), std::string::npos) << screen;
}

}  // namespace
