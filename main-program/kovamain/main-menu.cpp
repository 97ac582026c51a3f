#include "main-program/kovamain/main-menu.h"

#include <array>
#include <string>

#include "main-program/airport-browser.h"
#include "main-program/altitude-depth.h"
#include "main-program/kovamain/database-menu.h"
#include "main-program/kovamain/flight-doses.h"
#include "main-program/nuport3.h"
#include "main-program/required-files.h"
#include "main-program/util-k.h"
#include "platform/console.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/keyevents.h"
#include "platform/numbers.h"
#include "platform/process.h"

namespace kovamain {

std::string FlightFileName;
std::int16_t OutputChoice = 0;
float UseProfileDates = mainprog::kFalse;
std::string DateMode;
std::string CommonDate;
float CurrentPotential = kStartingPotential;
std::string PrinterPort;
std::string MainMenuBanner(kMainMenuBanner);

void ResetSharedState() {
  mainprog::GoMain = mainprog::kFalse;
  FlightFileName.clear();
  OutputChoice = 0;
  UseProfileDates = mainprog::kFalse;
  DateMode.clear();
  CommonDate.clear();
  CurrentPotential = kStartingPotential;
  PrinterPort.clear();
  MainMenuBanner = kMainMenuBanner;
}

namespace {

constexpr std::array<std::string_view, 28> kKovamainRequiredFiles = {
    "HUBEDIT.EXE",  "SPOTRATE.EXE", "TRIPEDIT.EXE", "SUMDOSE.EXE",  "ARCLEN.EXE",
    "VURK",         "VORN",         "FILE-1.V4",    "CODES",        "NEWCUTOF.095",
    "GLANCE.EXE",   "NEWCUTOF.090", "NEWCUTOF",     "NEWCUTOF.065", "EFF-D-41.L99",
    "KOVAMAIN.HLP", "FT-GM.DAT",    "EFF-DOSE.090", "EFF-DOSE.08A", "EFF-DOSE.065",
    "EFF-DOSE.095", "CITY.NDX",     "PORT.NDX",     "MV-DATES.L99", "PRINTER",
    "PRINT1.BAT",   "PRINT2.BAT",   "PRINT3.BAT",
};

// The box of the MAIN MENU.
constexpr int kTop = 5, kLeft = 19, kHeight = 17, kStyle = 2, kWidth = 43;

void DrawMainMenu() {
  using namespace platform;
  DisarmKeyEvent(EventKey::kF1);
  mainprog::GoMain = mainprog::kFalse;
  ViewPrintAll();
  Color(15, 0);
  Cls();
  Locate(1, 1);
  Print("KOVAMAIN");
  Locate(1, 24);
  Print(" Valtrane");
  Locate(2, 1);
  Print("June 22, 2011");
  Locate(2, 25);
  Print(" Kelvane");
  Color(15, 1);
  mainprog::DrawBox(kTop, kLeft, kHeight, kStyle, kWidth);
  Locate(kTop - 1, 36);
  Print(" MAIN MENU ");
  struct Item {
    int row;
    std::string_view text;
  };
  static constexpr Item kItems[] = {
      {6, "<1>  HELP file (Read me)"},
      {8, "<2>  Galactic radiation received on flights"},
      {10, "<3>  ICAO airport codes "},
      {12, "<4>  Radiation level at user-specified"},
      {13, "     altitude and geographic coordinates"},
      {15, "<5>  Update heliocentric potential"},
      {16, "     database and/or airport database "},
      {18, "<6>  Printer access"},
      {20, "<7>  Exit program"},
  };
  for (const Item& item : kItems) {
    Locate(item.row, 20);
    Print(item.text);
  }
  Color(15, 0);
  DiscardKeys();
}

std::string MainMenuPrompt() {
  using namespace platform;
  Locate(kTop + 19, 20);
  SetCursorVisible(true);
  Print("Type 1, 2, 3, 4, 5, 6, or 7 and press <ENTER> ");
  std::string choice;
  mainprog::InputField(kTop + 19, CursorColumn(), "", "1234567", 7, 0, 1, choice);
  return choice;
}

// The potential of default.mv: the number at the start of its first item.
// A file without an item (empty, or only blanks and line ends) keeps the
// potential the program starts with.
float ReadDefaultPotential() {
  platform::TextInput in = platform::TextInput::Open("DEFAULT.MV");
  try {
    return platform::StoreSingle(platform::ValueOf(in.ReadItemText()));
  } catch (const platform::BasicError& e) {
    if (e.number() != platform::kInputPastEndOfFile) throw;
    return CurrentPotential;
  }
}

void HelpItem() {
  using namespace platform;
  Cls();
  if (!FileExists(mainprog::kHelpFile)) {
    Locate(5, 20);
    Print("HELP file missing");
    EndLine();
    EndLine();
    Locate(CursorRow(), 20);
    Print(" To return to the MAIN MENU, press any key ");
    WaitKey();
    return;
  }
  Color(15, 0);
  Cls();
  mainprog::ShowHelpPages();
}

[[noreturn]] void SpotrateItem() {
  using namespace platform;
  Color(15, 0);
  Cls();
  mainprog::ShowMessageBox(" PLEASE WAIT ", 12);
  HandOver("SPOTRATE");
}

void PrinterItem() {
  PrinterPort = mainprog::ReadPrinterSetting(mainprog::kPrinterFile);
  mainprog::SetPrinterPort(PrinterPort);
  mainprog::SetPrintCommand(PrinterPort);
}

}  // namespace

std::span<const std::string_view> KovamainRequiredFiles() { return kKovamainRequiredFiles; }

int StartUp(std::span<const std::string_view> requiredFiles) {
  using namespace platform;
  ViewPrintAll();
  Cls();
  mainprog::ShowMessageBox(" Please wait ", 10);
  ResetSharedState();
  mainprog::CheckRequiredFiles(requiredFiles);
  if (FileExists(kDefaultPotentialFile)) CurrentPotential = ReadDefaultPotential();
  mainprog::LoadTables();
  return MainMenu();
}

void MainMenuEntry() {
  // The menu is a loop, never a call of itself, so the stack never runs low
  // and the program never needs to start itself afresh here.
  const int status = platform::ChildRun("reindex");
  // A reindex that cannot start or fails leaves the old indexes, and the
  // menu goes on; one ended by a signal (Ctrl-C, the terminal closed) ends
  // the program as the signal would have.
  if (const int signal = platform::ChildSignal(status); signal != 0) {
    throw platform::ProgramEnd{128 + signal};
  }
}

int MainMenu() {
  using namespace platform;
  MenuReturn next = MenuReturn::kEntry;
  for (;;) {
    if (next == MenuReturn::kEntry) MainMenuEntry();
    DrawMainMenu();
    const std::string choice = MainMenuPrompt();
    // From the first choice on, F1 leads back towards the MAIN MENU.
    mainprog::RouteAndArmGoMain();
    next = MenuReturn::kEntry;
    if (choice == "1") {
      HelpItem();
    } else if (choice == "2") {
      FlightDosesItem();
    } else if (choice == "3") {
      Cls();
      mainprog::BrowseAirports();
    } else if (choice == "4") {
      SpotrateItem();
    } else if (choice == "5") {
      Color(15, 0);
      Cls();
      DatabaseMenu();
      Cls();
      next = MenuReturn::kDraw;
    } else if (choice == "6") {
      PrinterItem();
    } else if (choice == "7") {
      ViewPrintAll();
      Color(15, 0);
      Cls();
      return 0;
    }
  }
}

}  // namespace kovamain
