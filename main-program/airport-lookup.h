// Airport look-up by code: the alias file codes, then the airport data
// files FILE-1.V4, VORN and VURK, each sorted by code.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <optional>
#include <utility>

#include "platform/files.h"

namespace mainprog {

// What LookupAirport leaves for the flight-dose run and BuildRoute.
struct AirportLookupResult {
  bool notFound = false;  // the code is in none of the three data files
  // The code as read (upper case, trailing blanks removed); the database
  // code when an alias matched; after a hit through an alias,
  // alias + "/" + database code.
  std::string codeText;
  float latitude = 0;   // degrees, north positive
  float longitude = 0;  // degrees, west positive, east negative
  float elevation = 0;  // thousands of feet
  std::string city;     // the record's 30-character city field, as stored
};

// An airport data file opened read-only (reference data is never created).
class AirportDataFile {
 public:
  static AirportDataFile Open(std::string_view name);
  // Its length in records as a real, not made whole: the bisection starts
  // from it.
  double RecordsAsReal() const { return records_as_real_; }
  std::string Get(long recordNumber) { return file_.Get(recordNumber); }
  platform::RecordFile& Records() { return file_; }

 private:
  AirportDataFile(platform::RecordFile file, double recordsAsReal)
      : file_(std::move(file)), records_as_real_(recordsAsReal) {}
  platform::RecordFile file_;
  double records_as_real_;
};

// What the bisection by code of the two look-ups differs in.
struct CodeBisection {
  // The upper end of the search: the record count, as the caller has it
  // (the flight look-up keeps the fraction of a partial last record).
  double records = 0;
  // Compare the code with all 6 characters of the stored code field,
  // blanks included, instead of the field without its trailing blanks.
  bool storedFieldAsIs = false;
};

// Bisection by code over an airport data file sorted by code; texts compare
// by character code, a prefix being the smaller. Every probed record is left
// in `probedRecord`. Returns the number of the matching record, or 0.
long FindAirportCode(platform::RecordFile& file, std::string_view code, const CodeBisection& how,
                     std::string& probedRecord);

// The flight look-up's bisection over an open airport data file. Returns
// trueValue and sets recordNumber when found; otherwise falseValue with
// recordNumber 0. An empty code is never found.
std::int16_t FindAirportCode(AirportDataFile& file, long& recordNumber, std::string_view code,
                             std::int16_t trueValue, std::int16_t falseValue);

// The alias file of CodeAlias lines.
inline constexpr std::string_view kCodeAliasFile = "codes";

// The database code an alias stands for: the first line of the alias file
// codes whose alias equals the code. Each line is read as its own two items,
// so a line of one item is passed over without shifting the lines after it.
// A missing codes file ends the program with "File not found".
std::optional<std::string> FindCodeAlias(std::string_view code);

// The look-up of one code (steps after the code has been read): alias,
// the three data files in order, the decoded record.
AirportLookupResult LookupAirportCode(std::string_view code);

// Reads the next code line of the flight file and looks it up. Returns
// false, with `result` untouched, when the flight file holds no further
// line: the file is exhausted and the run ends.
bool LookupAirport(platform::TextInput& flightFile, AirportLookupResult& result);

// One CoordField decoded to degrees: north/west positive. `field` is the
// 8-character latitude or the 9-character longitude field.
float DecodeCoordField(std::string_view field);
// The unit an elevation is decoded to.
enum class ElevationUnit {
  kThousandsOfFeet,  // the route procedures' unit
  kFeet,             // what the screens show
};
// The elevation field (tenths of feet, "00-300" for -30 feet) in thousands
// of feet, or in feet.
float DecodeElevation(std::string_view field,
                      ElevationUnit unit = ElevationUnit::kThousandsOfFeet);

// The parts of a CoordField as the screens read them: degrees (2 digits for
// latitude, 3 for longitude), minutes 2, then the seconds field of 4, whose
// first three digits are seconds and tenths and whose last character is the
// hemisphere mark.
struct CoordParts {
  double degrees = 0;
  double minutes = 0;
  double tenthsOfSeconds = 0;  // the three digits as one number
  bool southOrEast = false;    // the mark is any character above "9"
  double seconds() const { return tenthsOfSeconds / 10.0; }
};
// A field cut short gives 0 for the parts it lacks.
CoordParts DecodeCoordParts(std::string_view field, std::size_t degreesWidth);

}  // namespace mainprog
