#include "location-rate/location-entry.h"

#include <cmath>

#include "location-rate/spotrate-input.h"
#include "location-rate/spotrate.h"
#include "main-program/potentials.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/numbers.h"

namespace locationrate {

using platform::StoreSingle;

void BadNumberText(std::string_view text, bool& bad) {
  const std::size_t point = text.find('.');
  if (text.empty() || text == "." ||
      (point != std::string_view::npos && text.find('.', point + 1) != std::string_view::npos)) {
    bad = true;
  }
}

namespace {

constexpr std::string_view kDigits = ".1234567890";

// F1 or F10 ended a field: the place is left or started again.
struct Cancelled {};
struct StartAgain {};

void AskField(int row, int column, std::string_view prompt, std::string_view allowed, float hi,
              float lo, int maxLength, std::string& result) {
  InputField(row, column, prompt, allowed, hi, lo, maxLength, result);
  if (F1Pressed()) throw Cancelled{};
  if (F10Flag == "F10") throw StartAgain{};
}

// A field right behind its text at (row, column).
void AskBehind(int row, int column, std::string_view text, std::string_view allowed, float hi,
               float lo, int maxLength, std::string& result) {
  platform::Locate(row, column);
  platform::Print(text);
  AskField(row, platform::CursorColumn(), "", allowed, hi, lo, maxLength, result);
}

// Degrees or minutes, asked until they read as a number.
float AskNumber(int row, std::string_view text, float hi, int maxLength) {
  for (;;) {
    std::string answer;
    AskBehind(row, 25, text, kDigits, hi, 0, maxLength, answer);
    bool bad = false;
    BadNumberText(answer, bad);
    if (!bad) return StoreSingle(platform::ValueOf(answer));
  }
}

// Whole degrees below the top of their range take minutes.
float AskDegreesAndMinutes(int row, std::string_view degreesText, float top, int maxLength) {
  const float degrees = AskNumber(row, degreesText, top, maxLength);
  if (degrees == top || degrees != std::floor(degrees)) return degrees;
  const float minutes = AskNumber(row + 1, "Minutes <0-59> ?  ", 59, 5);
  return StoreSingle(static_cast<long double>(degrees) + static_cast<long double>(minutes) / 60);
}

void DrawPlaceScreen() {
  using namespace platform;
  F10Flag.clear();
  ViewPrintAll();
  Cls();
  Color(15, 12);
  Locate(1, 45);
  Print(" To change entries, press <F10> ");
  Locate(1, 1);
  Print(" To return to DATAIN MENU, press <F1> ");
  Color(15, 0);
}

void AskPlaceFields(LocationRecord& place) {
  AskField(8, 20, "Geographic latitude, North or South <N/S> ?  ", "NnSs", 10, 0, 1, place.northSouth);
  place.latitude = AskDegreesAndMinutes(9, "Degrees <0-90> ?  ", 90, 7);
  AskBehind(12, 20, "Geographic longitude, East or West <E/W> ?  ", "EeWw", 10, 0, 1, place.eastWest);
  place.longitude = AskDegreesAndMinutes(13, "Degrees <0-180> ?  ", 180, 8);
  AskBehind(16, 20, "Will altitude be in gm/sq cm or feet <G/F> ?  ", "GgFf", 10, 0, 1,
            place.altitudeUnit);
  const bool feet = place.altitudeUnit == "F";
  platform::Locate(19, feet ? 24 : 26);
  platform::Print("(Enter whole number)");
  for (;;) {
    std::string answer;
    AskBehind(18, 20, std::string("Altitude ") + (feet ? "in feet <0-60000> ?  " : "in gm/sq cm <1033-73> ?  "),
              kDigits, feet ? 60000 : 1033, feet ? 0 : 73, feet ? 5 : 4, answer);
    if (answer.find('.') == std::string::npos) {
      place.altitude = StoreSingle(platform::ValueOf(answer));
      return;
    }
    platform::Locate(18, 20);
    platform::Print(std::string(30, ' '));
  }
}

}  // namespace

bool ShowNoPotentialScreen(std::string_view month) {
  using namespace platform;
  ViewPrintAll();
  Cls();
  Color(15, 4);
  Locate(1, 1);
  Print(" To return to the MAIN MENU, press <F1> ");
  Color(15, 0);
  Locate(8, 10);
  Print("There is no heliocentric potential for " + std::string(month) + " in the database.");
  Locate(10, 1);
  Print(std::string(22, ' '));
  Color(15, 1);
  Print(" To choose another date press any key ");
  Color(15, 0);
  const std::pair<int, std::string_view> lines[] = {
      {12, "To enter a heliocentric potential into the database, go to the "},
      {13, "MAIN MENU and select item <5>, then select item <1> on the "},
      {14, "DATABASE MENU."},
      {16, "For heliocentric potentials of recent dates, see our Web site."},
      {17, mainprog::kPotentialWebAddress[0]},
      {18, mainprog::kPotentialWebAddress[1]},
  };
  for (const auto& [row, text] : lines) {
    Locate(row, 10);
    Print(text);
  }
  for (;;) {
    if (F1Pressed()) return true;
    if (!InKey().empty()) return false;
  }
}

PlaceOutcome EnterPlace(LocationRecord& place) {
  for (;;) {
    place = LocationRecord{};
    DrawPlaceScreen();
    try {
      AskPlaceFields(place);
    } catch (const Cancelled&) {
      return PlaceOutcome::kCancelled;
    } catch (const StartAgain&) {
      continue;
    }
    float potential = mainprog::kNoPotential;
    for (;;) {
      EnterMonthYear(place.date);
      if (F1Pressed()) break;
      float status = 0;
      mainprog::PotentialLookup(place.date, potential, status);
      if (potential != mainprog::kNoPotential) break;
      if (ShowNoPotentialScreen(place.date)) return PlaceOutcome::kLeave;
    }
    if (F1Pressed()) {
      F1Flag.clear();
      continue;
    }
    // F10 ended the month field and the month passed its checks.
    if (F10Flag == "F10") continue;
    place.potentialLabel = "MV";
    place.potential = potential;
    return PlaceOutcome::kEntered;
  }
}

EntryOutcome EnterLocations() {
  for (;;) {
    LocationRecord place;
    switch (EnterPlace(place)) {
      case PlaceOutcome::kCancelled:
        return EntryOutcome::kCancelled;
      case PlaceOutcome::kLeave:
        ReturnToMain();
      case PlaceOutcome::kEntered:
        break;
    }
    platform::AppendText(kDatain, FormatLocationRecord(place) + "\r\n");
    platform::Cls();
    platform::Locate(10, 20);
    platform::Print("Do you want to enter more locations <Y/N> ? ");
    const std::string answer = AskYesNo(YesNoOnlyForm());
    if (F1Pressed()) return EntryOutcome::kCancelled;
    if (answer == "N") return EntryOutcome::kFinished;
  }
}

}  // namespace locationrate
