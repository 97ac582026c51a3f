// UTIL-K: field input, dialogue primitives and the month entry.
#include "main-program/util-k.h"

#include <string>
#include <vector>

#include "main-program/basic-text.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/keyevents.h"
#include "platform/numbers.h"

namespace mainprog {

// Set by GoMainHandler and polled by the stop functions of the forms below. The KOVAMAIN field
// form clears it on entry, so a caller must look at it before it asks for the next field.
float GoMain = kFalse;

namespace {

// Any value other than kFalse counts as set, not just kTrue.
bool IsTrue(float flag) { return flag != kFalse; }

std::string Blanks(std::size_t n) { return std::string(n, ' '); }

// One line of a box: its left corner or side, `n` fill characters, its right.
// Built by appending: GCC 12 takes the inlined insert of "x" + text for an
// overlapping copy (-Wrestrict).
std::string BoxLine(char left, char fill, std::size_t n, char right) {
  std::string line(1, left);
  line.append(n, fill);
  line += right;
  return line;
}

constexpr char kEnterKey = 13;
constexpr char kBackspaceKey = 8;
constexpr char kEscapeKey = 27;

// A key is allowed when it is one character found in the allowed list; an
// extended key never is.
bool Allowed(const std::string& key, std::string_view allowed) {
  // Enter and Backspace pass through here as well; they add nothing to a field as long as its
  // allowed list leaves them out.
  return key.size() == 1 && key[0] != '\0' && allowed.find(key[0]) != std::string_view::npos;
}

}  // namespace

// Does no more than set the flag; the waiting loops see it at their next poll and return by
// themselves.
void GoMainHandler() { GoMain = kTrue; }

void RouteAndArmGoMain() {
  platform::RouteKeyEvent(platform::EventKey::kF1, GoMainHandler);
  platform::ArmKeyEvent(platform::EventKey::kF1);
}

// ---------------------------------------------------------------------------

const FieldForm& KovamainFieldForm() {
  // Built at the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static const FieldForm form = [] {
    FieldForm f;
    f.atEntry = [] {
      // Cleared on entry so that an F1 from an earlier field does not end this one at once.
      GoMain = kFalse;
      platform::ArmKeyEvent(platform::EventKey::kF1);
    };
    f.stopWaiting = [] { return IsTrue(GoMain); };
    // Asked a second time after a key is read: if F1 came in meanwhile, that key is dropped
    // instead of being added to the field.
    f.stopAfterKey = [] { return IsTrue(GoMain); };
    return f;
  }();
  return form;
}

void InputField(int row, int column, std::string_view prompt, std::string_view allowed, float hi,
                float lo, int maxLength, std::string& result) {
  InputField(KovamainFieldForm(), row, column, prompt, allowed, hi, lo, maxLength, result);
}

// Returns after Enter on a value from lo to hi, both included, after an end key, or when a stop
// function says so. In the last two cases result holds whatever was typed so far, unchecked, so
// the caller must find out how the field ended before using it.
void InputField(const FieldForm& form, int row, int column, std::string_view prompt,
                std::string_view allowed, float hi, float lo, int maxLength, std::string& result) {
  using namespace platform;
  if (form.atEntry) form.atEntry();
  result.clear();
  if (form.discardWaitingKeys) DiscardKeys();
  // Typed text starts right behind the prompt: column 10 and a prompt of 6 characters give column
  // 16.
  const int fieldColumn = column + static_cast<int>(prompt.size());
  for (;;) {
    // Field start: the field, prompt included, drawn anew and empty.
    Locate(row, column);
    Print(Blanks(30));
    result.clear();
    Locate(row, column);
    Print(prompt);
    Print(Blanks(15));
    Locate(row, form.cursorAfterPrompt ? fieldColumn : column);
    SetCursorVisible(true);
    for (;;) {
      std::string key;
      for (;;) {
        if (form.stopWaiting && form.stopWaiting()) return;
        key = InKey();
        if (!key.empty()) break;
      }
      // Done before the comparisons, so the end keys and the allowed list need their letters in
      // capitals only.
      key = UpperCase(key);
      if (form.stopAfterKey && form.stopAfterKey()) return;
      for (const auto& end : form.endKeys) {
        if (key == end.key) {
          // An end key skips the range check; its action runs before the return, with result left
          // as typed.
          if (end.action) end.action();
          return;
        }
      }
      const bool enter = key.size() == 1 && key[0] == kEnterKey;
      if (enter && result.empty() && form.beepOnEmptyEnter) Beep();
      Locate(row, fieldColumn);
      // The old text is blanked at its old length before result changes, so that Backspace leaves
      // no character behind: 198 is wiped over 3 cells, then 19 is printed.
      Print(Blanks(result.size()));
      if (key.size() == 1 && key[0] == kBackspaceKey && !result.empty()) result.pop_back();
      // Characters beyond maxLength are dropped without a sign, and the text stays as it was.
      if (Allowed(key, allowed) && static_cast<int>(result.size()) < maxLength) result += key;
      Locate(row, fieldColumn);
      SetCursorVisible(true);
      Print(result);
      // Enter on an empty field does not end it; the loop goes on waiting.
      if (!enter || result.empty()) continue;
      // Text that starts with -0, such as -05, is never accepted: the typed part is wiped and the
      // prompt stays.
      if (result.compare(0, 2, "-0") == 0) {
        Locate(row, fieldColumn);
        Print(Blanks(result.size()));
        result.clear();
        continue;
      }
      const double value = ValueOf(result);
      if (lo <= value && value <= hi) {
        SetCursorVisible(false);
        // Decides where the caller goes on printing: on the row below, or in column 1 of the same
        // row.
        if (form.acceptOnNextRow) {
          EndLine();
        } else {
          Locate(CursorRow(), 1);
        }
        return;
      }
      break;  // out of range: the whole field again, without a message
    }
  }
}

