// UTIL-K: the dialogue primitives every screen of the suite is built from
// (InputField, KeyField, AskYesNo, DrawBox, ShowMessageBox), the month
// entry EnterMonthYear, and the F1 flag GoMain with its key-event handler.
//
// The forms used by KOVAMAIN and TRIPDOSE are the plain calls. The other
// programs' forms of the field input, the yes/no question, the message box
// and the month entry are parameter sets of the same cores (FieldForm,
// YesNoForm, MessageBoxForm, MonthEntryForm), filled in by those programs.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mainprog {

// Truth values are reals: FALSE 0, TRUE -1.
inline constexpr float kFalse = 0.0f;
inline constexpr float kTrue = -1.0f;

// F1 was pressed since the flag was last cleared (set by GoMainHandler;
// cleared by InputField, the MAIN MENU draw and the flight-dose run).
extern float GoMain;

// The F1 key-event handler: GoMain = TRUE, then back to the interrupted step.
void GoMainHandler();
// Routes the F1 key event to GoMainHandler and arms it (the MAIN MENU does
// this once a choice has been read; before that F1 has no handler).
void RouteAndArmGoMain();

// ---------------------------------------------------------------------------
// Field input.

// How a program's form of InputField differs from KOVAMAIN's.
struct FieldForm {
  // At entry, before the field is drawn: the flags the form clears and the
  // key events it arms (KOVAMAIN: GoMain = FALSE and F1 armed).
  std::function<void()> atEntry;
  // Keys waiting in the keyboard buffer at entry are dropped.
  bool discardWaitingKeys = true;
  // Tested before every key read: true ends the field at once, the result
  // holding the text typed so far.
  std::function<bool()> stopWaiting;
  // Tested once a key has come, before it is used: true ends the field the
  // same way.
  std::function<bool()> stopAfterKey;
  // Keys read from the key stream that end the field at once, keeping the
  // text typed so far and the cursor where it is (F1 and F10 where a
  // program reads them itself); `action` sets the program's flag.
  struct EndKey {
    std::string key;
    std::function<void()> action;
  };
  std::vector<EndKey> endKeys;
  // Enter on an empty field sounds the bell.
  bool beepOnEmptyEnter = true;
  // The visible cursor starts right after the prompt (false: at the column
  // given, the first character of the field when the prompt is empty).
  bool cursorAfterPrompt = true;
  // An accepted text leaves the hidden cursor at column 1 of the next row
  // (false: of the current row).
  bool acceptOnNextRow = false;
};

// KOVAMAIN's form.
const FieldForm& KovamainFieldForm();

// Reads a typed value at (row, column): the prompt is printed there and the
// field starts right after it; keys are made upper case; only `allowed`
// characters are taken, up to `maxLength`; Backspace deletes; Enter on an
// empty field beeps; a text beginning "-0", or whose numeric value is not
// within lo to hi (hi given first), is erased without a message and asked
// again. On return `result` holds the accepted text, or, when GoMain became
// TRUE (F1), the text typed so far: callers test GoMain first.
void InputField(int row, int column, std::string_view prompt, std::string_view allowed, float hi,
                float lo, int maxLength, std::string& result);
void InputField(const FieldForm& form, int row, int column, std::string_view prompt,
                std::string_view allowed, float hi, float lo, int maxLength, std::string& result);

// The field of the printer menus: Escape ends it with the single character
// 27 as result; F1 is neither armed nor tested; keys are not made upper
// case; after every key the text is shown when its value is within lo to hi
// and erased otherwise. The prompt is not shown.
void KeyField(int row, int column, std::string_view prompt, std::string_view allowed, float hi,
              float lo, int maxLength, std::string& result);

// ---------------------------------------------------------------------------
// Yes/no question.

struct YesNoForm {
  bool discardWaitingKeys = true;
  // Tested at every pass of the key loop: true returns an empty text.
  std::function<bool()> stop;
};
const YesNoForm& KovamainYesNoForm();

// Waits for Y or N (either case) and returns "Y" or "N"; an empty text when
// GoMain became TRUE. `mode` is made upper case in the caller's variable;
// any mode but "N" first prints "<Y/N>" on a line of its own. Nothing is
// echoed.
std::string AskYesNo(std::string& mode);
std::string AskYesNo(const YesNoForm& form, std::string& mode);

// ---------------------------------------------------------------------------
// Boxes and messages.

