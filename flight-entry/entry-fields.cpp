/*
 * Fits the shared field, month and yes/no routines of the main program to these dialogues and adds
 * small helpers for printing and waiting. The two forms carry the settings: InputField and
 * EnterMonthYear pass them to the shared routines, and AskField prints a question and then runs
 * the field behind it. GoMain and F5Flag reach the routines through the callbacks in the forms,
 * which read the flags anew at each call.
 */
#include "flight-entry/entry-fields.h"

#include "flight-entry/entry-state.h"
#include "main-program/basic-text.h"
#include "platform/console.h"
#include "platform/keyboard.h"

namespace flightentry {

// Whatever differs from kFalse counts as set, not just kTrue.
bool GoMainSet() { return mainprog::GoMain != mainprog::kFalse; }

const mainprog::FieldForm& TripeditFieldForm() {
  // Built at the first call and kept for the rest of the run, so the address that the month form
  // stores stays valid.
  static const mainprog::FieldForm form = [] {
    mainprog::FieldForm f;
    // F5 ends the field only through this test, which sees the flag however long ago it was set; a
    // caller that uses F5 must therefore clear F5Flag before the next field. The test after a key
    // looks at GoMain alone.
    f.stopWaiting = [] { return GoMainSet() || F5Flag != mainprog::kFalse; };
    f.stopAfterKey = [] { return GoMainSet(); };
    f.cursorAfterPrompt = false;
    return f;
  }();
  return form;
}

void InputField(int row, int column, std::string_view allowed, float hi, float lo, int maxLength,
                std::string& result) {
  // The upper limit goes before the lower one. Both are float, so swapping them would compile
  // without complaint.
  mainprog::InputField(TripeditFieldForm(), row, column, "", allowed, hi, lo, maxLength, result);
}

void AskField(int row, int column, std::string_view question, std::string_view allowed, float hi,
              float lo, int maxLength, std::string& result) {
  platform::Locate(row, column);
  platform::Print(question);
  // The cursor stands right behind the printed question, and that is where the field starts;
  // questions therefore end with their own spacing.
  InputField(platform::CursorRow(), platform::CursorColumn(), allowed, hi, lo, maxLength, result);
}

const mainprog::MonthEntryForm& TripeditMonthEntryForm() {
  using Check = mainprog::MonthEntryForm::Check;
  static const mainprog::MonthEntryForm form = [] {
    mainprog::MonthEntryForm f;
    f.banner = std::string(kBanner);
    f.bannerClearsScreen = false;
    f.bannerEveryPass = false;
    f.examplesAt = {1, -8, 0};
    f.examples = {
        "",
        "         Examples:",
        "",
        "         If 03/1990 is entered, average radiation levels for the",
        "         month March 1990 will be used.",
        "",
        "         If 00/1990 is entered, average radiation levels for the",
        "         year 1990 will be used.",
    };
    f.question = "Date of flight (MM/YYYY) ?  ";
    f.questionAt = {0, 0, 15};
    f.hi = 99999;
    f.field = &TripeditFieldForm();
    f.leave = [] { return GoMainSet(); };
    f.dateTakesTypedText = true;
    f.refusals = {
        {Check::kForm, "     Use format", {1, -5, 0}, 10, false, 0, 2, false},
        {Check::kYear, "     Program cannot process dates prior to 1958", {1, -5, 0}, 10, false, 0, 3,
         false},
        {Check::kMonth, "     No such month                                              ", {1, -5, 0},
         10, false, 0, 2, false},
    };
    f.blankAt = {1, 0, 2};
    return f;
  }();
  return form;
}

void EnterMonthYear(std::string& date, int& row, int column) {
  mainprog::EnterMonthYear(TripeditMonthEntryForm(), date, row, column);
}

std::string AskYesNo(std::string_view mode) {
  std::string m(mode);
  // The shared routine works on a local copy, so nothing it does to the mode reaches the caller.
  return mainprog::AskYesNo(m);
}

void ShowBanner(bool endLine) {
  platform::Color(15, 4);
  platform::Print(kBanner);
  if (endLine) platform::EndLine();
  platform::Color(15, 0);
}

void PrintLineAt(int column, std::string_view text) {
  platform::Locate(platform::CursorRow(), column);
  platform::Print(text);
  platform::EndLine();
}

void ClearRows(int top, int bottom) {
  platform::ViewPrint(top, bottom);
  platform::Cls();
  platform::ViewPrintAll();
}

void WaitKeyOrGoMain() {
  // GoMain is looked at before each read, so a wait entered with it already TRUE returns without
  // taking a key.
  while (!GoMainSet()) {
    if (!platform::InKey().empty()) return;
  }
}

bool WaitForUpperKey(std::string_view key) {
  for (;;) {
    if (GoMainSet()) return false;
    // InKey gives an empty text while no key is down, which matches no real key and keeps the loop
    // going. `key` must be given in upper case: "C" accepts c and C, but "c" would never match.
    if (mainprog::UpperCase(platform::InKey()) == key) return true;
  }
}

}  // namespace flightentry
