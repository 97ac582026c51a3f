// The choice of the BIG file that receives the new flights, the new-name
// dialogue, and the identifications already used in a BIG file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "flight-entry/entry-state.h"

namespace flightentry {

// The most BIG files the menu lists.
inline constexpr std::size_t kMostBigFiles = 16;

// The characters a new BIG file name may hold.
inline constexpr std::string_view kNewNameCharacters =
    ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890!@#$%&()-_{}'`";

enum class BigFileChoice {
  kExisting,  // a BIG file of the list was chosen
  kNew,       // a new name was given (also when the directory held none)
  kTooMany,   // more than 16 BIG files: the user must leave
};

// The menu of the BIG files of the current directory ("*.big", in the
// listing's order, names as stored), with an item for a new file while
// fewer than 16 exist. After F1 (GoMain TRUE) the results are not used.
void BigFileMenu(std::string& fileName, BigFileChoice& choice);

// Asks for the name of a new BIG file at prompt row `row` until one is
// accepted: 1 to 8 characters and ".BIG", made upper case, not beginning
// with "." and none of `namesFound` in any case. Returns with GoMain TRUE
// after F1.
std::string NewBigFileName(int row, const std::vector<std::string>& namesFound);

// The identifications of the flights of a BIG file, read record by record
// from each record's own lines. Empty lines or a Ctrl-Z after the last
// separator end the file; a last record cut short ends the program with
// "Input past end of file".
void LoadFlightIds(std::string_view fileName, FlightIdList& list);

}  // namespace flightentry
