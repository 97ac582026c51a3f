#include "location-rate/spotrate-input.h"

#include "platform/keyboard.h"
#include "platform/keyevents.h"

namespace locationrate {

std::string F1Flag;
std::string F10Flag;

bool F1Pressed() { return F1Flag == "F1"; }

void RouteAndArmF1() {
  platform::RouteKeyEvent(platform::EventKey::kF1, [] { F1Flag = "F1"; });
  platform::ArmKeyEvent(platform::EventKey::kF1);
}

const mainprog::FieldForm& SpotrateFieldForm() {
  static const mainprog::FieldForm form = [] {
    mainprog::FieldForm f;
    f.atEntry = [] {
      F1Flag.clear();
      F10Flag.clear();
    };
    f.discardWaitingKeys = false;
    f.stopWaiting = [] { return F1Pressed() || F10Flag == "F10"; };
    f.stopAfterKey = [] { return F1Pressed(); };
    f.endKeys = {{platform::ExtendedKey(platform::kScanF10), [] { F10Flag = "F10"; }}};
    f.beepOnEmptyEnter = false;
    f.cursorAfterPrompt = true;
    f.acceptOnNextRow = true;
    return f;
  }();
  return form;
}

void InputField(int row, int column, std::string_view prompt, std::string_view allowed, float hi,
                float lo, int maxLength, std::string& result) {
  mainprog::InputField(SpotrateFieldForm(), row, column, prompt, allowed, hi, lo, maxLength, result);
}

const mainprog::MonthEntryForm& SpotrateMonthEntryForm() {
  using Check = mainprog::MonthEntryForm::Check;
  static const mainprog::MonthEntryForm form = [] {
    mainprog::MonthEntryForm f;
    f.banner = " To return to previous screen and reenter data, press <F1> ";
    f.bannerClearsScreen = true;
    // A refusal asks again from the examples on, under the same banner.
    f.bannerEveryPass = false;
    f.examplesAt = {2, 0, 1};
    f.examples = {
        "         Examples: ",
        "",
        "         If 03/1990 is entered, the mean radiation level for the",
        "         month of March in the year 1990 at the user-entered",
        "         location will be calculated. ",
        "",
        "         If 00/1990 is entered, the mean radiation level for",
        "         the year 1990 at the user-entered location will be",
        "         calculated.",
    };
    f.question = "Date (MM/YYYY):  ";
    f.questionAt = {0, 0, 0};
    f.hi = 1985;
    f.field = &SpotrateFieldForm();
    f.leave = [] { return F1Pressed(); };
    const mainprog::MonthEntryForm::Place message{1, 0, 5};
    // The question starts again at its examples with the message's colours
    // still in force: nothing sets white on black again after a refusal.
    f.refusals = {
        {Check::kForm, "     Use format", message, 10, false, 0, 2, false, false},
        {Check::kYear, "     Program cannot process dates prior to 1958", message, 10, false, 0, 2,
         false, false},
        {Check::kMonth, "     No such month                                              ", message, 10,
         false, 0, 2, false, false},
    };
    f.blankAt = {1, 0, 2};
    return f;
  }();
  return form;
}

void EnterMonthYear(std::string& date) {
  int row = 5;
  mainprog::EnterMonthYear(SpotrateMonthEntryForm(), date, row, 10);
}

const mainprog::YesNoForm& YesNoOrF1Form() {
  static const mainprog::YesNoForm form{false, [] { return F1Pressed(); }};
  return form;
}

const mainprog::YesNoForm& YesNoOnlyForm() {
  static const mainprog::YesNoForm form{false, nullptr};
  return form;
}

std::string AskYesNo(const mainprog::YesNoForm& form) {
  std::string mode = "N";  // no prompt line of its own
  return mainprog::AskYesNo(form, mode);
}

}  // namespace locationrate
