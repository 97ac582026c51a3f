#include "location-rate/spotrate.h"

#include <algorithm>

#include "location-rate/location-calc.h"
#include "location-rate/location-entry.h"
#include "location-rate/location-files.h"
#include "location-rate/spotrate-input.h"
#include "main-program/nuport3.h"
#include "main-program/util-k.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/numbers.h"
#include "platform/printer.h"
#include "platform/process.h"

namespace locationrate {

using mainprog::kFalse;
using mainprog::kTrue;

std::string DatainChoice;
float DatainHasData = kFalse;
float HardcopyWanted = kFalse;

namespace {

bool IsTrue(float flag) { return flag != kFalse; }

// " Please wait " in a double frame whose inside starts at `left`.
void PleaseWaitBox(int left) {
  mainprog::DrawBox(9, left, 1, 2, 13);
  platform::Locate(9, left + 1);
  platform::Color(15, 0);
  platform::Print(" Please wait ");
}

void PrintAt(int row, int column, std::string_view text) {
  platform::Locate(row, column);
  platform::Print(text);
}

}  // namespace

void DatainMenu() {
  using namespace platform;
  for (;;) {
    Cls();
    Color(15, 0);
    PrintAt(2, 13, "Except for item <4>, previously entered locations are");
    PrintAt(3, 13, "stored in file DATAIN.  Changes in DATAIN can be made ");
    PrintAt(4, 13, "with a text editor or as indicated below.");
    Color(15, 1);
    mainprog::DrawBox(7, 14, 15, 2, 53);
    const std::string title = " DATAIN MENU ";
    PrintAt(6, static_cast<int>(RoundEven(40.0L - static_cast<long double>(title.size()) / 2)), title);
    PrintAt(8, 15, "<1> Calculate radiation levels at locations ");
    PrintAt(9, 15, "    currently in file DATAIN.");
    DatainHasData = FileExists("datain");
    PrintAt(11, 15, "<2> Delete all locations in file DATAIN, enter new ");
    PrintAt(12, 15, "    locations, and calculate radiation levels. ");
    PrintAt(14, 15, "<3> Add new location(s) to file DATAIN and calculate");
    PrintAt(15, 15, "    radiation levels.");
    Color(14, 1);
    PrintAt(17, 15, "<4> Calculate the radiation level at one location,");
    PrintAt(18, 15, "    results to screen, nothing saved.");
    Color(15, 1);
    PrintAt(20, 15, "<5> Return to MAIN MENU.");
    Color(15, 0);
    PrintAt(24, 15, "Press 1, 2, 3, 4, or 5 and <ENTER> ");
    InputField(24, CursorColumn(), "", "12345", 5, 1, 1, DatainChoice);
    if (DatainChoice == "1") {
      DatainHasData = kTrue;
    } else if (DatainChoice == "2" || DatainChoice == "3") {
      DatainHasData = kFalse;
    } else if (DatainChoice == "4") {
      // glance gives nothing SPOTRATE reads: failed or not, the menu follows.
      ChildRun("glance");
      continue;
    } else if (DatainChoice == "5") {
      HandOver("KOVAMAIN");
    }
    return;
  }
}

void CheckDatainEmpty(float& hasData) {
  if (!IsTrue(hasData)) return;
  try {
    std::string bytes = platform::ReadWholeFile(kDatain);
    bytes.resize(std::min(bytes.size(), bytes.find('\x1A')));
    const auto characters = std::count_if(bytes.begin(), bytes.end(), [](char c) {
      return c != ' ' && c != '\t' && c != '\r' && c != '\n';
    });
    // Only a file with nothing to compute goes; a short or blank first
    // line may stand before places.
    if (characters < 2) {
      platform::DeleteFile(kDatain);
      hasData = kFalse;
    }
  } catch (const platform::BasicError&) {
    hasData = kFalse;  // an unreadable DATAIN counts as empty and is kept
  }
}

void ShowEmptyFileScreen() {
  using namespace platform;
  Cls();
  Color(15, 4);
  PrintAt(1, 1, " To return to previous menu, press <F1> ");
  Color(11, 0);
  PrintAt(12, 20, "DATAIN file is empty");
  // No key is read: keys typed here wait for the next field.
  while (!F1Pressed()) WaitSeconds(0.02);
}

void AskHardcopy() {
  using namespace platform;
  Cls();
  HardcopyWanted = kFalse;
  F1Flag.clear();  // only an F1 pressed from now on counts
  Color(15, 12);
  PrintAt(1, 1, " To return to MAIN MENU, press <F1> ");
  Color(11, 0);
  PrintAt(9, 27, " Results will be in file ");
  Color(14, 0);
  Print("DATAOUT ");
  Color(11, 0);
  PrintAt(10, 27, "   (Access with a text editor)");
  Color(15, 0);
  SetCursorVisible(true);
  PrintAt(13, 27, "Do you also want a hardcopy ?  <Y/N>   ");
  const std::string answer = AskYesNo(YesNoOrF1Form());
  if (answer.empty()) return;  // F1
  if (answer == "Y") {
    HardcopyWanted = kTrue;
    mainprog::ReadPrinterSetting(mainprog::kPrinterFile);
  }
  Cls();
  PleaseWaitBox(11);
}

void PrintDataout() {
  const std::string setting = mainprog::ReadPrinterSetting(mainprog::kPrinterFile);
  std::string why;
  if (const std::optional<int> port = platform::ParsePortName(setting)) {
    try {
      platform::RunPrintCommand({platform::PrintCommand::Kind::kType, std::string(kDataout), *port});
      return;
    } catch (const platform::BasicError& e) {
      why = !platform::FileExists(kDataout) ? "no DATAOUT file" : platform::StandardMessage(e.number());
    }
  } else {
    why = "PRINTER names no port LPT1: to LPT3:";
  }
  // The message stays on its row: 54 characters from column 27.
  PrintAt(12, 27, ("Nothing printed: " + why).substr(0, 54));
  platform::WaitSeconds(3);
}

void ReturnToMain() {
  // No file is held open between two steps, so none is left to close.
  platform::ViewPrintAll();
  platform::Cls();
  PleaseWaitBox(11);
  platform::HandOver("kovamain");
}

namespace {

[[noreturn]] void CalculationSteps() {
  AskHardcopy();
  platform::Cls();
  PleaseWaitBox(33);
  if (F1Pressed()) ReturnToMain();
  CalculateDatain();
  if (IsTrue(HardcopyWanted)) PrintDataout();
  ReturnToMain();
}

}  // namespace

int RunSpotrate() {
  platform::Cls();
  platform::EndLine();
  F1Flag.clear();
  RouteAndArmF1();
  LoadTables();  // the grids, with the rigidity count 41, and FT-GM.DAT
  platform::DiscardKeys();
  if (F1Pressed()) ReturnToMain();  // F1 while the tables loaded
  for (;;) {
    DatainMenu();
    if (IsTrue(DatainHasData)) CheckDatainEmpty(DatainHasData);
    if (DatainChoice == "2" || DatainChoice == "3") {
      if (DatainChoice == "2") {
        platform::RewriteFile(kDatain, "");  // emptied at once
      } else if (platform::FindExisting(kDatain).empty()) {
        platform::AppendText(kDatain, "");  // opening for appending creates it
      }
      if (EnterLocations() == EntryOutcome::kCancelled) continue;
      CalculationSteps();
    }
    // Item 1, and an empty choice (F1 or F10 with nothing typed).
    if (F1Pressed()) ReturnToMain();
    if (!IsTrue(DatainHasData)) {
      ShowEmptyFileScreen();
      continue;
    }
    CalculationSteps();
  }
}

}  // namespace locationrate
