/*
 * Leads the user through one flight after another, from the month to the append to the BIG file.
 * RunTripedit sets up the keys, lets the user choose the file and hands the Session to
 * EnterFlightProfile, whose steps fill session.flight in turn. F1 acts through the GoMain flag:
 * the steps check it after their questions and report back, and EnterFlightProfile then returns so
 * that WayOut can run. StartTripedit has to come first, since it routes the keys and fills the
 * ordinal words of the prompts.
 */
#include "flight-entry/flight-entry.h"

#include "flight-entry/airport-entry.h"
#include "flight-entry/altitude-entry.h"
#include "flight-entry/entry-fields.h"
#include "flight-entry/flight-review.h"
#include "main-program/airport-browser.h"
#include "main-program/potentials.h"
#include "main-program/util-k.h"
#include "platform/console.h"
#include "platform/keyevents.h"
#include "platform/process.h"

namespace flightentry {
namespace {

using platform::EventKey;

void ArmF1() { platform::ArmKeyEvent(EventKey::kF1); }

// kOn goes to the next step, kNextFlight goes back to the date, and kLeave ends
// EnterFlightProfile.
enum class Outcome { kOn, kLeave, kNextFlight };

// Point 6: a month that a potential file holds; false when the user leaves.
bool EnterDate(EnteredFlight& flight) {
  for (;;) {
    platform::Cls();
    int row = 4;
    EnterMonthYear(flight.date, row, 15);
    // F1 can leave a half-typed text such as "03/1" in the date, so GoMain is checked before the
    // look-up.
    if (GoMainSet()) return false;
    float potential = 0, status = 0;
    mainprog::PotentialLookup(flight.date, potential, status);
    if (potential != mainprog::kNoPotential) return true;
    ShowPotentialMissing(flight.date);
    if (GoMainSet()) return false;
  }
}

// Point 7: an identification not used yet in the BIG file.
bool EnterIdentification(Session& session) {
  using namespace platform;
  for (;;) {
    std::string& id = session.flight.identification;
    AskField(6, 15, "Flight identification ?  ", kIdentificationCharacters, 999999, 0, 20, id);
    if (GoMainSet()) return false;
    ArmF1();
    // Readers drop the blanks around it: a blank identification would
    // leave them the date line instead. Erased, as an entry out of range.
    if (FlightIdList::Key(id).empty()) continue;
    if (!session.ids.Holds(id)) return true;
    EndLine();
    EndLine();
    Locate(CursorRow(), 15);
    Print("This flight identification is already used in database " + session.bigFile);
    EndLine();
    PrintLineAt(15, "To enter a different flight identification, press any key.");
    WaitKeyOrGoMain();
    if (GoMainSet()) return false;
    ClearRows(7, 15);
  }
}

// Point 8: "N" enters date and identification again.
Outcome ConfirmDateAndIdentification(const EnteredFlight& flight) {
  using namespace platform;
  ClearRows(2, 25);
  Locate(10, 35);
  Print("Date of flight:  " + flight.date);
  EndLine();
  PrintLineAt(35, "Flight identification:  " + flight.identification);
  for (int i = 0; i < 4; ++i) EndLine();
  PrintLineAt(35, "IS THIS INFORMATION CORRECT ?  <Y/N> ");
  // After F1 the answer is not "N", so it falls through to the GoMain check at the end.
  if (AskYesNo("n") == "N") {
    ViewPrintAll();
    return Outcome::kNextFlight;
  }
  return GoMainSet() ? Outcome::kLeave : Outcome::kOn;
}

// Point 9: both airports, then the distance check.
Outcome EnterAirports(EnteredFlight& flight) {
  ClearRows(2, 25);
  // A flag left TRUE would end the next input field at once with an empty text.
  F5Flag = mainprog::kFalse;
  platform::Color(15, 0);
  EnterAirportCode(kAirportRow, kOriginTitle, flight.origin);
  if (GoMainSet()) return Outcome::kLeave;
  EnterAirportCode(kAirportRow, kDestinationTitle, flight.destination);
  if (GoMainSet()) return Outcome::kLeave;
  if (AirportsTooClose(flight.origin, flight.destination)) {
    // This screen waits for F1 yet returns with GoMain FALSE, so the press starts the flight again
    // at the date instead of leaving.
    ShowIdenticalAirports();
    return Outcome::kNextFlight;
  }
  return Outcome::kOn;
}

// Points 10 and 11: altitudes, review, append, more flights.
Outcome EnterProfileAndAppend(Session& session) {
  for (;;) {
    EnterAltitudeSection(session.flight);
    if (GoMainSet()) return Outcome::kLeave;
    const std::string answer = ReviewFlight(session.flight);
    // This has to come before the answer is used: after F1 the answer is empty, not "N", and the
    // unconfirmed flight would be appended.
    if (GoMainSet()) return Outcome::kLeave;
    // Just the altitude section is asked again; date, identification and airports stand.
    if (answer == "N") continue;
    AppendFlight(session.bigFile, session.flight, session.ids);
    if (!MoreFlights()) return Outcome::kLeave;
    // MoreFlights disarmed F1 before its question, so it is armed again for the next flight.
    ArmF1();
    return Outcome::kNextFlight;
  }
}

}  // namespace

void F5Handler() {
  F5Flag = mainprog::kTrue;
  mainprog::BrowseAirports(mainprog::kBrowserPrompts);
  platform::Color(15, 0);
  platform::Cls();
}

void StartTripedit() {
  FillOrdinalWords();
  mainprog::GoMain = mainprog::kFalse;
  F5Flag = mainprog::kFalse;
  platform::RouteKeyEvent(EventKey::kF1, mainprog::GoMainHandler);
  // F5 is routed here but left disarmed, unlike F1 below.
  platform::RouteKeyEvent(EventKey::kF5, F5Handler);
  ArmF1();
}

void EnterFlightProfile(Session& session) {
  for (;;) {
    // Point 5: a flight starts.
    mainprog::GoMain = mainprog::kFalse;
    platform::ViewPrintAll();
    platform::Cls();
    platform::Locate(1, 1);
    ShowBanner(false);
    if (GoMainSet()) return;
    if (!EnterDate(session.flight)) return;
    if (!EnterIdentification(session)) return;
    Outcome outcome = ConfirmDateAndIdentification(session.flight);
    if (outcome == Outcome::kLeave) return;
    if (outcome == Outcome::kNextFlight) continue;
    outcome = EnterAirports(session.flight);
    if (outcome == Outcome::kLeave) return;
    if (outcome == Outcome::kNextFlight) continue;
    // The step gives back either kLeave or kNextFlight, and kNextFlight simply runs into the next
    // round.
    if (EnterProfileAndAppend(session) == Outcome::kLeave) return;
  }
}

void ShowPotentialMissing(std::string_view date) {
  using namespace platform;
  ViewPrintAll();
  Cls();
  Locate(1, 1);
  ShowBanner(false);
  Locate(8, 10);
  Print("A heliocentric potential for " + std::string(date) + " is not in the database.");
  EndLine();
  EndLine();
  Color(15, 1);
  PrintLineAt(20, " To choose another date press any key ");
  EndLine();
  Color(15, 0);
  for (std::string_view line : std::initializer_list<std::string_view>{
           "To enter a heliocentric potential into the database, go to the ",
        "MAIN MENU and select item <5>, then select item <1> on the ", "DATABASE MENU.", "",
        "For heliocentric potentials of recent dates, see our Web site.",
        mainprog::kPotentialWebAddress[0], mainprog::kPotentialWebAddress[1]}) {
    PrintLineAt(10, line);
  }
  EndLine();
  WaitKeyOrGoMain();
}

void WayOut() {
  platform::ViewPrintAll();
  platform::Cls();
  platform::Color(15, 0);
  platform::HandOver("kovamain");
}

void RunTripedit() {
  StartTripedit();
  Session session;
  BigFileMenu(session.bigFile, session.choice);
  // WayOut does not return, so neither F1 at the menu nor kTooMany goes on to load
  // identifications.
  if (GoMainSet() || session.choice == BigFileChoice::kTooMany) WayOut();
  // A new file has no identifications to read, so its list starts empty.
  if (session.choice == BigFileChoice::kExisting) LoadFlightIds(session.bigFile, session.ids);
  EnterFlightProfile(session);
  WayOut();
}

}  // namespace flightentry