// Unlike InputField, this checks the range after every key and not just at Enter. With lo 1 and hi
// 50, typing 5 and then 7 makes 57, which empties the field at once. What is typed on the way to a
// longer number must therefore lie in the range too.
void KeyField(int row, int column, std::string_view /*prompt, not shown*/, std::string_view allowed,
              float hi, float lo, int maxLength, std::string& result) {
  using namespace platform;
  result.clear();
  for (;;) {
    std::string key;
    do {
      key = InKey();
    } while (key.size() != 1);  // extended keys are dropped
    if (key[0] == kEscapeKey) {
      // Escape replaces anything typed so far, so the caller knows it by a result of that one
      // character.
      result = std::string(1, kEscapeKey);
      return;
    }
    Locate(row, column);
    Print(Blanks(static_cast<std::size_t>(maxLength) + 4));
    if (key[0] == kBackspaceKey && !result.empty()) result.pop_back();
    if (Allowed(key, allowed) && static_cast<int>(result.size()) < maxLength) result += key;
    const double value = ValueOf(result);
    if (lo <= value && value <= hi) {
      Locate(row, column);
      Print(result);
      EndLine();
    } else {
      Locate(row, column);
      Print(Blanks(4));
      result.clear();
    }
    Locate(row, column);
    Print(result);
    // An empty result, also one just cleared for its range, keeps the field waiting even after
    // Enter.
    if (key[0] == kEnterKey && !result.empty()) return;
  }
}

// ---------------------------------------------------------------------------

const YesNoForm& KovamainYesNoForm() {
  static const YesNoForm form = [] {
    YesNoForm f;
    f.stop = [] { return IsTrue(GoMain); };
    return f;
  }();
  return form;
}

std::string AskYesNo(std::string& mode) { return AskYesNo(KovamainYesNoForm(), mode); }

// Returns Y or N, or an empty string when the form's stop function ends the wait. The caller's
// mode is changed to capitals, and N in it leaves out the <Y/N> hint.
std::string AskYesNo(const YesNoForm& form, std::string& mode) {
  using namespace platform;
  mode = UpperCase(mode);
  if (form.discardWaitingKeys) DiscardKeys();
  if (mode != "N") {
    EndLine();
    SetCursorVisible(false);
    Locate(CursorRow(), 45);
    Print("<Y/N>");
    EndLine();
  }
  // Emptied again so that a key pressed while the hint was being drawn is not taken for the
  // answer.
  if (form.discardWaitingKeys) DiscardKeys();
  for (;;) {
    if (form.stop && form.stop()) return {};
    std::string key = UpperCase(InKey());
    // Asked on both sides of InKey, so that a Y read just as the stop comes is not returned as an
    // answer.
    if (form.stop && form.stop()) return {};
    if (key == "Y" || key == "N") return key;
  }
}

// ---------------------------------------------------------------------------