// A framed box in the colours in force: the inside is rows top to
// top + height - 1 and columns left to left + width + 1, cleared; the frame
// lies one row and one column outside. Style 1 single line, 2 double line,
// 3 plain characters; any other style fails with "Illegal function call".
void DrawBox(int top, int left, int height, int style, int width);

struct MessageBoxForm {
  bool clearScreenFirst = false;
  std::string emptyText = " Please Wait ";
};
const MessageBoxForm& KovamainMessageBoxForm();

// The message centred on row `row` (a real, rounded to the nearest whole
// number, ties to the even one) in a double frame in the colours in force,
// the message itself blinking bright white on black; the colours are 15 on 0
// afterwards. An empty message is first replaced by " Please Wait " in the
// caller's variable. The box is kept on the screen: its row is held within 2
// to 24 and the text shown within 76 characters.
void ShowMessageBox(std::string& message, float row);
void ShowMessageBox(std::string_view message, float row);
void ShowMessageBox(const MessageBoxForm& form, std::string& message, float row);

// ---------------------------------------------------------------------------
// Month entry.

// How a program's form of the month entry differs from KOVAMAIN's. Places
// are given relative to the (row, column) of the call.
struct MonthEntryForm {
  struct Place {
    int rowOffset = 0;
    int columnOffset = 0;
    int fixedColumn = 0;  // when not 0, the column itself
  };
  enum class Check {
    kForm,   // more than one "/", the first "/" not third, or under 7 characters
    kMonth,  // the number at the start above 12
    kYear,   // the number of the last 4 characters below 1958 (after the form
             // check they are 4 digits, so this is also their order as text)
  };
  struct Refusal {
    Check check;
    std::string message;
    Place place;
    int foreground = 10;
    bool endLine = false;     // the message's line is ended ...
    int emptyLinesAfter = 0;  // ... and this many empty lines follow
    double seconds = 2;
    // After the message and its blanking: return when the leave test holds
    // (F1 during the wait), else blank the line once more.
    bool leaveAfterWait = false;
    // The colours go back to 15 on 0 once the message is shown (false: the
    // message's colours stay in force for the blanking and the next pass).
    bool coloursBack = true;
  };

  // The banner in white on red.
  std::string banner;
  bool bannerClearsScreen = true;  // whole screen cleared, banner at row 1, column 1
  bool bannerEveryPass = true;     // drawn again with every new question
  // The examples: printed from `examplesAt`, each text ending its line.
  Place examplesAt;
  std::vector<std::string> examples;
  // When not 0, every example line starts at this column (0: the lines after
  // the first start at column 1, where the previous line's end left them).
  int examplesColumn = 0;
  // Blanked just before the question is shown, when the width is not 0.
  Place questionBlankAt;
  int questionBlankWidth = 0;
  std::string question;
  Place questionAt;
  float hi = 1985;  // the field's range; lo is 0
  const FieldForm* field = nullptr;  // nullptr: KOVAMAIN's field form
  // Tested right after the field: true returns at once.
  std::function<bool()> leave;
  // The date receives the typed text before the checks (so also after F1).
  bool dateTakesTypedText = false;
  // The checks in their order; the first that fails shows its message.
  std::vector<Refusal> refusals;
  // Where the messages are blanked (60 blanks) after their wait.
  Place blankAt;
};
const MonthEntryForm& KovamainMonthEntryForm();

// Asks for a month MM/YYYY with the question at (row, column) on a screen of
// its own with examples, checks its form, month and year and explains each
// refusal with a timed message before asking again. Month 00 is the whole
// year; years before 1958 are refused. `date` gets the accepted text and is
// left unchanged when the user leaves with F1 (GoMain TRUE); `row` is set to
// the cursor row after the question.
void EnterMonthYear(std::string& date, int& row, int column);
void EnterMonthYear(const MonthEntryForm& form, std::string& date, int& row, int column);

// ---------------------------------------------------------------------------
// Help viewer.

inline constexpr std::string_view kHelpFile = "KOVAMAIN.HLP";

// Shows the help file page by page: Page Down and Page Up move, F1 (read
// from the key stream, its key event disarmed meanwhile) returns, and so
// does any extended key while GoMain is TRUE. Line 1 ends in the page count
// P; page k starts at the k-th line ending in "of" and P written as a number
// and runs to the next line holding only "2" (or to the file's end line,
// the line holding only "3", which must be there: "Input past end of file"
// otherwise). Page Down goes neither past P nor to a page without a start
// line. On return the F1 key event is armed and the text window is rows 2
// to 24; callers redraw their screens.
void ShowHelpPages();

}  // namespace mainprog
