#include "main-program/kovamain/flight-doses.h"

#include <iostream>
#include <optional>
#include <string>

#include "main-program/kovamain/dose-run.h"
#include "main-program/kovamain/entrdat.h"
#include "main-program/kovamain/main-menu.h"
#include "main-program/nuport3.h"
#include "main-program/flight-run.h"
#include "main-program/util-k.h"
#include "platform/console.h"
#include "platform/directory-lock.h"
#include "platform/keyboard.h"
#include "platform/keyevents.h"

namespace kovamain {
namespace {

bool IsTrue(float flag) { return flag != mainprog::kFalse; }

// A set-up the run cannot go on with: the reason, a key, the MAIN MENU.
void ShowRefusal(const std::string& reason) {
  using namespace platform;
  ViewPrintAll();
  Color(15, 0);
  Cls();
  Locate(10, 3);
  Print(reason);
  Locate(12, 20);
  Print(" To return to the MAIN MENU, press any key ");
  DiscardKeys();
  WaitKey();
}

}  // namespace

void FlightDosesItem() {
  // Back to the MAIN MENU without a run: F5, armed while SHORT is written,
  // belongs to a run only.
  struct F5Released {
    ~F5Released() { platform::DisarmKeyEvent(platform::EventKey::kF5); }
  } f5Released;

  FlightProfilesMenu(FlightFileName);
  if (IsTrue(mainprog::GoMain)) return;
  CommonDate.clear();
  DateMenu(UseProfileDates, DateMode, CommonDate, CurrentPotential);
  if (IsTrue(mainprog::GoMain)) return;
  mainprog::OutputMenu(OutputChoice);
  if (IsTrue(mainprog::GoMain)) return;
  // Nothing is appended or printed for a printer the run cannot use.
  if (const std::optional<std::string> refusal = PrinterRefusal(OutputChoice)) {
    ShowRefusal(*refusal);
    return;
  }

  // Two runs in one directory would take each other's distances and doses:
  // the directory is this run's until the run hands over or ends.
  platform::DataDirectoryLock lock;
  switch (mainprog::TakeDataDirectory(lock)) {
    case platform::DataDirectoryLock::Result::kHeld:
      break;
    case platform::DataDirectoryLock::Result::kRefused:
      ShowRefusal(std::string(mainprog::kDataDirectoryBusy));
      return;
    case platform::DataDirectoryLock::Result::kUnsupported:
      std::cerr << "kovamain: " << mainprog::NoLockWarning(lock) << std::endl;
      break;
  }

  WriteRunHeader(OutputChoice, FlightFileName, PrinterPort);
  DoseRunChoices choices;
  choices.flightFileName = FlightFileName;
  choices.outputChoice = OutputChoice;
  choices.useProfileDates = UseProfileDates;
  choices.dateMode = DateMode;
  choices.commonDate = CommonDate;
  choices.currentPotential = CurrentPotential;
  choices.printerPort = PrinterPort;
  FlightDoseRun(choices);
}

}  // namespace kovamain
