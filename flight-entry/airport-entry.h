// The origin and destination airports of a flight: the code, its look-up
// through the alias file and the airport data files, the airport shown for
// confirmation, the menus for a code not found or an airport refused, and
// the check that the two airports are not the same or too close.
#pragma once

#include <string>
#include <string_view>

#include "flight-entry/entry-state.h"
#include "main-program/airport-records.h"

namespace flightentry {

inline constexpr int kAirportRow = 9;
inline constexpr std::string_view kOriginTitle = "ORIGIN AIRPORT";
inline constexpr std::string_view kDestinationTitle = "DESTINATION AIRPORT";

// Airports closer than this many nautical miles are refused.
inline constexpr float kShortestDistance = 10;

// What a look-up found.
struct FoundAirport {
  bool found = false;
  std::string code;       // the database code when an alias matched
  std::string codeShown;  // database code + "/" + alias when typed as an alias
  mainprog::AirportRecord record;  // when found
};

// Looks the code (without leading and trailing blanks) up: through CODES
// when it exists (an empty CODES holds no alias), then in FILE-1.V4, VORN
// and VURK, each only when it exists, the first that holds it ending the
// search. An empty code is in none.
FoundAirport LookupAirport(std::string_view code);

// The position of an airport as TRIPEDIT reads its record.
struct AirportPosition {
  float latitudeDegrees = 0;  // the degrees fields as stored
  float longitudeDegrees = 0;
  float latitude = 0;         // degrees, negative south
  float longitude = 0;        // degrees east, 0 to 360
  float latitudeMinutes = 0;  // minutes and seconds as minutes
  float longitudeMinutes = 0;
  std::string latitudeWord;   // "North", "South", or empty at exactly 0
  std::string longitudeWord;  // "East", "West", or empty at exactly 0
};
AirportPosition PositionOf(const mainprog::AirportRecord& record);

enum class AirportAnswer {
  kConfirmed,   // "Y": the airport is the one meant
  kAnotherCode, // item 1 of the N menu
  kLeave,       // item 3: GoMain is TRUE
};
// Shows the airport for confirmation below `row` and asks; item 2 of the N
// menu writes goback and hands over to HUBEDIT. Sets latitude and longitude
// in any case, the elevation (feet) when confirmed.
AirportAnswer ShowAirport(const FoundAirport& airport, std::string_view title, int row,
                          EnteredAirport& result);

// Asks the code of one airport until one is confirmed; returns with GoMain
// TRUE when the user leaves. F5 while the code field waits shows the
// airport list, then the code is asked anew.
void EnterAirportCode(int row, std::string_view title, EnteredAirport& result);

// Great-circle distance in nautical miles, in single precision on a sphere
// of radius 3440.0372 nautical miles; the cosine of the angle is held
// within -1 to 1, so one position twice gives 0.
float GreatCircleDistance(float latitude1, float latitude2, float longitude1, float longitude2);

// True when the two airports are one (same code) or less than 10 nautical
// miles apart.
bool AirportsTooClose(const EnteredAirport& origin, const EnteredAirport& destination);

// The identical-airports screen; returns once F1 was pressed.
void ShowIdenticalAirports();

}  // namespace flightentry
