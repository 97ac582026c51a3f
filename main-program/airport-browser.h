// The airport list browser: the airports of FILE-1.V4, VORN and VURK in the
// order of the index files CITY.ndx (by city) and PORT.ndx (by airport
// name), 16 to a page, paged with PgUp, PgDn and the arrows, searched by a
// typed name, switched between the two orders. It sorts nothing itself:
// reindex writes the indexes.
//
// KOVAMAIN and TRIPEDIT run it with kBrowserPrompts; HUBSEEK words its
// footer lines its own way and passes its prompts to the same core.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "main-program/airport-records.h"
#include "platform/files.h"

namespace mainprog {

// The footer lines that differ between the programs carrying the browser.
struct BrowserPrompts {
  std::string_view searchByAirport;  // row 23 while the list is in city order
  std::string_view searchByCity;     // row 23 while it is in airport-name order
  std::string_view returnLine;       // row 24
};

// KOVAMAIN's and TRIPEDIT's wording.
inline constexpr BrowserPrompts kBrowserPrompts{
    " To search by airport, type 1 and press <ENTER> ",
    " To search by city, type 2 and press <ENTER> ",
    " To return to previous screen, type 3 and press <ENTER> ",
};

inline constexpr std::string_view kCityMode = "CITY";
inline constexpr std::string_view kPortMode = "PORT";

// The index shown (the browser's channel 4): mode + ".ndx", read only. A
// missing index is never created: it is an index of no records, which the
// browser reports as missing.
class AirportIndexFile {
 public:
  static AirportIndexFile Open(std::string_view mode);

  const std::string& Mode() const { return mode_; }
  long Count() const { return count_; }  // file length \ 12
  AirportIndexRecord Get(long n);        // 1 <= n <= Count()
  void Close();

 private:
  std::string mode_;
  std::optional<platform::RecordFile> file_;
  long count_ = 0;
};

// Prints the 16 lines of the page centred on `position` (clamped to the
// index) at the cursor, which the caller puts at the top of its text
// window. An entry that names no record of its data file (a record number
// outside the file, a missing file, a file digit other than 1 to 3) gets a
// line of blank fields.
void ShowAirportPage(AirportIndexFile& index, long position);

// The index position next to where `entry` would stand in the index order:
// the last record probed by a bisection on the 9-character keys.
long SeekIndexKey(AirportIndexFile& index, std::string_view entry);

// Opens the index of `mode` in place of the one shown and redraws the
// search prompt (row 19) and the footer line of row 23.
void SwitchIndex(AirportIndexFile& index, std::string_view mode, const BrowserPrompts& prompts);

// Runs the browser until the user types 3 and Enter; clears the screen on
// leaving.
void BrowseAirports(const BrowserPrompts& prompts = kBrowserPrompts);

}  // namespace mainprog