void DrawBox(int top, int left, int height, int style, int width) {
  using namespace platform;
  // top left, top right, bottom left, bottom right, vertical, horizontal
  static constexpr char kStyles[3][7] = {
      "\xDA\xBF\xC0\xD9\xB3\xC4",
      "\xC9\xBB\xC8\xBC\xBA\xCD",
      "++++|-",
  };
  // Must come before the table is indexed with style - 1, which fits it for 1 to 3 only.
  if (style < 1 || style > 3) Fail(kIllegalFunctionCall, "box style " + std::to_string(style));
  const char* s = kStyles[style - 1];
  // One blank column is added on either side: width 20 gives 22 cells between the corners and 24
  // in all. A negative width counts as 0.
  const std::size_t inner = static_cast<std::size_t>(width < 0 ? 0 : width) + 2;
  const std::string topLine = BoxLine(s[0], s[5], inner, s[1]);
  const std::string sideLine = BoxLine(s[4], ' ', inner, s[4]);
  const std::string bottomLine = BoxLine(s[2], s[5], inner, s[3]);
  // The frame lies outside the given place. With top 5 and height 3 it starts in row 4, has its
  // sides in rows 5 to 7 and closes in row 8.
  Locate(top - 1, left - 1);
  Print(topLine);
  EndLine();
  for (int i = 1; i <= height; ++i) {
    Locate(top - 1 + i, left - 1);
    Print(sideLine);
    EndLine();
  }
  Locate(top + height, left - 1);
  Print(bottomLine);
}

const MessageBoxForm& KovamainMessageBoxForm() {
  static const MessageBoxForm form;
  return form;
}

void ShowMessageBox(std::string& message, float row) {
  ShowMessageBox(KovamainMessageBoxForm(), message, row);
}

void ShowMessageBox(std::string_view message, float row) {
  // A copy is needed because the form's version takes a string it may fill in, which a view cannot
  // offer.
  std::string text(message);
  ShowMessageBox(KovamainMessageBoxForm(), text, row);
}

void ShowMessageBox(const MessageBoxForm& form, std::string& message, float row) {
  using namespace platform;
  // The box must stay on the screen: rows 1 to 25, columns 1 to 80.
  constexpr std::size_t kLongestMessage = 76;
  constexpr int kTopRow = 2, kBottomRow = 24;
  if (form.clearScreenFirst) Cls();
  // The caller's own string is filled in here, whereas the cut to 76 characters below touches just
  // the copy that is shown.
  if (message.empty()) message = form.emptyText;
  const std::string shown = message.substr(0, kLongestMessage);
  const std::size_t n = shown.size();
  // Centres the box of n + 2 cells: 15 characters give 31.5, rounded to the even 32. The longest
  // message, 76, gives column 1, and the box ends in column 78.
  const int left = static_cast<int>(RoundEven(40.0L - (static_cast<long double>(n) + 2) / 2));
  int r = static_cast<int>(RoundEven(row));
  // The borders take the rows above and below the message, so row 1 becomes 2 and row 25 becomes
  // 24.
  if (r < kTopRow) r = kTopRow;
  if (r > kBottomRow) r = kBottomRow;
  Locate(r - 1, left);
  Print(BoxLine('\xC9', '\xCD', n, '\xBB'));
  EndLine();
  Locate(r, left);
  Print(BoxLine('\xBA', ' ', n, '\xBA'));
  EndLine();
  Locate(r + 1, left);
  Print(BoxLine('\xC8', '\xCD', n, '\xBC'));
  // Set after the frame, which keeps the colours in force at the call. They are not restored: the
  // screen is left at 15 on 0.
  Color(31, 0);
  SetCursorVisible(false);
  Locate(r, left + 1);
  Print(shown);
  Color(15, 0);
}

// ---------------------------------------------------------------------------

