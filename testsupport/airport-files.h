// Builders of airport database fixtures: 91-byte airport records, whole
// airport data files sorted by code, and 12-byte index records.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "main-program/airport-records.h"

namespace testsupport {

// An airport with plausible defaults: 40 38 23.5 N, 73 46 40.0 W, 13 feet.
// The coordinate and elevation fields are exact texts; build them with
// mainprog::EncodeCoordField and mainprog::EncodeElevationField.
mainprog::AirportRecord Airport(std::string_view code, std::string_view city = "TEST CITY",
                                std::string_view name = "TEST AIRPORT");
mainprog::AirportRecord Airport(std::string_view code, std::string_view city,
                                std::string_view name, std::string_view latitude,
                                std::string_view longitude, std::string_view elevation);

// The bytes of an airport data file: the records sorted by code (trailing
// blanks ignored, byte order, the order of equal codes kept).
std::string AirportFileBytes(std::vector<mainprog::AirportRecord> airports);
// Writes them; `sorted` false keeps the given order (for broken files).
void WriteAirportFile(std::string_view name, std::vector<mainprog::AirportRecord> airports,
                      bool sorted = true);

// One index record; the key is cut or blank padded to 9 as given.
std::string IndexRecordBytes(std::string_view key, char fileDigit, std::int16_t recordNumber);

// An index entry for an airport: key from a name, as reindex forms it.
struct IndexEntry {
  std::string name;  // city or airport name; made into the key by IndexKey
  char fileDigit = '1';
  std::int16_t recordNumber = 1;
};
// The bytes of an index file, sorted by key (the order of equal keys kept).
std::string IndexFileBytes(std::vector<IndexEntry> entries);
void WriteIndexFile(std::string_view name, std::vector<IndexEntry> entries);

}  // namespace testsupport
