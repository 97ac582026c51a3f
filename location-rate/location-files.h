// The location files: DATAIN, the places (one LocationRecord a line, nine
// fields separated by commas), and DATAOUT, the results (one RateLine per
// computed place, one line per failed check), only ever appended to. Both
// are text files of CR LF lines in the current directory.
#pragma once

#include <string>
#include <string_view>

#include "platform/files.h"

namespace locationrate {

inline constexpr std::string_view kDatain = "DATAIN";
inline constexpr std::string_view kDataout = "DATAOUT";

// One place. The texts hold "N"/"S", "E"/"W", "G"/"F" and "MV" in upper
// case once read; `date` is "MM/YYYY" (month 00: the whole year).
struct LocationRecord {
  std::string northSouth;
  float latitude = 0;   // degrees north or south, 0 to 90
  std::string eastWest;
  float longitude = 0;  // degrees east or west, 0 to 180
  std::string altitudeUnit;
  float altitude = 0;   // g/cm2 ("G", 73 to 1033) or feet ("F", 0 to 60000)
  std::string potentialLabel = "MV";
  float potential = 0;  // MV, 0 to 2000
  std::string date;
};

// The record as the location entry writes it, five pictures on one line
// (without its CR LF): "N,45.5000,  E,120.2500,   F,35000 , MV,   457 ,03/1990       ".
std::string FormatLocationRecord(const LocationRecord& record);

// The nine fields in order, each ending at a comma or a line end (a record
// may run over several lines; quotes and tabs as the item reader takes
// them); the four labels are made upper case. A record cut short by the
// end of the file fails with "Input past end of file".
LocationRecord ReadLocationRecord(platform::TextInput& in);

// The RateLine of a place from the values the calculation left (latitude
// negative in the south, longitude east 0 to 360; a west longitude is
// shown as entered) and its rate in microrem per hour, shown in
// microsieverts per hour with the picture its size asks.
std::string FormatRateLine(const LocationRecord& asRead, float latitude, float longitude,
                           float rate);

// Appends one line to DATAOUT (CR LF added), at once and whole.
void WriteDataoutLine(std::string_view line);

}  // namespace locationrate