const MonthEntryForm& KovamainMonthEntryForm() {
  using Check = MonthEntryForm::Check;
  static const MonthEntryForm form = [] {
    MonthEntryForm f;
    f.banner = " To return to the MAIN MENU, press <F1> ";
    f.bannerClearsScreen = true;
    f.bannerEveryPass = true;
    f.examplesAt = {1, -8, 0};
    f.examples = {
        "",
        "",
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
    f.question = "Date (MM/YYYY):  ";
    f.questionAt = {0, 0, 0};
    f.hi = 1985;
    f.leave = [] { return IsTrue(GoMain); };
    // The order matters, since the first refusal that applies is the one shown: the month and year
    // checks can count on text in the MM/YYYY form.
    f.refusals = {
        {Check::kForm, "     Use format", {1, -5, 0}, 10, false, 0, 2, false},
        {Check::kMonth, "     No such month                                              ", {1, -5, 0}, 10, false, 0, 2, false},
        {Check::kYear, "Program cannot process dates prior to 1958", {1, 0, 10}, 2, true, 1, 1, true},
    };
    f.blankAt = {1, 0, 2};
    return f;
  }();
  return form;
}

namespace {

int ColumnOf(const MonthEntryForm::Place& place, int column) {
  // Screen columns start at 1, so 0 is free to mean that no column is fixed; the place then moves
  // with the caller's column.
  return place.fixedColumn != 0 ? place.fixedColumn : column + place.columnOffset;
}

void LocateAt(const MonthEntryForm::Place& place, int row, int column) {
  platform::Locate(row + place.rowOffset, ColumnOf(place, column));
}

bool Fails(MonthEntryForm::Check check, const std::string& text) {
  using Check = MonthEntryForm::Check;
  switch (check) {
    case Check::kForm: {
      // Good text has one slash, at index 2, and at least 7 characters: 03/1990 passes, while
      // 3/1990 has its slash at 1. Without a slash the second search finds nothing either, and
      // first != 2 refuses the text.
      const std::size_t first = text.find('/');
      return text.find('/', first == std::string::npos ? first : first + 1) != std::string::npos ||
             first != 2 || text.size() < 7;
    }
    case Check::kMonth:
      // The month is the number the text starts with: 13/1990 is refused, while 00/1990 passes, as
      // it stands for the whole year.
      return platform::ValueOf(text) > 12;
    case Check::kYear:
      // The year is read from the last four characters, so 03/1957 gives 1957 and is refused.
      // Shorter text is taken whole, which keeps substr inside the string.
      return platform::ValueOf(text.size() >= 4 ? std::string_view(text).substr(text.size() - 4)
                                                : std::string_view(text)) < 1958;
  }
  return false;
}

void DrawMonthBanner(const MonthEntryForm& form) {
  using namespace platform;
  // A text window left by an earlier screen is lifted first, so that clearing and the banner can
  // reach row 1.
  ViewPrintAll();
  if (form.bannerClearsScreen) {
    Cls();
    Color(15, 4);
    Locate(1, 1);
  } else {
    // Without clearing, the cursor is not moved, and the banner is printed wherever it stands.
    Color(15, 4);
  }
  Print(form.banner);
  EndLine();
  Color(15, 0);
}

}  // namespace

void EnterMonthYear(std::string& date, int& row, int column) {
  EnterMonthYear(KovamainMonthEntryForm(), date, row, column);
}

// Asks again until a date passes the form's checks or the form's leave function ends it. Unless
// dateTakesTypedText is set, date changes only on success, so leaving keeps the old one.
void EnterMonthYear(const MonthEntryForm& form, std::string& date, int& row, int column) {
  using namespace platform;
  const FieldForm& field = form.field ? *form.field : KovamainFieldForm();
  for (bool firstPass = true;; firstPass = false) {
    if (firstPass || form.bannerEveryPass) DrawMonthBanner(form);
    LocateAt(form.examplesAt, row, column);
    for (const auto& line : form.examples) {
      if (form.examplesColumn != 0) Locate(CursorRow(), form.examplesColumn);
      Print(line);
      EndLine();
    }
    if (form.questionBlankWidth > 0) {
      LocateAt(form.questionBlankAt, row, column);
      Print(std::string(static_cast<std::size_t>(form.questionBlankWidth), ' '));
    }
    LocateAt(form.questionAt, row, column);
    Print(form.question);
    // The caller's row is overwritten with the row the question stands in, and the later places
    // are counted from it, on the next pass as well. The KOVAMAIN form puts the question at offset
    // 0, so its row stays the same from pass to pass.
    row = CursorRow();
    std::string text;
    // The question is already on the screen, so the prompt is empty and the field starts at the
    // cursor. Seven characters are just enough for MM/YYYY.
    InputField(field, row, CursorColumn(), "", "/1234567890", form.hi, 0, 7, text);
    if (form.dateTakesTypedText) date = text;
    // Comes before the checks, because an F1 can leave half a date in text, which would otherwise
    // be refused with a message.
    if (form.leave && form.leave()) return;
    const MonthEntryForm::Refusal* refused = nullptr;
    for (const auto& refusal : form.refusals) {
      if (Fails(refusal.check, text)) {
        refused = &refusal;
        break;
      }
    }
    if (!refused) {
      date = text;
      // Wipes the 16 rows under the question, where the examples and an earlier refusal may stand.
      for (int r = row + 1; r <= row + 16; ++r) {
        Locate(r, 1);
        Print(std::string(79, ' '));
      }
      return;
    }
    LocateAt(refused->place, row, column);
    Color(refused->foreground, 0);
    Print(refused->message);
    if (refused->endLine) {
      EndLine();
      for (int i = 0; i < refused->emptyLinesAfter; ++i) EndLine();
    }
    // Without this the refusal's colour stays on until something sets another, as the banner does
    // when it is drawn on the next pass.
    if (refused->coloursBack) Color(15, 0);
    WaitSeconds(refused->seconds);
    LocateAt(form.blankAt, row, column);
    Print(std::string(60, ' '));
    if (refused->leaveAfterWait) {
      // An F1 pressed during the wait has to be noticed here: the KOVAMAIN field form clears
      // GoMain as the next pass enters the field.
      if (form.leave && form.leave()) return;
      LocateAt(form.blankAt, row, column);
      Print(std::string(60, ' '));
    }
  }
}

// ---------------------------------------------------------------------------

void ShowHelpPages() {
  using namespace platform;
  // With its event disarmed, F1 comes out of InKey like any other extended key, and the loop below
  // can use it to leave.
  DisarmKeyEvent(EventKey::kF1);
  ViewPrintAll();
  Cls();
  Color(15, 12);
  Locate(1, 10);
  Print(" To change page, press <PAGE DOWN> or <PAGE UP> ");
  Locate(25, 10);
  Print(" To return to the previous menu, press <F1> ");
  SetCursorVisible(false);
  Color(15, 0);
  // The window spares rows 1 and 25, so the Cls for each page leaves both hint lines standing.
  ViewPrint(2, 24);
  Cls();

  // The whole file up to its end line, and where each page starts; as long
  // as the file is, nothing is kept in tables of a fixed size.
  TextInput help = TextInput::Open(kHelpFile);
  std::vector<std::string> lines;       // line n of the file is lines[n - 1]
  std::vector<std::size_t> pageStarts;  // page k starts at lines[pageStarts[k - 1]]
  std::string line = help.ReadLine();
  // The count is the last two characters of the first line: "Help 10" gives 10.
  const float pageCount = StoreSingle(
      ValueOf(line.size() >= 2 ? std::string_view(line).substr(line.size() - 2)
                               : std::string_view(line)));
  // "of" and the count as the number-to-text form writes it: "of 12".
  const std::string startMark = "of" + NumberText(pageCount);
  while (line != "3") {
    if (line.size() >= startMark.size() &&
        line.compare(line.size() - startMark.size(), startMark.size(), startMark) == 0) {
      // Taken before the line is added, so the size is the index this line will get; the start
      // line is thus shown as the top of its page.
      pageStarts.push_back(lines.size());
    }
    lines.push_back(line);
    line = help.ReadLine();
  }
  // Page Down goes neither past the count nor to a page without a start line.
  const auto canGoDown = [&](int page) {
    return page < pageCount && page < static_cast<int>(pageStarts.size());
  };

  int page = 1;
  for (;;) {
    Cls();
    // A file without any start line has no page 1 either; the window then stays empty and the keys
    // still work.
    if (page <= static_cast<int>(pageStarts.size())) {
      // A page without its end line runs to the file's end line.
      for (std::size_t n = pageStarts[page - 1]; n < lines.size() && lines[n] != "2"; ++n) {
        Print(lines[n]);
        EndLine();
      }
    }
    for (bool turned = false; !turned;) {
      const std::string key = InKey();
      // Extended keys are two characters, the second being the scan code. Ordinary keys and the
      // empty string for no key go round again.
      if (key.size() != 2) continue;
      if (key[1] == kScanPgUp && page > 1) {
        --page;
        turned = true;
      } else if (key[1] == kScanPgDn && canGoDown(page)) {
        ++page;
        turned = true;
      } else if (key[1] == kScanF1 || IsTrue(GoMain)) {
        // Armed again on the one way out of the loop, to match the disarming at the top; otherwise
        // F1 would no longer set GoMain in the menus.
        ArmKeyEvent(EventKey::kF1);
        return;
      }
    }
  }
}

}  // namespace mainprog
