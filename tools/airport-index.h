// The rebuild of the airport indexes CITY.NDX and PORT.NDX from the three
// airport data files, as the airport list browser reads them.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace tools {

// The indexes cannot be rebuilt (a data file too large to number); the old
// ones stay as they were.
class IndexRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The record numbers of an index are 16-bit signed.
inline constexpr long kMaxIndexedRecords = 32767;

struct AirportIndexes {
  std::string city;  // the bytes of CITY.NDX
  std::string port;  // the bytes of PORT.NDX
  // The data files that could not be read, each "NAME: reason", in file
  // order; filesRead counts the others.
  std::vector<std::string> unread;
  int filesRead = 0;
};

// Reads FILE-1.V4 (digit 1), VORN (2) and VURK (3) of the current directory,
// each when it can be read, and builds both indexes: one 12-byte record per
// airport, ascending by key (city or airport name), equal keys by file digit
// and record number. A partial record at the end of a file is not indexed.
// Throws IndexRefused for a file of more than kMaxIndexedRecords records.
AirportIndexes BuildAirportIndexes();

// Builds both indexes and replaces CITY.NDX and PORT.NDX (under their
// existing names, whatever their case), each through a temporary file.
// `unread`, when given, receives the data files it could not read; when it
// could read none, it throws IndexRefused and both indexes stay as they were.
void RebuildAirportIndexes(std::vector<std::string>* unread = nullptr);

}  // namespace tools
