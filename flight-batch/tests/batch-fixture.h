// A working directory for the batch, built in the current directory from
// our own builders: six airports in FILE-1.V4, VORN and VURK, two aliases,
// the shipped and the user's potentials, FT-GM.DAT of the standard
// atmosphere and dose tables whose rate is the same everywhere, so that a
// flight's dose is its flying time times that rate.
//
// Every airport stands 6000 feet high, above the depths (900 g/cm2 and
// more) where the dose engine corrects its rates near the ground: the rate
// is kRate on every route point.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "demo-data/standard-atmosphere.h"
#include "main-program/airport-records.h"
#include "main-program/flight-file.h"
#include "testsupport/airport-files.h"
#include "testsupport/dose_tables.h"
#include "testsupport/temp-work-dir.h"

namespace batchfixture {

// Microrem per hour on every route point: a flight of T minutes gets
// T / 10 microsieverts.
inline constexpr float kRate = 600;

struct FixtureAirport {
  std::string_view file;
  std::string_view code;
  std::string_view city;
  int latitudeDegrees, latitudeMinutes;
  char northSouth;
  int longitudeDegrees, longitudeMinutes;
  char eastWest;
};

inline const std::vector<FixtureAirport>& Airports() {
  static const std::vector<FixtureAirport> airports = {
      {"VORN", "KAAA", "ALPHA CITY", 40, 0, 'N', 74, 0, 'W'},
      {"VURK", "EBBB", "BRAVO CITY", 51, 30, 'N', 0, 30, 'W'},
      {"VORN", "RCCC", "CHARLIE CITY", 43, 0, 'N', 141, 0, 'E'},
      {"VURK", "PDDD", "DELTA CITY", 21, 0, 'N', 158, 0, 'W'},
      // At the very place of KAAA, and three nautical miles north of it.
      {"FILE-1.V4", "KEEE", "ECHO CITY", 40, 0, 'N', 74, 0, 'W'},
      {"FILE-1.V4", "KFFF", "FOXTROT CITY", 40, 3, 'N', 74, 0, 'W'},
      // South of the equator and east, for a flight on the cutoff path.
      {"VORN", "YGGG", "GOLF CITY", 33, 57, 'S', 151, 11, 'E'},
      // 190 nautical miles from KAAA, for short flights.
      {"FILE-1.V4", "KHHH", "HOTEL CITY", 42, 22, 'N', 71, 0, 'W'},
  };
  return airports;
}

inline void WriteAirports() {
  for (std::string_view file : {"FILE-1.V4", "VORN", "VURK"}) {
    std::vector<mainprog::AirportRecord> records;
    for (const FixtureAirport& a : Airports()) {
      if (a.file != file) continue;
      records.push_back(testsupport::Airport(
          a.code, a.city, std::string(a.city) + " AIRPORT",
          mainprog::EncodeCoordField(mainprog::CoordAxis::kLatitude, a.latitudeDegrees,
                                     a.latitudeMinutes, 0, 0, a.northSouth),
          mainprog::EncodeCoordField(mainprog::CoordAxis::kLongitude, a.longitudeDegrees,
                                     a.longitudeMinutes, 0, 0, a.eastWest),
          mainprog::EncodeElevationField(6000)));
    }
    testsupport::WriteAirportFile(file, records);
  }
}

// The whole working directory. `tables` false leaves the dose tables out
// (for tests whose children are stand-ins).
inline void WriteDataDirectory(bool tables = true) {
  WriteAirports();
  testsupport::WriteFileBytes("CODES", "AAA,KAAA\r\nBBB,EBBB\r\n");
  testsupport::WriteFileBytes("MV-DATES.L99",
                              "01/1999, 764\r\n"
                              "07/1999, 700\r\n"
                              "00/1999, 650\r\n"
                              "03/2000, 1000\r\n"
                              "06/1990, 1383\r\n");
  // The user's own value wins over the shipped one.
  testsupport::WriteFileBytes("mordates.2k", "03/2000,  1100\r\n");
  testsupport::WriteFileBytes("FT-GM.DAT", demo::AltitudeDepthTableText());
  if (tables) testsupport::WriteTables(testsupport::ConstantDoseTables(5, 0, kRate, kRate));
}

// One flight in the form the flight entry program appends to a BIG file.
inline constexpr auto Flight = mainprog::MakeFlightProfile;

inline std::string BigText(const std::vector<mainprog::FlightProfile>& flights) {
  std::string text;
  for (const auto& f : flights)
    text += mainprog::FormatFlightProfile(f, mainprog::FlightFileForm::kBig);
  return text;
}

}  // namespace batchfixture
