// HUBEDIT's text entry and screen primitives: LineEntry and DrawFrame of its
// own, and its forms of UTIL-K's field input, yes/no question and message box.
#include <algorithm>

#include "airport-editor/hubedit.h"
#include "main-program/basic-text.h"
#include "platform/console.h"
#include "platform/keyboard.h"

namespace hubedit {
namespace {

constexpr char kEnterKey = 13;
constexpr char kBackspaceKey = 8;

bool F1Pressed() { return F1Flag == "F1"; }

// The next key; the empty text when F1Flag is "F1" before it comes or as it
// comes.
std::string KeyUnlessF1() {
  // F1 can set the flag during InKey itself; a key returned by that same call is then dropped, so
  // the caller sees only the empty text.
  for (;;) {
    if (F1Pressed()) return {};
    std::string key = platform::InKey();
    if (F1Pressed()) return {};
    if (!key.empty()) return key;
  }
}

}  // namespace

// Enter returns a non-empty answer, F1 whatever is there, possibly nothing. F1Flag is neither set
// nor cleared here, so a caller must empty it first or the entry ends at once with an empty
// answer.
void LineEntry(int row, int column, int maxLength, std::string_view allowed, std::string& answer) {
  using namespace platform;
  answer.clear();
  int count = 0;
  Locate(row, column);
  SetCursorVisible(true);
  for (;;) {
    std::string key = KeyUnlessF1();
    if (key.empty()) return;
    key = mainprog::UpperCase(key);
    // count equals the answer's length throughout. A letter typed into a full field fails this
    // test, matches neither Backspace nor Enter below and so is dropped.
    const bool takes = count < maxLength && key.size() == 1 && key[0] != '\0' &&
                       allowed.find(key[0]) != std::string_view::npos;
    if (takes) {
      answer += key;
      Locate(row, column);
      Print(answer);
      ++count;
      continue;
    }
    if (key.size() != 1) continue;  // extended keys are ignored
    if (key[0] == kBackspaceKey) {
      if (!answer.empty()) {
        answer.pop_back();
        --count;
        Locate(row, column);
        Print(answer + " ");
      } else {
        count = 0;
      }
    } else if (key[0] == kEnterKey) {
      Locate(row, column);
      if (F1Pressed() || !answer.empty()) return;
    }
  }
}

// ---------------------------------------------------------------------------

const mainprog::FieldForm& HubeditFieldForm() {
  static const mainprog::FieldForm form = [] {
    mainprog::FieldForm f;
    // A flag left from an earlier F1 would make stopWaiting end the field before any key. F10Flag
    // is not touched, so whoever reads it must clear it beforehand.
    f.atEntry = [] { F1Flag.clear(); };
    f.discardWaitingKeys = false;
    f.stopWaiting = F1Pressed;
    f.stopAfterKey = F1Pressed;
    // F1 reaches the field in two ways: as a key event that sets the flag, seen by the two stop
    // tests, or, when the event is disarmed, as an extended key caught here.
    f.endKeys = {{platform::ExtendedKey(platform::kScanF1), [] { F1Flag = "F1"; }},
                 {platform::ExtendedKey(platform::kScanF10), [] { F10Flag = "F10"; }}};
    return f;
  }();
  return form;
}

void InputField(int row, int column, std::string_view prompt, std::string_view allowed, float hi,
                float lo, int maxLength, std::string& answer) {
  mainprog::InputField(HubeditFieldForm(), row, column, prompt, allowed, hi, lo, maxLength, answer);
}

const mainprog::YesNoForm& HubeditYesNoForm() {
  static const mainprog::YesNoForm form = [] {
    mainprog::YesNoForm f;
    f.discardWaitingKeys = false;
    // Unlike the field form, this one has no step that clears F1Flag: a flag still set makes
    // AskYesNo return the empty text at once.
    f.stop = F1Pressed;
    return f;
  }();
  return form;
}

std::string AskYesNo(std::string& mode) { return mainprog::AskYesNo(HubeditYesNoForm(), mode); }

const mainprog::MessageBoxForm& HubeditMessageBoxForm() {
  static const mainprog::MessageBoxForm form{true, " PLEASE WAIT "};
  return form;
}

void ShowMessageBox(std::string& message) {
  mainprog::ShowMessageBox(HubeditMessageBoxForm(), message, 13);
}

// ---------------------------------------------------------------------------

void DrawFrame(int top, int left, int bottom, int right) {
  using namespace platform;
  ViewPrintAll();
  // Without the clamp a right edge left of the left one would turn into a huge unsigned count of
  // bars.
  const std::size_t w = static_cast<std::size_t>(std::max(right - left, 0));
  const int h = bottom - top;
  Locate(top, left);
  // Appended: GCC 12 misreads "x" + text for an overlapping copy (-Wrestrict).
  Print(std::string("\xC9").append(w, '\xCD').append("\xBB"));
  EndLine();
  for (int i = 1; i <= h; ++i) {
    Locate(top + i, left);
    Print("\xBA");
    Locate(top + i, right + 1);
    Print("\xBA");
  }
  Locate(top + h + 1, left);
  Print(std::string("\xC8").append(w, '\xCD').append("\xBC"));
  // This line end leaves the cursor in column 1 of row bottom + 2; with the bottom line on row 25
  // it scrolls the screen.
  EndLine();
}

}  // namespace hubedit
