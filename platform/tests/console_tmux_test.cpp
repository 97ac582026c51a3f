// The console in a real terminal: our small demonstration program runs in a
// tmux pane of 80 x 25; keys are sent with send-keys and the pane is read
// back with capture-pane.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "testsupport/temp-work-dir.h"

#ifndef CONSOLEDEMO_PATH
#define CONSOLEDEMO_PATH ""
#endif

namespace {

std::string Output(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    ::pclose(p);
  }
  return out;
}

// A tmux server of our own (its own socket in a scratch directory), ended
// with the test.
class TmuxPane {
 public:
  TmuxPane() : socket_((dir_.path() / "tmux").string()) {}
  ~TmuxPane() { std::system((Tmux() + " kill-server >/dev/null 2>&1").c_str()); }

  static bool Available() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

  bool Start(int columns, int rows, const std::string& program) {
    std::string command = Tmux() + " new-session -d -s demo -x " + std::to_string(columns) +
                          " -y " + std::to_string(rows) + " \"" + program +
                          "; echo EXIT=\\$?; sleep 120\"";
    return std::system(command.c_str()) == 0;
  }
  void Send(const std::string& keys) {
    std::system((Tmux() + " send-keys -t demo " + keys).c_str());
  }
  std::string Capture() { return Output(Tmux() + " capture-pane -p -J -t demo"); }
  // Waits until the pane shows `text`; false after 15 seconds.
  bool WaitFor(const std::string& text) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < deadline) {
      if (Capture().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

 private:
  std::string Tmux() const { return "LANG=C.UTF-8 tmux -u -f /dev/null -S " + socket_; }
  testsupport::TempWorkDir dir_;  // holds the socket; removed after the server ends
  std::string socket_;
};

class ConsoleInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxPane::Available()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_STRNE(CONSOLEDEMO_PATH, "");
  }
};

TEST_F(ConsoleInTmux, DrawsTheBoxAndDecodesTheKeys) {
  TmuxPane pane;
  ASSERT_TRUE(pane.Start(80, 25, CONSOLEDEMO_PATH));
  ASSERT_TRUE(pane.WaitFor("Last key:")) << pane.Capture();
  std::string screen = pane.Capture();
  // The double-line frame, in UTF-8, on row 3 from column 10.
  std::size_t lineStart = 0;
  for (int i = 0; i < 2; ++i) lineStart = screen.find('\n', lineStart) + 1;
  std::string row3 = screen.substr(lineStart, screen.find('\n', lineStart) - lineStart);
  EXPECT_EQ(row3.find("\u2554\u2550\u2550"), 9u) << screen;
  EXPECT_NE(row3.find("\u2557"), std::string::npos) << screen;
  EXPECT_NE(screen.find("\u2551  Keys show their codes here"), std::string::npos) << screen;

  pane.Send("Up");
  EXPECT_TRUE(pane.WaitFor("Last key: 0,72 ")) << pane.Capture();
  pane.Send("PageDown");
  EXPECT_TRUE(pane.WaitFor("Last key: 0,81 ")) << pane.Capture();
  pane.Send("F1");  // not armed yet: an ordinary extended key
  EXPECT_TRUE(pane.WaitFor("Last key: 0,59 ")) << pane.Capture();
  pane.Send("F10");
  EXPECT_TRUE(pane.WaitFor("Last key: 0,68 ")) << pane.Capture();
  pane.Send("BSpace");
  EXPECT_TRUE(pane.WaitFor("Last key: 8 ")) << pane.Capture();
  pane.Send("Escape");
  EXPECT_TRUE(pane.WaitFor("Last key: 27 ")) << pane.Capture();
  pane.Send("Enter");
  ASSERT_TRUE(pane.WaitFor("Number (F1 ends):")) << pane.Capture();

  pane.Send("4");
  ASSERT_TRUE(pane.WaitFor("Number (F1 ends): 4")) << pane.Capture();
  pane.Send("F1");  // armed now: the key event ends the field
  EXPECT_TRUE(pane.WaitFor("F1 ended the field with \"4\"")) << pane.Capture();
  pane.Send("x");
  EXPECT_TRUE(pane.WaitFor("EXIT=0")) << pane.Capture();
  // The last screen stays: the terminal is not cleared at the end.
  screen = pane.Capture();
  EXPECT_NE(screen.find("CONSOLE DEMO"), std::string::npos) << screen;
  EXPECT_NE(screen.find("End of demo."), std::string::npos) << screen;
}

TEST_F(ConsoleInTmux, ATerminalTooSmallIsRefusedWithAClearMessage) {
  TmuxPane pane;
  ASSERT_TRUE(pane.Start(60, 20, CONSOLEDEMO_PATH));
  ASSERT_TRUE(pane.WaitFor("EXIT=1")) << pane.Capture();
  std::string screen = pane.Capture();
  EXPECT_NE(screen.find("at least 80 columns and 25 rows"), std::string::npos) << screen;
}

}  // namespace
