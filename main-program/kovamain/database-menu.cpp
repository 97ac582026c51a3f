#include "main-program/kovamain/database-menu.h"

#include <optional>
#include <string>
#include <vector>

#include "main-program/goback.h"
#include "main-program/potentials.h"
#include "main-program/util-k.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/keyevents.h"
#include "platform/numbers.h"
#include "platform/process.h"

namespace kovamain {
namespace {

bool GoMainIsTrue() { return mainprog::GoMain != mainprog::kFalse; }

// The month question of AddPotential: the month entry's core with the
// explanation of this dialogue, its range, its messages and their order.
const mainprog::MonthEntryForm& AddPotentialMonthForm() {
  using Check = mainprog::MonthEntryForm::Check;
  static const mainprog::MonthEntryForm form = [] {
    mainprog::MonthEntryForm f;
    f.banner = " To return to the MAIN MENU, press <F1> ";
    f.bannerClearsScreen = true;
    // A refusal starts again from the explanation, under the same banner.
    f.bannerEveryPass = false;
    f.examplesAt = {1, 0, 6};
    f.examplesColumn = 6;
    f.examples = {
        "",
        "Examples:                                                    ",
        "",
        "If you enter 03/2021, you will be asked to enter the heliocentric",
        "potential associated with the mean radiation level for the month of  ",
        "March in the year 2021.",
        "",
        "If you enter 00/2021, you will be asked to enter the heliocentric",
        "potential associated with the mean radiation level for the year 2021",
        "(This heliocentric potential will be different from the mean of the ",
        "12 monthly heliocentric potentials.)",
        "",
        "You may look up heliocentric potentials currently available to the",
        "program by entering the date.",
        "",
        "For heliocentric potentials of recent dates, see our Web site. ",
        std::string(mainprog::kPotentialWebAddress[0]),
        "       " + std::string(mainprog::kPotentialWebAddress[1]),
    };
    f.questionBlankAt = {0, 0, 10};
    f.questionBlankWidth = 50;
    f.question = "Date (MM/YYYY):  ";
    f.questionAt = {0, 0, 0};
    f.hi = 99999;
    f.leave = GoMainIsTrue;
    // The message's green stays in force: the explanation, the question and
    // what follows are drawn in it after a refusal.
    f.refusals = {
        {Check::kForm, "     Use format", {1, 0, 20}, 10, false, 0, 2, false, false},
        {Check::kYear, "     No years before 1958 accepted                            ",
         {1, 0, 20}, 10, false, 0, 3, false, false},
        {Check::kMonth, "     No such month                                              ",
         {1, 0, 20}, 10, false, 0, 2, false, false},
    };
    f.blankAt = {1, 0, 2};
    return f;
  }();
  return form;
}

// Rows 6 to 25 cleared in the colours in force.
void ClearBelowQuestion() {
  platform::ViewPrint(6, 25);
  platform::Cls();
  platform::ViewPrintAll();
}

// The potential typed as a whole number of megavolts, or nothing after F1.
std::optional<std::string> EnterPotential() {
  using namespace platform;
  constexpr int kEntryRow = 7;
  for (;;) {
    ClearBelowQuestion();
    Locate(8, 18);
    Print("(Enter whole number, no decimal point)");
    Locate(10, 15);
    Print("For recent heliocentric potentials see our Web site.");
    Locate(11, 15);
    Print(mainprog::kPotentialWebAddress[0]);
    Locate(12, 15);
    Print(mainprog::kPotentialWebAddress[1]);
    Locate(kEntryRow, 15);
    Print("Heliocentric potential in megavolts <0-2000> ? ");
    const int fieldColumn = CursorColumn();
    std::string value;
    double number = 0;
    do {
      mainprog::InputField(kEntryRow, fieldColumn, "", ".1234567890", 2000, 0, 4, value);
      if (GoMainIsTrue()) return std::nullopt;
      number = ValueOf(value);
    } while (number != static_cast<double>(static_cast<long long>(number)));
    // A whole value typed with a point ("12.") is asked for once more.
    if (value.find('.') == std::string::npos) return value;
  }
}

}  // namespace

void AddPotential() {
  using namespace platform;
  constexpr int kQuestionRow = 5;
  Color(15, 0);
  std::string month;
  int row = kQuestionRow;
  mainprog::EnterMonthYear(AddPotentialMonthForm(), month, row, 15);
  if (GoMainIsTrue()) return;

  float potential = 0, status = 0;
  mainprog::PotentialLookup(month, potential, status);
  ClearBelowQuestion();
  const std::string known = "For " + month + " the database contains heliocentric potential " +
                            PrintNumber(potential) + " MV";
  if (status == mainprog::kPotentialInShippedList) {
    Locate(8, 5);
    Print(known);
    // The shipped list is not the user's to change: only F1 leaves.
    while (!GoMainIsTrue()) InKey();
    return;
  }
  if (status == mainprog::kPotentialInUserList) {
    Locate(8, 5);
    Print(known);
    EndLine();
    EndLine();
    Print("    Do you want to change the heliocentric potential <Y/N> ? ");
    std::string mode = "n";
    if (mainprog::AskYesNo(mode) != "Y") return;
  }
  const std::optional<std::string> value = EnterPotential();
  if (!value) return;
  // A changed potential is appended: the last line of a month counts.
  AppendText(mainprog::kUserPotentialFile, month + ",  " + *value + "\r\n");
}

void DatabaseMenu() {
  using namespace platform;
  constexpr int kBoxTop = 5, kBoxLeft = 23, kBoxHeight = 8, kBoxStyle = 2, kBoxWidth = 33;
  constexpr int kPromptRow = 15;
  for (;;) {
    ArmKeyEvent(EventKey::kF1);
    mainprog::GoMain = mainprog::kFalse;
    ViewPrintAll();
    Cls();
    Color(15, 9);
    mainprog::DrawBox(kBoxTop, kBoxLeft, kBoxHeight, kBoxStyle, kBoxWidth);
    Locate(4, 34);
    Print(" DATABASE MENU ");
    struct Item {
      int row;
      std::string_view text;
    };
    static constexpr Item kItems[] = {
        {6, " <1>  Add date and heliocentric"},
        {7, "      potential from Web site"},
        {9, " <2>  Add or change airport data"},
        {11, " <3>  Return to MAIN MENU"},
    };
    for (const Item& item : kItems) {
      Locate(item.row, 23);
      Print(item.text);
    }
    Color(15, 0);
    std::string choice;
    do {
      // F1 does not leave this menu: the question is asked again.
      Locate(kPromptRow, 23);
      SetCursorVisible(true);
      Print("Type 1, 2, or 3 and press <ENTER> ");
      mainprog::InputField(kPromptRow, CursorColumn(), "", "123", 4, 1, 1, choice);
    } while (GoMainIsTrue());
    if (choice == "1") {
      AddPotential();
      if (GoMainIsTrue()) return;
    } else if (choice == "2") {
      Cls();
      mainprog::ShowMessageBox(" Please Wait ", 12);
      mainprog::WriteGoback("KOVAMAIN");
      HandOver("HUBEDIT");
    } else if (choice == "3") {
      return;
    } else {
      Cls();
    }
  }
}

}  // namespace kovamain
