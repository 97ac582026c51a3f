// glance: the dose rate at one place, typed as SPOTRATE's location entry
// takes it, shown on the screen only. SPOTRATE runs it as a child from the
// DATAIN MENU. It reads FT-GM.DAT, the potential lists and the dose
// tables, and creates, writes or deletes no file.
#include "location-rate/location-calc.h"
#include "location-rate/location-entry.h"
#include "location-rate/spotrate-input.h"
#include "platform/console.h"
#include "platform/errors.h"
#include "platform/keyboard.h"

namespace {

using namespace locationrate;

void ShowResult(const PlaceResult& result) {
  using namespace platform;
  Cls();
  Color(15, 12);
  Locate(1, 1);
  Print(" To return to DATAIN MENU, press <F1> ");
  Color(15, 0);
  int row = 10;
  auto line = [&](const std::string& text) {
    Locate(row++, 1);
    Print(text);
  };
  for (const std::string& text : result.lines) line(text);
  if (result.noEpoch) line(kNoEpochLine);
  Locate(14, 20);
  Print("Another location <Y/N> ? ");
}

int RunGlance() {
  platform::Cls();
  F1Flag.clear();
  RouteAndArmF1();
  LoadTables();
  for (;;) {
    LocationRecord place;
    if (EnterPlace(place) != PlaceOutcome::kEntered) break;
    ShowResult(ComputePlace(place));
    if (AskYesNo(YesNoOrF1Form()) != "Y") break;
  }
  // What was typed here is not for the caller's next field.
  platform::DiscardKeys();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return platform::RunMain(argc, argv, [] {
    platform::RequireTerminal("glance");
    return RunGlance();
  });
}
