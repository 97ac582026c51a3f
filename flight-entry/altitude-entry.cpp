/*
 * Asks for the altitude profile of a flight and keeps the answers as text. EnterAltitudeSection
 * takes the number of altitudes, the climb minutes, the altitudes with their minutes and the
 * descent minutes, in that order, and starts over when an end of the profile lies below its
 * airport. Both elevations must be known before it runs. GoMain is tested between the questions,
 * so that an abandoned field is not followed by another question.
 */
#include "flight-entry/altitude-entry.h"

#include "flight-entry/entry-fields.h"
#include "platform/console.h"
#include "platform/numbers.h"

namespace flightentry {
namespace {

// The full window comes first because Cls clears only the window in force, which after
// EnterAltitudes is rows 3 to 23.
void NewScreenWithBanner() {
  platform::ViewPrintAll();
  platform::Cls();
  platform::Locate(1, 1);
  ShowBanner(true);
}

void AskAltitude(int row, std::string_view question, std::string& text) {
  AskField(row, 15, question, kDigits, 60000, 1000, 5, text);
}

void AskMinutes(int row, std::string_view question, std::string& text) {
  AskField(row, 15, question, kDigits, 2000, 1, 4, text);
}

}  // namespace

std::string ClimbMinutes() {
  platform::ViewPrintAll();
  platform::Cls();
  platform::Locate(1, 1);
  ShowBanner(false);
  platform::EndLine();
  platform::Locate(2, 29);
  platform::Print("(Whole numbers only)");
  std::string text;
  AskField(6, 11, "Minutes from takeoff to first en route altitude (1-99) ?  ", kDigits, 99, 1, 2,
           text);
  return GoMainSet() ? std::string() : text;
}

// n must be at least 1 and at most kMostAltitudes; the slots from n on are not touched.
void EnterAltitudes(std::array<std::string, kMostAltitudes>& altitudes,
                    std::array<std::string, kMostAltitudes>& minutes, int n) {
  using namespace platform;
  Cls();
  Locate(1, 1);
  ShowBanner(false);
  // The line runs on past the right edge and wraps onto row 25.
  Locate(24, 37);
  Print("PERMITTED RANGE OF EN ROUTE ALTITUDES:  1000 TO 60000 FEET (Use whole numbers)");
  // Limiting the window to rows 3 to 23 keeps the banner and the range line in place while the
  // questions clear or scroll.
  ViewPrint(3, 23);
  EndLine();
  Locate(3, 1);
  if (n == 1) {
    AskAltitude(CursorRow(), "En route altitude (feet) ?  ", altitudes[0]);
    if (GoMainSet()) return;
    AskMinutes(4, "Minutes at this altitude (1-2000) ?  ", minutes[0]);
    return;
  }
  for (int i = 1; i <= n; ++i) {
    const auto slot = static_cast<std::size_t>(i - 1);
    // An altitude and its minutes take several rows, so the window is cleared before they could
    // run into its last row, 23.
    if (CursorRow() > 19) Cls();
    AskAltitude(CursorRow(), OrdinalWords[slot] + " en route altitude ?  ", altitudes[slot]);
    if (GoMainSet()) return;
    EndLine();
    // The first altitude has its climb asked separately; later ones include the way there. 10
    // minutes climbing and 50 level are entered as 60.
    if (i == 1) {
      AskMinutes(4, "Minutes at this altitude (1-2000) ?  ", minutes[slot]);
    } else {
      Locate(CursorRow(), 15);
      Print("Minutes climbing or descending from previous altitude");
      AskMinutes(CursorRow() + 1, "plus minutes at this altitude (1-2000) ?  ", minutes[slot]);
    }
    if (GoMainSet()) return;
    EndLine();
    EndLine();
  }
}

void ShowAltitudeBelowAirport() {
  NewScreenWithBanner();
  platform::Locate(5, 5);
  platform::Print("Origin or destination airports are higher than first");
  platform::EndLine();
  PrintLineAt(5, "or last enroute altitudes");
  platform::EndLine();
  platform::EndLine();
  platform::Locate(platform::CursorRow(), 5);
  platform::Print("TO CORRECT ALTITUDE DATA, PRESS <C>");
  WaitForUpperKey("C");
}

void EnterAltitudeSection(EnteredFlight& flight) {
  using platform::ValueOf;
  for (;;) {
    NewScreenWithBanner();
    AskField(6, 15, "Number of en route altitudes (maximum 25) ?  ", kDigits, 25, 1, 2, flight.nText);
    if (GoMainSet()) return;
    flight.climbMinutes = ClimbMinutes();
    if (GoMainSet()) return;
    platform::ViewPrintAll();
    // The field admits 1 to 25, so once GoMain is ruled out n - 1 is a valid slot: "3" makes slot
    // 2 the last.
    const int n = flight.N();
    EnterAltitudes(flight.altitudes, flight.minutes, n);
    if (GoMainSet()) return;
    const auto last = static_cast<std::size_t>(n - 1);
    // Both sides are in feet. Only the first altitude is compared with the origin and the last
    // with the destination, and equality passes: with an origin at 5431 feet, 5000 is refused and
    // 5431 accepted.
    if (flight.origin.elevation > ValueOf(flight.altitudes[0]) ||
        flight.destination.elevation > ValueOf(flight.altitudes[last])) {
      ShowAltitudeBelowAirport();
      if (GoMainSet()) return;
      continue;
    }
    platform::ViewPrintAll();
    platform::Cls();
    platform::Locate(1, 1);
    ShowBanner(true);
    AskField(5, 6, "Minutes descending from en route altitude to touchdown (1-99) ?  ", kDigits, 99,
             1, 2, flight.descentMinutes);
    // The return is the same after an answer and after F1, so the caller has to test GoMain before
    // using the texts.
    return;
  }
}

}  // namespace flightentry
