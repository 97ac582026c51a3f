/*
 * Shows a finished flight with its total air time, writes it to the BIG file once confirmed, and
 * asks for more. The typed texts are turned into numbers just for the total; screen and record use
 * them unchanged. Slots beyond N may hold texts of an earlier flight, so the loops stop at N.
 */
#include "flight-entry/flight-review.h"

#include <cmath>

#include "flight-entry/entry-fields.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/keyevents.h"
#include "platform/numbers.h"

namespace flightentry {
namespace {

using LD = long double;

// The number as text without blanks.
std::string Bare(long long value) { return std::to_string(value); }

}  // namespace

// Each sum is rounded back to single precision before the next is added: 300 + 100 en route, then
// 25 and 20 give 445.
float TotalAirTime(const EnteredFlight& flight) {
  float total = 0;
  const int n = flight.N();
  for (int i = 0; i < n; ++i) {
    total = platform::StoreSingle(LD(total) + platform::ValueOf(flight.minutes[static_cast<std::size_t>(i)]));
  }
  total = platform::StoreSingle(LD(total) + platform::ValueOf(flight.descentMinutes));
  total = platform::StoreSingle(LD(total) + platform::ValueOf(flight.climbMinutes));
  return total;
}

// For 445 the hours are floor(7.41...) = 7 and the minutes 445 % 60 = 25. PrintNumber puts a blank
// on both sides of the number, which is why "minutes" has none before it.
std::string AirTimeText(float total) {
  const auto hours = static_cast<long long>(std::floor(LD(platform::StoreSingle(LD(total) / 60))));
  const long long minutes = platform::RoundEven(total) % 60;
  return Bare(hours) + " hours " + platform::PrintNumber(static_cast<float>(minutes)) + "minutes";
}

std::string ReviewFlight(const EnteredFlight& flight) {
  using namespace platform;
  Cls();
  Locate(1, 1);
  ShowBanner(false);
  Locate(3, 1);
  const int n = flight.N();
  PrintLineAt(10, std::string(n == 1 ? "Takeoff to en route altitude:  "
                                     : "Takeoff to first en route altitude:  ") +
                      flight.climbMinutes + " minutes");
  EndLine();
  for (int i = 1; i <= n; ++i) {
    const auto slot = static_cast<std::size_t>(i - 1);
    // Nine altitudes fill rows 5 to 13; from the tenth on they continue at row 1 of a cleared
    // screen.
    if (i == 10) {
      EndLine();
      Locate(CursorRow(), 10);
      Print("EXAMINE THE DATA FOR ERRORS:  TO CONTINUE, PRESS <C>");
      EndLine();
      if (!WaitForUpperKey("C")) return {};
      Cls();
    }
    PrintLineAt(10, (n == 1 ? std::string("En route altitude:  ")
                            : OrdinalWords[slot] + " en route altitude:  ") +
                        flight.altitudes[slot] + " feet  " + flight.minutes[slot] + " minutes");
  }
  EndLine();
  PrintLineAt(10, "Descent to destination airport:  " + flight.descentMinutes + " minutes");
  EndLine();
  PrintLineAt(10, "Total air time:  " + AirTimeText(TotalAirTime(flight)));
  EndLine();
  Locate(CursorRow(), 40);
  Print("IS THIS INFORMATION CORRECT ?  <Y/N>");
  return AskYesNo("N");
}

// Copies N legs, so texts left in higher slots stay out of the file.
mainprog::FlightRecordText FlightRecordOf(const EnteredFlight& flight) {
  mainprog::FlightRecordText record;
  record.identification = flight.identification;
  record.date = flight.date;
  record.origin = flight.origin.code;
  record.destination = flight.destination.code;
  record.n = flight.nText;
  record.climbMinutes = flight.climbMinutes;
  const int n = flight.N();
  for (int i = 0; i < n; ++i) {
    const auto slot = static_cast<std::size_t>(i);
    record.legs.push_back({flight.altitudes[slot], flight.minutes[slot]});
  }
  record.descentMinutes = flight.descentMinutes;
  return record;
}

void AppendFlight(std::string_view bigFile, const EnteredFlight& flight, FlightIdList& ids) {
  platform::ViewPrintAll();
  platform::Cls();
  platform::AppendText(bigFile,
                       mainprog::FormatFlightRecord(FlightRecordOf(flight), mainprog::FlightFileForm::kBig));
  // Without this the same identification would be accepted again for the next flight of this run.
  ids.Add(flight.identification);
}

bool MoreFlights() {
  // F1 is dead during this question; the caller arms it again when the answer is not "N".
  platform::DisarmKeyEvent(platform::EventKey::kF1);
  platform::Locate(10, 16);
  platform::Print("More flights to enter ?  <Y/N> ");
  platform::EndLine();
  return AskYesNo("n") != "N";
}

}  // namespace flightentry
