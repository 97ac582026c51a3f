/*
 * Turns an airport code into a position, elevation and city. A code read from the flight file is
 * trimmed and upper-cased, translated through the alias file, then searched for in one data file
 * after another until a record matches, whose raw text is then decoded into numbers. The search
 * halves the range by record number, so it works only on files sorted by code. Nothing is kept
 * between look-ups: files are opened anew as each one needs them.
 */
#include "main-program/airport-lookup.h"

#include <optional>

#include "main-program/airport-records.h"
#include "main-program/basic-text.h"
#include "platform/console.h"
#include "platform/errors.h"
#include "platform/numbers.h"

namespace mainprog {

std::optional<std::string> FindCodeAlias(std::string_view code) {
  platform::TextInput codes = platform::TextInput::Open(kCodeAliasFile);
  while (!codes.AtEnd()) {
    platform::TextInput items = platform::TextInput::FromBytes(codes.ReadLine());
    // The try sits inside the loop so that a line with too few items costs only itself and reading
    // goes on. Other errors still leave the function.
    try {
      std::string alias = items.ReadItemText();
      std::string databaseCode = items.ReadItemText();
      if (alias == code) return databaseCode;
    } catch (const platform::BasicError& e) {
      if (e.number() != platform::kInputPastEndOfFile) throw;
    }
  }
  return std::nullopt;
}

AirportDataFile AirportDataFile::Open(std::string_view name) {
  platform::RecordFile file = platform::RecordFile::OpenReadOnly(name, kAirportRecordLength);
  // The division keeps its fraction: 200 bytes give about 2.198 records, not 2.
  const double records = static_cast<double>(platform::StoreSingle(
      static_cast<long double>(platform::FileLength(name)) / kAirportRecordLength));
  return AirportDataFile(std::move(file), records);
}

// The range lo to hi shrinks past each probe, so the loop ends even when the code is absent; an
// initial record count below 1 means no probe at all.
long FindAirportCode(platform::RecordFile& file, std::string_view code, const CodeBisection& how,
                     std::string& probedRecord) {
  double hi = how.records;
  long lo = 1;
  while (hi >= lo) {
    // The sum is rounded before it is halved, so a fractional count can change the probing order:
    // with lo 1, a count of 2.6 gives 3.6, then 4, then record 2, while a count of 2 gives 3 and
    // then record 1.
    const long mid = static_cast<long>(platform::RoundEven(hi + lo) / 2);
    probedRecord = file.Get(mid);
    const std::string_view record(probedRecord);
    // The size check keeps substr from throwing on a record that ends before the code field; such
    // a record compares as an empty key.
    std::string_view key = record.size() > kAirportCodeOffset
                               ? record.substr(kAirportCodeOffset, kAirportCodeWidth)
                               : std::string_view{};
    // With storedFieldAsIs the caller must pass a code padded to the field width, because "ABC"
    // and "ABC   " are not equal.
    if (!how.storedFieldAsIs) key = TrimTrailingBlanks(key);
    const int order = code.compare(key);
    if (order == 0) return mid;
    if (order > 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return 0;
}

std::int16_t FindAirportCode(AirportDataFile& file, long& recordNumber, std::string_view code,
                             std::int16_t trueValue, std::int16_t falseValue) {
  recordNumber = 0;
  // An empty code would match the empty key left by a file without records.
  if (code.empty()) return falseValue;
  std::string probed;
  // Stored keys are compared without trailing blanks here, so the code must arrive trimmed too.
  recordNumber = FindAirportCode(file.Records(), code, {file.RecordsAsReal(), false}, probed);
  return recordNumber > 0 ? trueValue : falseValue;
}

float DecodeCoordField(std::string_view field) {
  // degrees (2 or 3), minutes 2, seconds 2, tenths 1, hemisphere 1
  if (field.size() < 7) return 0;
  // Everything before the last six characters is degrees, so one routine serves both axes: 8
  // characters leave 2 for latitude, 9 leave 3 for longitude.
  const std::size_t degreesWidth = field.size() - 6;
  const double degrees = platform::ValueOf(field.substr(0, degreesWidth));
  const double minutes = platform::ValueOf(field.substr(degreesWidth, 2));
  const double seconds = platform::ValueOf(field.substr(degreesWidth + 2, 2));
  double value = degrees + minutes / 60.0 + seconds / 3600.0;
  const auto hemisphere = static_cast<unsigned char>(field[degreesWidth + 5]);
  if (hemisphere > '9') {
    // "J" to "R" stand for the digits 1 to 9 of the hundredths of a second;
    // "{", "|" and "}" for 0, which adds nothing.
    if (hemisphere < '{') {
      // Subtracting 25 maps "J" to "1" and "R" to "9". For "4530154J" the tail is "41", or 0.41
      // seconds, and the result is about -45.50428. It is added before the sign changes, so it
      // increases the magnitude.
      const std::string tail{field[degreesWidth + 4], static_cast<char>(hemisphere - 25)};
      value += platform::ValueOf(tail) / 360000.0;
    }
    value = -value;
  }
  return static_cast<float>(value);
}

float DecodeElevation(std::string_view field, ElevationUnit unit) {
  // A negative elevation has its "-" after the leading zeros: "00-300".
  const std::size_t minus = field.size() > 1 ? field.find('-', 1) : std::string_view::npos;
  const std::string_view text = minus == std::string_view::npos ? field : field.substr(minus);
  const long double tenthsPerUnit = unit == ElevationUnit::kFeet ? 10.0L : 10000.0L;
  return platform::StoreSingle(static_cast<long double>(platform::ValueOf(text)) / tenthsPerUnit);
}

CoordParts DecodeCoordParts(std::string_view field, std::size_t degreesWidth) {
  // The offset test is needed because substr throws when the offset lies beyond the end of the
  // field.
  auto part = [&](std::size_t offset, std::size_t width) {
    return offset < field.size() ? field.substr(offset, width) : std::string_view{};
  };
  CoordParts p;
  p.degrees = platform::ValueOf(part(0, degreesWidth));
  p.minutes = platform::ValueOf(part(degreesWidth, 2));
  p.tenthsOfSeconds = platform::ValueOf(part(degreesWidth + 2, 3));
  // Every character above "9" marks south or east ("{", "|", "}" and "J" to
  // "R", whose last digit of the seconds these screens do not use).
  const std::string_view mark = part(degreesWidth + 5, 1);
  p.southOrEast = !mark.empty() && static_cast<unsigned char>(mark[0]) > '9';
  return p;
}

AirportLookupResult LookupAirportCode(std::string_view codeRead) {
  AirportLookupResult result;
  std::string code = UpperCase(TrimTrailingBlanks(codeRead));
  result.codeText = code;
  if (code.empty()) {
    result.notFound = true;
    return result;
  }
  const std::string alias = code;
  bool mapped = false;
  // The alias is compared after upper-casing, so a lower-case alias in the file does not match.
  // The database code is used as read, without being upper-cased here.
  if (auto databaseCode = FindCodeAlias(code)) {
    code = *databaseCode;
    mapped = true;
  }
  result.codeText = code;

  std::optional<AirportRecord> record;
  // Array order is priority: the first file with a match wins, and a missing file is skipped.
  for (std::string_view name : kAirportDataFiles) {
    if (!platform::FileExists(name)) continue;
    AirportDataFile file = AirportDataFile::Open(name);
    long recordNumber = 0;
    if (FindAirportCode(file, recordNumber, code, -1, 0)) {
      record = AirportRecord::Parse(file.Get(recordNumber));
      break;
    }
  }
  if (!record) {
    // After an alias match, codeText already holds the database code here, while the numbers keep
    // their zero defaults.
    result.notFound = true;
    return result;
  }
  result.latitude = DecodeCoordField(record->latitude);
  result.longitude = DecodeCoordField(record->longitude);
  result.elevation = DecodeElevation(record->elevation);
  result.city = record->city;
  if (mapped) result.codeText = alias + "/" + code;
  return result;
}

bool LookupAirport(platform::TextInput& flightFile, AirportLookupResult& result) {
  platform::Color(15, 0);
  std::string code;
  try {
    code = flightFile.ReadItemText();
  } catch (const platform::BasicError& e) {
    if (e.number() != platform::kInputPastEndOfFile) throw;
    return false;
  }
  // True means only that a code was read; callers must still test notFound.
  result = LookupAirportCode(code);
  return true;
}

}  // namespace mainprog
