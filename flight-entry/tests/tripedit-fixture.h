// A working directory for TRIPEDIT's screen tests: potentials, an alias
// file, airports with the positions and elevations the tests need, their
// indexes; scripted keys, a fake clock and a fake process runner; and the
// keys of a whole flight.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "flight-entry/entry-state.h"
#include "flight-entry/flight-entry.h"
#include "main-program/airport-records.h"
#include "main-program/util-k.h"
#include "testsupport/airport-files.h"
#include "testsupport/fake-process-runner.h"
#include "testsupport/screen-script.h"
#include "testsupport/temp-work-dir.h"

namespace tripeditfixture {

inline const std::string kBanner = " To return to MAIN MENU, press <F1> ";

// The shipped potentials: 05/2030 is in neither list.
inline constexpr std::string_view kShippedPotentials =
    "01/1958,  1400\r\n12/1958,  1500\r\n00/1990,  750\r\n03/1990,  800\r\n01/2009,  291\r\n"
    "07/2014,  897\r\n";

inline constexpr std::string_view kCodes = "JFK,KJFK\r\nLHR,EGLL\r\nSYD,YSSY\r\n";

struct FixtureAirport {
  const char* code;
  const char* city;
  const char* name;
  const char* latitude;
  const char* longitude;
  const char* elevation;
};

// VORN. KJF2 stands where KJFK stands; E099 and E100 are 9.9 and 10.0
// nautical miles north of E000.
inline const std::vector<FixtureAirport> kVorn = {
    {"KJFK", "NEW YORK", "JOHN F KENNEDY INTL", "40382350", "073464000", "000130"},
    {"KJF2", "NEW YORK", "SAME PLACE FIELD", "40382350", "073464000", "000130"},
    {"EGLL", "LONDON", "HEATHROW", "51283900", "000274100", "000830"},
    {"YSSY", "SYDNEY", "KINGSFORD SMITH", "3356460{", "15110380{", "000210"},
    {"SEQU", "QUITO", "EQUATOR FIELD", "00000000", "078300000", "095000"},
    {"GMER", "GREENWICH", "MERIDIAN FIELD", "51283900", "000000000", "000100"},
    {"WEST", "WESTON", "WEST FIELD", "40000000", "073300000", "00-110"},
    {"HIGH", "HIGHTOWN", "HIGH FIELD", "39000000", "105000000", "012000"},
    {"E000", "EDGETOWN", "EDGE SOUTH", "50000000", "01000000{", "000100"},
    {"E099", "EDGETOWN", "EDGE NINE", "50095360", "01000000{", "000100"},
    {"E100", "EDGETOWN", "EDGE TEN", "50100000", "01000000{", "000100"},
};

// FILE-1.V4, the user's own: searched first.
inline const std::vector<FixtureAirport> kUserAirports = {
    {"XUSR", "MY TOWN", "MY OWN STRIP", "45300000", "09300000{", "001000"},
};

inline mainprog::AirportRecord RecordOf(const FixtureAirport& a) {
  return mainprog::AirportRecord::Parse(
      testsupport::Airport(a.code, a.city, a.name, a.latitude, a.longitude, a.elevation).Encode());
}

inline void WriteAirports() {
  std::vector<mainprog::AirportRecord> vorn, user;
  for (const auto& a : kVorn) vorn.push_back(RecordOf(a));
  for (const auto& a : kUserAirports) user.push_back(RecordOf(a));
  testsupport::WriteAirportFile("VORN", vorn);
  testsupport::WriteAirportFile("FILE-1.V4", user);
  testsupport::WriteFileBytes("VURK", "");
  // The indexes of the browser, by the records' places in their files.
  std::vector<mainprog::AirportRecord> sorted = vorn;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& x, const auto& y) { return x.code < y.code; });
  std::vector<testsupport::IndexEntry> city, port;
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    city.push_back({sorted[i].city, '2', static_cast<std::int16_t>(i + 1)});
    port.push_back({sorted[i].name, '2', static_cast<std::int16_t>(i + 1)});
  }
  testsupport::WriteIndexFile("CITY.NDX", city);
  testsupport::WriteIndexFile("PORT.NDX", port);
}

inline void WriteWorkingDirectory() {
  testsupport::WriteFileBytes("mv-dates.l99", kShippedPotentials);
  testsupport::WriteFileBytes("CODES", kCodes);
  WriteAirports();
}

// The keys of one flight from the date to the review's answer.
struct FlightKeys {
  std::string date = "03/1990";
  std::string identification = "AB 1";
  std::string origin = "KJFK";
  std::string destination = "EGLL";
  std::string n = "2";
  std::string climb = "20";
  std::vector<std::pair<std::string, std::string>> legs = {{"35000", "300"}, {"37000", "100"}};
  std::string descent = "25";
};

inline void TypeField(testsupport::ScriptedKeys& keys, const std::string& text) {
  keys.Type(text).Press(testsupport::kEnter);
}

// Date, identification, "Y"; both airports with "Y".
inline void TypeFlightStart(testsupport::ScriptedKeys& keys, const FlightKeys& f) {
  TypeField(keys, f.date);
  TypeField(keys, f.identification);
  keys.Type("y");
  TypeField(keys, f.origin);
  keys.Type("y");
  TypeField(keys, f.destination);
  keys.Type("y");
}

// N, climb, the altitudes with their minutes, descent.
inline void TypeAltitudes(testsupport::ScriptedKeys& keys, const FlightKeys& f) {
  TypeField(keys, f.n);
  TypeField(keys, f.climb);
  for (const auto& [feet, minutes] : f.legs) {
    TypeField(keys, feet);
    TypeField(keys, minutes);
  }
  TypeField(keys, f.descent);
}

// A whole flight, the review answered "Y" (with the pause key "C" when it
// has ten altitudes or more).
inline void TypeFlight(testsupport::ScriptedKeys& keys, const FlightKeys& f) {
  TypeFlightStart(keys, f);
  TypeAltitudes(keys, f);
  if (f.legs.size() >= 10) keys.Type("c");
  keys.Type("y");
}

inline std::string BigRecord(const std::string& id, const std::string& date = "03/1990",
                             const std::string& origin = "KJFK",
                             const std::string& destination = "EGLL") {
  return id + "\r\n" + date + "\r\n" + origin + "\r\n" + destination +
         "\r\n2\r\n20\r\n35000,  300\r\n37000,  100\r\n25\r\n___________\r\n";
}

// Scripted keys, a fake clock and runner in a fresh directory holding the
// fixture files, TRIPEDIT started (handlers routed, F1 armed).
class TripeditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteWorkingDirectory();
    flightentry::StartTripedit();
  }
  void TearDown() override {
    mainprog::GoMain = mainprog::kFalse;
    flightentry::F5Flag = mainprog::kFalse;
  }

  // Runs `body` to its hand-over; the program handed over to, or
  // "(waiting)" when it still waited for a key when the script ran out.
  std::string RunToHandOver(const std::function<void()>& body) {
    try {
      body();
    } catch (const testsupport::HandedOver& h) {
      return h.program;
    } catch (const testsupport::ScriptExhausted&) {
      return "(waiting)";
    }
    return "(returned)";
  }
  std::string RunProgram() {
    return RunToHandOver([] { flightentry::RunTripedit(); });
  }

  testsupport::TempWorkDir dir_;
  testsupport::ScriptedKeys keys_;
  testsupport::FakeClock clock_;
  testsupport::FakeProcessRunner runner_;
};

}  // namespace tripeditfixture
