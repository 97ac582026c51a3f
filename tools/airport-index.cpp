/*
 * Turns the airport data files into two sorted indexes, one by city and one by airport name.
 * BuildAirportIndexes works in memory: it adds an entry per record to both lists, and IndexBytes
 * sorts and encodes them. RebuildAirportIndexes writes the results out, after the checks that can
 * refuse the rebuild.
 */
#include "tools/airport-index.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "main-program/airport-records.h"
#include "platform/files.h"

namespace tools {
namespace {

std::string IndexBytes(std::vector<mainprog::AirportIndexRecord> entries) {
  // Stable on (key, digit, record): the entries arrive in that order for
  // equal keys already, but say so rather than rely on it.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const mainprog::AirportIndexRecord& a, const mainprog::AirportIndexRecord& b) {
                     // With equal keys, record 9 of file 1 comes before record 5 of file 2.
                     if (a.key != b.key) return a.key < b.key;
                     if (a.fileDigit != b.fileDigit) return a.fileDigit < b.fileDigit;
                     return a.recordNumber < b.recordNumber;
                   });
  std::string bytes;
  bytes.reserve(entries.size() * mainprog::kIndexRecordLength);
  for (const auto& e : entries) bytes += e.Encode();
  return bytes;
}

}  // namespace

AirportIndexes BuildAirportIndexes() {
  AirportIndexes indexes;
  std::vector<mainprog::AirportIndexRecord> byCity, byPort;
  for (std::size_t f = 0; f < mainprog::kAirportDataFiles.size(); ++f) {
    const std::string_view name = mainprog::kAirportDataFiles[f];
    // The digit follows the file's place in the list, so when the second file is skipped the third
    // still gets 3.
    const char digit = static_cast<char>('1' + f);
    if (const std::string problem = platform::ReadProblem(name); !problem.empty()) {
      indexes.unread.push_back(std::string(name) + ": " + problem);
      continue;
    }
    ++indexes.filesRead;
    const std::string data = platform::ReadWholeFile(name);
    const long count = static_cast<long>(data.size() / mainprog::kAirportRecordLength);
    // Tested before the loop, since n is narrowed to 16 bits there: 32767 still fits, 32768 would
    // not.
    if (count > kMaxIndexedRecords) {
      throw IndexRefused(std::string(name) + " holds " + std::to_string(count) +
                         " records; an index can number at most " +
                         std::to_string(kMaxIndexedRecords));
    }
    // Record numbers start at 1, so record 1 lies at offset 0.
    for (long n = 1; n <= count; ++n) {
      const auto record = mainprog::AirportRecord::Parse(std::string_view(data).substr(
          static_cast<std::size_t>(n - 1) * mainprog::kAirportRecordLength,
          mainprog::kAirportRecordLength));
      const auto number = static_cast<std::int16_t>(n);
      byCity.push_back({mainprog::IndexKey(record.city), digit, number});
      byPort.push_back({mainprog::IndexKey(record.name), digit, number});
    }
  }
  indexes.city = IndexBytes(std::move(byCity));
  indexes.port = IndexBytes(std::move(byPort));
  return indexes;
}

void RebuildAirportIndexes(std::vector<std::string>* unread) {
  // Both are built before either is written, so a refusal leaves both.
  const AirportIndexes indexes = BuildAirportIndexes();
  // Handed over before the throw below, so the caller learns the reasons even when no file could
  // be read.
  if (unread) *unread = indexes.unread;
  // Empty indexes in place of good ones would hide every airport.
  if (indexes.filesRead == 0) throw IndexRefused("none of the airport data files could be read");
  platform::RewriteFile("CITY.NDX", indexes.city);
  platform::RewriteFile("PORT.NDX", indexes.port);
}

}  // namespace tools
