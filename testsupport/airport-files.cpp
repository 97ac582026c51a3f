/*
 * Turns airport and index data into the exact bytes of the files and writes them through
 * WriteFileBytes. Both kinds take the same path: records are filled, stably sorted and joined by
 * their Encode results, with no header or separator between them. Airport files are ordered by
 * code and index files by the key formed from a name. The vectors are taken by value, so sorting
 * never reorders the caller's copy.
 */
#include "testsupport/airport-files.h"

#include <algorithm>

#include "testsupport/temp-work-dir.h"

namespace testsupport {
namespace {

// Narrows the view without copying, so a code padded with blanks and the same code unpadded
// compare as equal.
std::string_view WithoutTrailingBlanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

mainprog::AirportRecord Airport(std::string_view code, std::string_view city,
                                std::string_view name) {
  return Airport(code, city, name, "40382350", "073464000", "000130");
}

mainprog::AirportRecord Airport(std::string_view code, std::string_view city,
                                std::string_view name, std::string_view latitude,
                                std::string_view longitude, std::string_view elevation) {
  mainprog::AirportRecord r;
  r.name = name;
  r.code = code;
  r.city = city;
  r.latitude = latitude;
  r.longitude = longitude;
  r.elevation = elevation;
  return r;
}

std::string AirportFileBytes(std::vector<mainprog::AirportRecord> airports) {
  std::stable_sort(airports.begin(), airports.end(), [](const auto& a, const auto& b) {
    return WithoutTrailingBlanks(a.code) < WithoutTrailingBlanks(b.code);
  });
  std::string bytes;
  for (const auto& a : airports) bytes += a.Encode();
  return bytes;
}

void WriteAirportFile(std::string_view name, std::vector<mainprog::AirportRecord> airports,
                      bool sorted) {
  if (sorted) {
    WriteFileBytes(name, AirportFileBytes(std::move(airports)));
    return;
  }
  // The records go out in the order given, which lets a test build a file whose codes are out of
  // order.
  std::string bytes;
  for (const auto& a : airports) bytes += a.Encode();
  WriteFileBytes(name, bytes);
}

// The key is stored as passed, without IndexKey, so a test can also write keys that no name would
// produce.
std::string IndexRecordBytes(std::string_view key, char fileDigit, std::int16_t recordNumber) {
  mainprog::AirportIndexRecord r;
  r.key = key;
  r.fileDigit = fileDigit;
  r.recordNumber = recordNumber;
  return r.Encode();
}

std::string IndexFileBytes(std::vector<IndexEntry> entries) {
  std::vector<mainprog::AirportIndexRecord> records;
  records.reserve(entries.size());
  for (const auto& e : entries) {
    records.push_back({mainprog::IndexKey(e.name), e.fileDigit, e.recordNumber});
  }
  // Sorting comes after the keys are formed, because the file is ordered by key and not by name.
  // Names that give the same key stay in the caller's order.
  std::stable_sort(records.begin(), records.end(),
                   [](const auto& a, const auto& b) { return a.key < b.key; });
  std::string bytes;
  for (const auto& r : records) bytes += r.Encode();
  return bytes;
}

void WriteIndexFile(std::string_view name, std::vector<IndexEntry> entries) {
  WriteFileBytes(name, IndexFileBytes(std::move(entries)));
}

}  // namespace testsupport
