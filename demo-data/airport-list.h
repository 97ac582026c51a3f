// The demo airport database from a list of real airports: the reference
// files VORN and VURK (91-byte records sorted by code) and the alias file
// CODES (IATA code to database code).
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "main-program/airport-records.h"

namespace demo {

class BadAirportList : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One airport of the list, as the converter of the open data set writes it.
struct ListedAirport {
  std::string ident;     // the data set's identifier (ICAO code where there is one)
  std::string gpsCode;   // its GPS code, used when the identifier does not fit
  std::string iata;      // IATA code or empty
  std::string name;
  std::string city;
  double latitude = 0;   // degrees north
  double longitude = 0;  // degrees east
  long elevationFeet = 0;
  bool scheduled = false;  // scheduled airline service
};

// The list file: UTF-8 text already made ASCII by the converter, one
// airport per line with nine tab-separated fields (ident, gps code, iata,
// name, city, latitude, longitude, elevation in feet, "yes"/"no" for
// scheduled service); lines starting with "#" and empty lines are skipped.
// Throws BadAirportList naming the line for a malformed one.
std::vector<ListedAirport> ParseAirportList(std::string_view text);

// The database code of an airport: the identifier when it is 2 to 6
// letters and digits, else the GPS code under the same rule, else empty
// (the airport is left out).
std::string DatabaseCode(const ListedAirport& airport);

// One airport as a 91-byte record: name and city cut to 30 characters,
// latitude and longitude to the nearest tenth of a second of arc in the
// editor's CoordField form, elevation in tenths of feet.
mainprog::AirportRecord ToAirportRecord(const ListedAirport& airport, const std::string& code);

struct AirportDatabase {
  std::vector<mainprog::AirportRecord> vorn;  // scheduled service with an ICAO code, by code
  std::vector<mainprog::AirportRecord> vurk;  // the others, by code
  std::vector<std::pair<std::string, std::string>> aliases;  // (IATA, database code), by IATA
  int leftOut = 0;  // airports without a usable code, or with a code already taken
};

// Splits the list into the two reference files and the alias list. A code
// is used once (the first airport in list order keeps it); an IATA code
// becomes an alias when it differs from the airport's own code, is no
// database code itself and has not been given to an earlier airport.
// Throws BadAirportList when a file would exceed 32767 records (the
// indexes number records in 16 bits).
AirportDatabase BuildAirportDatabase(const std::vector<ListedAirport>& airports);

// The bytes of a data file and of CODES ("ALIAS,CODE" lines, CR LF).
std::string AirportFileBytes(const std::vector<mainprog::AirportRecord>& records);
std::string CodeAliasText(const std::vector<std::pair<std::string, std::string>>& aliases);

// The database code an airport code of a flight profile reaches: itself
// when it is in a file, its alias target when that is; empty otherwise.
std::string ResolveCode(const AirportDatabase& database, std::string_view code);

}  // namespace demo
