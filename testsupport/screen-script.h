// Scripted keys, a fake clock and screen assertions for tests of screen
// dialogues.
//
// The script hands its keys over one at a time, and only when the program
// reads a key (InKey, WaitKey): keys are "typed" while the program waits,
// so DiscardKeys never eats them. A key marked for a poll point (F1, F5 at
// the next print, record read or wait) arrives there instead. When the
// program reads a key and the script has none left, ScriptExhausted is
// thrown: a test never hangs, and a test that expects the program to go on
// waiting catches it (ExpectStillWaiting).
#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/keyboard.h"

namespace testsupport {

struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the program reads a key but the script has none left") {}
};

// Keys by name.
std::string F(int n);  // F1 to F12
inline const std::string kEnter = "\r";
inline const std::string kBackspace = "\b";
inline const std::string kEscape = "\x1b";
std::string Up();
std::string Down();
std::string PgUp();
std::string PgDn();

// Installs itself as the key source for its lifetime. Also gives each test
// a blank screen model that is never sent to a terminal, and leaves no key
// event armed or routed behind.
class ScriptedKeys : public platform::KeySource {
 public:
  ScriptedKeys();
  ~ScriptedKeys() override;
  ScriptedKeys(const ScriptedKeys&) = delete;
  ScriptedKeys& operator=(const ScriptedKeys&) = delete;

  // Each character one key, typed when the program reads a key.
  ScriptedKeys& Type(std::string_view characters);
  // One key (for instance F(1), or "\0H" for cursor up).
  ScriptedKeys& Press(const std::string& key);
  // A key that arrives at a poll point, after `pollsBefore` further poll
  // points have passed (F5 in the middle of a computation).
  ScriptedKeys& PressAtPollPoint(const std::string& key, int pollsBefore = 0);
  // Keys already waiting in the keyboard buffer now (typed ahead).
  ScriptedKeys& TypeAhead(std::string_view characters);

  // Script items not handed over yet.
  std::size_t Remaining() const { return script_.size(); }
  // How many key reads found the script empty and threw.
  int ExhaustedReads() const { return exhausted_reads_; }

  void Collect(std::deque<std::string>& keys, Demand demand) override;

 private:
  struct Item {
    std::string key;
    bool atPollPoint = false;
    int pollsBefore = 0;
  };
  std::deque<Item> script_;
  std::vector<std::string> ahead_;
  int exhausted_reads_ = 0;
};

// Runs `body` and expects it to end by reading a key after the script ran
// out: the program was still waiting.
::testing::AssertionResult ExpectStillWaiting(const std::function<void()>& body);

// A clock that moves only when the program waits. Each Sleep jumps the whole
// way asked for and is recorded; `onSleep` runs before the jump (to look at
// the screen while a timed message is shown).
class FakeClock : public platform::Clock {
 public:
  explicit FakeClock(double start = 1000.0);
  ~FakeClock() override;
  double Now() override { return now_; }
  void Sleep(double seconds) override;
  void Advance(double seconds) { now_ += seconds; }
  // The total time slept since the start.
  double Slept() const { return now_ - start_; }
  const std::vector<double>& Sleeps() const { return sleeps_; }
  std::function<void()> onSleep;

 private:
  double start_;
  double now_;
  std::vector<double> sleeps_;
};

// The screen model, read for assertions. Texts are code-page-437 bytes.
std::string ScreenText(int row, int column, int length);
std::string ScreenRow(int row);  // trailing blanks removed
std::string ScreenDump();        // all 25 rows, for failure messages

::testing::AssertionResult TextIs(int row, int column, std::string_view expected);
// Every cell of the range has these colours (foreground with blink as +16).
::testing::AssertionResult ColoursAre(int row, int column, int length, int foreground,
                                      int background);
::testing::AssertionResult CursorIs(int row, int column, bool visible);
// The whole row is blank from `column` to column 80.
::testing::AssertionResult BlankFrom(int row, int column);

}  // namespace testsupport
