#include "main-program/airport-lookup.h"

#include <array>
#include <optional>

#include "main-program/airport-records.h"
#include "main-program/basic-text.h"
#include "platform/console.h"
#include "platform/errors.h"
#include "platform/numbers.h"

namespace mainprog {
namespace {

constexpr std::array<std::string_view, 3> kAirportDataFiles = {"FILE-1.V4", "VORN", "VURK"};
constexpr std::string_view kCodeAliasFile = "codes";

// The database code an alias stands for: the first line of codes whose
// alias equals the code. Each line is read as its own two items, so a line
// of one item is passed over without shifting the lines after it.
std::optional<std::string> FindCodeAlias(std::string_view code) {
  platform::TextInput codes = platform::TextInput::Open(kCodeAliasFile);
  while (!codes.AtEnd()) {
    platform::TextInput items = platform::TextInput::FromBytes(codes.ReadLine());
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

}  // namespace

AirportDataFile AirportDataFile::Open(std::string_view name) {
  platform::RecordFile file = platform::RecordFile::OpenReadOnly(name, kAirportRecordLength);
  const double records = static_cast<double>(platform::StoreSingle(
      static_cast<long double>(platform::FileLength(name)) / kAirportRecordLength));
  return AirportDataFile(std::move(file), records);
}

std::int16_t FindAirportCode(AirportDataFile& file, long& recordNumber, std::string_view code,
                             std::int16_t trueValue, std::int16_t falseValue) {
  recordNumber = 0;
  // An empty code would match the empty key left by a file without records.
  if (code.empty()) return falseValue;
  double hi = file.RecordsAsReal();
  long lo = 1;
  long mid = 0;
  std::string key;
  bool probed = false;
  while (hi >= lo) {
    mid = static_cast<long>(platform::RoundEven(hi + lo) / 2);
    key = std::string(TrimTrailingBlanks(AirportRecord::Parse(file.Get(mid)).code));
    probed = true;
    // Texts compare by character code; a prefix is the smaller text.
    const int order = std::string_view(code).compare(key);
    if (order == 0) break;
    if (order > 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  if (probed && key == code) {
    recordNumber = mid;
    return trueValue;
  }
  return falseValue;
}

float DecodeCoordField(std::string_view field) {
  // degrees (2 or 3), minutes 2, seconds 2, tenths 1, hemisphere 1
  if (field.size() < 7) return 0;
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
      const std::string tail{field[degreesWidth + 4], static_cast<char>(hemisphere - 25)};
      value += platform::ValueOf(tail) / 360000.0;
    }
    value = -value;
  }
  return static_cast<float>(value);
}

float DecodeElevation(std::string_view field) {
  // A negative elevation has its "-" after the leading zeros: "00-300".
  const std::size_t minus = field.size() > 1 ? field.find('-', 1) : std::string_view::npos;
  const std::string_view text = minus == std::string_view::npos ? field : field.substr(minus);
  return platform::StoreSingle(static_cast<long double>(platform::ValueOf(text)) / 10000.0L);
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
  if (auto databaseCode = FindCodeAlias(code)) {
    code = *databaseCode;
    mapped = true;
  }
  result.codeText = code;

  std::optional<AirportRecord> record;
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
  result = LookupAirportCode(code);
  return true;
}

}  // namespace mainprog
