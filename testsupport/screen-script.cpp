/*
 * Drives an interactive program from a test without a terminal: keys come from a script, time from
 * a fake clock, and results are read back from the platform's screen. The platform asks for keys
 * through Collect, which decides by the kind of demand whether a key is released. Once the script
 * has run out, a blocking read ends in a ScriptExhausted exception, which ExpectStillWaiting turns
 * into a success. The checks add a ScreenDump where the whole screen helps to explain a failure.
 */
#include "testsupport/screen-script.h"

#include <sstream>

#include "platform/console.h"
#include "platform/keyevents.h"

namespace testsupport {

// F1 to F10 have scan codes 59 to 68, but F11 and F12 are 133 and 134, hence the two formulas. The
// number is not checked.
std::string F(int n) {
  int scan = n <= 10 ? 58 + n : 133 + n - 11;
  return platform::ExtendedKey(static_cast<char>(scan));
}
std::string Up() { return platform::ExtendedKey(platform::kScanUp); }
std::string Down() { return platform::ExtendedKey(platform::kScanDown); }
std::string PgUp() { return platform::ExtendedKey(platform::kScanPgUp); }
std::string PgDn() { return platform::ExtendedKey(platform::kScanPgDn); }

namespace {

void ClearKeyEvents() {
  for (auto key : {platform::EventKey::kF1, platform::EventKey::kF5}) {
    platform::DisarmKeyEvent(key);
    platform::RouteKeyEvent(key, nullptr);
  }
}

}  // namespace

ScriptedKeys::ScriptedKeys() {
  platform::DetachTerminal();
  platform::ResetScreen();
  ClearKeyEvents();
  // Installed before the discard below, while both queues are still empty, so clearing old input
  // cannot take any of this script's keys.
  platform::SetKeySource(this);
  platform::DiscardKeys();  // nothing left over from an earlier test
}

ScriptedKeys::~ScriptedKeys() {
  ClearKeyEvents();
  // Both queues are emptied first so that the discard cannot bring back unused keys. The source is
  // removed last, before the object goes away.
  script_.clear();
  ahead_.clear();
  // An exception leaving a destructor would end the whole test process.
  try {
    platform::DiscardKeys();
  } catch (...) {
  }
  platform::SetKeySource(nullptr);
}

ScriptedKeys& ScriptedKeys::Type(std::string_view characters) {
  for (char c : characters) script_.push_back({std::string(1, c)});
  return *this;
}

ScriptedKeys& ScriptedKeys::Press(const std::string& key) {
  // The string is one key however many bytes it has, which an extended key needs; Type makes a key
  // of each character.
  script_.push_back({key});
  return *this;
}

// With `pollsBefore` 2, two calls of Collect pass without a key and the third delivers it.
// Counting starts only when the item reaches the front of the script, and discards do not count.
ScriptedKeys& ScriptedKeys::PressAtPollPoint(const std::string& key, int pollsBefore) {
  script_.push_back({key, true, pollsBefore});
  return *this;
}

ScriptedKeys& ScriptedKeys::TypeAhead(std::string_view characters) {
  for (char c : characters) ahead_.emplace_back(1, c);
  return *this;
}

void ScriptedKeys::Collect(std::deque<std::string>& keys, Demand demand) {
  // Keys typed ahead are handed over on any demand, as they are already waiting in the buffer.
  for (auto& key : ahead_) keys.push_back(std::move(key));
  ahead_.clear();
  // A discard takes only what was typed ahead; the script stands for keys pressed later and stays
  // whole.
  if (demand == Demand::kDiscard) return;
  if (!script_.empty() && script_.front().atPollPoint) {
    Item& item = script_.front();
    if (item.pollsBefore > 0) {
      --item.pollsBefore;
      return;
    }
    keys.push_back(std::move(item.key));
    script_.pop_front();
    return;
  }
  // An ordinary key is released only to a read that finds nothing queued, one key a time. A mere
  // poll therefore does not see it early.
  if (demand != Demand::kRead || !keys.empty()) return;
  if (script_.empty()) {
    // Counted before the throw, so the count stays right even if the program catches the
    // exception.
    ++exhausted_reads_;
    throw ScriptExhausted();
  }
  keys.push_back(std::move(script_.front().key));
  script_.pop_front();
}

::testing::AssertionResult ExpectStillWaiting(const std::function<void()>& body) {
  // Only ScriptExhausted counts as waiting; other exceptions pass through to the test.
  try {
    body();
  } catch (const ScriptExhausted&) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "the program returned instead of waiting for a key\n"
                                       << ScreenDump();
}

FakeClock::FakeClock(double start) : start_(start), now_(start) { platform::SetClock(this); }
FakeClock::~FakeClock() { platform::SetClock(nullptr); }

// No real time passes. The hook runs first and so still sees the time before the sleep.
void FakeClock::Sleep(double seconds) {
  if (onSleep) onSleep();
  sleeps_.push_back(seconds);
  now_ += seconds;
}

std::string ScreenText(int row, int column, int length) {
  return platform::TextAt(row, column, length);
}

// Trailing blanks are cut, so an empty row gives an empty string.
std::string ScreenRow(int row) {
  std::string text = platform::RowText(row);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string ScreenDump() {
  std::ostringstream out;
  out << "screen:\n";
  // The bars around each row make trailing blanks visible.
  for (int r = 1; r <= 25; ++r) {
    out << (r < 10 ? " " : "") << r << "|" << platform::RowText(r) << "|\n";
  }
  out << "cursor " << platform::CursorRow() << "," << platform::CursorColumn()
      << (platform::CursorVisible() ? " visible" : " hidden") << "\n";
  return out.str();
}

::testing::AssertionResult TextIs(int row, int column, std::string_view expected) {
  // Compares just as many cells as `expected` is long, so blanks in it must match and text after
  // it is ignored.
  std::string actual = platform::TextAt(row, column, static_cast<int>(expected.size()));
  if (actual == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "at " << row << "," << column << " expected \""
                                       << expected << "\" but the screen has \"" << actual
                                       << "\"\n" << ScreenDump();
}

::testing::AssertionResult ColoursAre(int row, int column, int length, int foreground,
                                      int background) {
  // Stops at the first cell that differs and names its column.
  for (int c = column; c < column + length; ++c) {
    platform::Cell cell = platform::CellAt(row, c);
    if (cell.fg != foreground || cell.bg != background) {
      return ::testing::AssertionFailure()
             << "at " << row << "," << c << " colours " << int(cell.fg) << " on " << int(cell.bg)
             << ", expected " << foreground << " on " << background;
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult CursorIs(int row, int column, bool visible) {
  int r = platform::CursorRow(), c = platform::CursorColumn();
  bool v = platform::CursorVisible();
  if (r == row && c == column && v == visible) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "cursor at " << r << "," << c
                                       << (v ? " visible" : " hidden") << ", expected " << row
                                       << "," << column << (visible ? " visible" : " hidden");
}

::testing::AssertionResult BlankFrom(int row, int column) {
  // 81 - column reaches to the last of the 80 columns: 80 cells from column 1, one from column 80.
  std::string text = platform::TextAt(row, column, 81 - column);
  if (text.find_first_not_of(' ') == std::string::npos) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "row " << row << " is not blank from column " << column
                                       << ": \"" << text << "\"";
}

}  // namespace testsupport
