// The fixed records of the airport database: the 91-byte AirportRecord of
// FILE-1.V4, VORN and VURK and the 12-byte AirportIndexRecord of CITY.ndx
// and PORT.ndx. Only the byte layouts live here: every reader decodes the
// fields its own way, and the look-ups are written where they are used.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace mainprog {

// The airport data files, in search order; an index record's file digit
// '1' to '3' names them in this order.
inline constexpr std::array<std::string_view, 3> kAirportDataFiles = {"FILE-1.V4", "VORN", "VURK"};

inline constexpr std::size_t kAirportRecordLength = 91;
inline constexpr std::size_t kIndexRecordLength = 12;

// Field widths of an AirportRecord, in the order they are stored.
inline constexpr std::size_t kAirportNameWidth = 30;
inline constexpr std::size_t kAirportCodeWidth = 6;
inline constexpr std::size_t kAirportCityWidth = 30;
inline constexpr std::size_t kLatitudeWidth = 8;
inline constexpr std::size_t kLongitudeWidth = 9;
inline constexpr std::size_t kElevationWidth = 6;

inline constexpr std::size_t kAirportNameOffset = 0;
inline constexpr std::size_t kAirportCodeOffset = 30;
inline constexpr std::size_t kAirportCityOffset = 36;
inline constexpr std::size_t kLatitudeOffset = 66;
inline constexpr std::size_t kLongitudeOffset = 74;
inline constexpr std::size_t kElevationOffset = 83;
inline constexpr std::size_t kAirportLineEndOffset = 89;

// One airport as stored: every field is the raw text of its columns
// (blank padding kept), so Parse and Encode are exact inverses.
struct AirportRecord {
  std::string name;       // 30, blank padded
  std::string code;       // 6, blank padded; the files are sorted by it
  std::string city;       // 30, blank padded
  std::string latitude;   // CoordField, 8: DDMMSST + hemisphere character
  std::string longitude;  // CoordField, 9: DDDMMSST + hemisphere character
  std::string elevation;  // 6: tenths of feet, "0" padded on the left

  // The fields of a record's bytes. A short record (the last one of a cut
  // file) gives the fields it holds, shorter or empty; nothing is invented.
  static AirportRecord Parse(std::string_view bytes);
  // The 91 bytes: each field padded with blanks on the right or cut to its
  // width, then CR LF.
  std::string Encode() const;

  bool operator==(const AirportRecord&) const = default;
};

// One entry of an index file.
struct AirportIndexRecord {
  std::string key;              // 9: upper-case city or airport name, blank padded
  char fileDigit = '1';         // '1' FILE-1.V4, '2' VORN, '3' VURK
  std::int16_t recordNumber = 0;  // record of the airport in that file

  static AirportIndexRecord Parse(std::string_view bytes);
  // The 12 bytes: key padded or cut to 9, the digit, the number as a 16-bit
  // little-endian integer.
  std::string Encode() const;

  bool operator==(const AirportIndexRecord&) const = default;
};

// The index key of a city or airport name: its first nine characters, upper
// case (letters a to z only, as DOS made them), padded with blanks.
std::string IndexKey(std::string_view name);

// The hemisphere of a coordinate as the editor stores it: "0" for north and
// west, "{" for south and east.
inline constexpr char kNorthWestMark = '0';
inline constexpr char kSouthEastMark = '{';

enum class CoordAxis { kLatitude, kLongitude };

// A CoordField from its parts, with `mark` as the stored last character
// ("0", "{", "|", "}", "J" to "R", any digit...). Degrees take 2 digits for
// latitude and 3 for longitude. Parts that do not fit their digits (degrees
// above 90 or 180, minutes or seconds above 59, tenths above 9, negatives)
// throw std::invalid_argument: a builder never writes a malformed field.
std::string CoordFieldWithMark(CoordAxis axis, int degrees, int minutes, int seconds,
                               int tenths, char mark);

// A CoordField as the airport database editor writes it, from degrees,
// minutes, whole seconds, tenths of a second and the hemisphere letter
// (N or S for latitude, E or W for longitude, either case).
std::string EncodeCoordField(CoordAxis axis, int degrees, int minutes, int seconds, int tenths,
                             char hemisphere);

// The text with "0" put in front until it has `length` characters; a longer
// text is left as it is. The editor pads the digits of its fields this way.
std::string PadZeros(std::string_view text, std::size_t length);

// The elevation field of a whole number of feet as the editor writes it:
// tenths of feet, "0" padded on the left to 6 characters, the sign after the
// padding (-30 feet gives "00-300"). A value that needs more than 6
// characters throws std::invalid_argument.
std::string EncodeElevationField(long feet);

}  // namespace mainprog
