/*
 * Converts airport and index records between fixed-width bytes and structs, and builds the text
 * fields that go into them. Parsing slices by offset and tolerates short input, while encoding
 * pads or cuts each field so that the columns stay in place. The coordinate and elevation builders
 * instead throw on values that would not fit, since cutting digits would change the number.
 */
#include "main-program/airport-records.h"

#include <stdexcept>

#include "platform/numbers.h"

namespace mainprog {
namespace {

std::string FieldOf(std::string_view record, std::size_t offset, std::size_t width) {
  // Without this test substr would throw for an offset beyond the end; a field that is only partly
  // present comes back shortened.
  if (offset >= record.size()) return {};
  return std::string(record.substr(offset, width));
}

void AppendPadded(std::string& out, std::string_view text, std::size_t width) {
  // Cutting first keeps the unsigned subtraction below from wrapping around.
  text = text.substr(0, width);
  out.append(text);
  out.append(width - text.size(), ' ');
}

std::string ZeroPadded(long value, std::size_t width) {
  return PadZeros(std::to_string(value), width);
}

// Zero padding never shortens text, so these limits are what hold each coordinate part to its
// digits. Each part is checked alone: 90 degrees with 59 minutes passes.
void CheckPart(long value, long highest, const char* what) {
  if (value < 0 || value > highest) {
    throw std::invalid_argument(std::string("CoordField ") + what + " out of range: " +
                                std::to_string(value));
  }
}

}  // namespace

AirportRecord AirportRecord::Parse(std::string_view bytes) {
  AirportRecord r;
  r.name = FieldOf(bytes, kAirportNameOffset, kAirportNameWidth);
  r.code = FieldOf(bytes, kAirportCodeOffset, kAirportCodeWidth);
  r.city = FieldOf(bytes, kAirportCityOffset, kAirportCityWidth);
  r.latitude = FieldOf(bytes, kLatitudeOffset, kLatitudeWidth);
  r.longitude = FieldOf(bytes, kLongitudeOffset, kLongitudeWidth);
  r.elevation = FieldOf(bytes, kElevationOffset, kElevationWidth);
  return r;
}

std::string AirportRecord::Encode() const {
  std::string out;
  out.reserve(kAirportRecordLength);
  // The append order must match the offsets used by Parse. The widths add up to 89, and the line
  // end makes 91.
  AppendPadded(out, name, kAirportNameWidth);
  AppendPadded(out, code, kAirportCodeWidth);
  AppendPadded(out, city, kAirportCityWidth);
  AppendPadded(out, latitude, kLatitudeWidth);
  AppendPadded(out, longitude, kLongitudeWidth);
  AppendPadded(out, elevation, kElevationWidth);
  out += "\r\n";
  return out;
}

AirportIndexRecord AirportIndexRecord::Parse(std::string_view bytes) {
  AirportIndexRecord r;
  r.key = FieldOf(bytes, 0, 9);
  r.fileDigit = bytes.size() > 9 ? bytes[9] : '\0';
  // The number takes bytes 10 and 11, so it is read only from a complete entry; a shorter one
  // gives 0. Low byte first, 2C 01 in hexadecimal is 300.
  if (bytes.size() >= kIndexRecordLength) {
    r.recordNumber =
        platform::GetInt16LE(reinterpret_cast<const unsigned char*>(bytes.data()) + 10);
  } else {
    r.recordNumber = 0;
  }
  return r;
}

std::string AirportIndexRecord::Encode() const {
  std::string out;
  out.reserve(kIndexRecordLength);
  AppendPadded(out, key, 9);
  out += fileDigit;
  unsigned char number[2];
  platform::PutInt16LE(number, recordNumber);
  out += static_cast<char>(number[0]);
  out += static_cast<char>(number[1]);
  return out;
}

// Cutting comes before upper-casing, so "New York City" becomes "NEW YORK " with its ninth
// character a blank. Bytes outside a to z stay as they are.
std::string IndexKey(std::string_view name) {
  std::string key;
  AppendPadded(key, name, 9);
  for (char& c : key) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return key;
}

std::string PadZeros(std::string_view text, std::size_t length) {
  std::string padded(text);
  if (padded.size() < length) padded.insert(0, length - padded.size(), '0');
  return padded;
}

std::string CoordFieldWithMark(CoordAxis axis, int degrees, int minutes, int seconds,
                               int tenths, char mark) {
  const bool latitude = axis == CoordAxis::kLatitude;
  CheckPart(degrees, latitude ? 90 : 180, "degrees");
  CheckPart(minutes, 59, "minutes");
  CheckPart(seconds, 59, "seconds");
  CheckPart(tenths, 9, "tenths");
  std::string field = ZeroPadded(degrees, latitude ? 2 : 3);
  field += ZeroPadded(minutes, 2);
  field += ZeroPadded(seconds, 2);
  // This yields a digit only because tenths was checked to be 0 to 9. The mark after it is stored
  // unchecked.
  field += static_cast<char>('0' + tenths);
  field += mark;
  return field;
}

std::string EncodeCoordField(CoordAxis axis, int degrees, int minutes, int seconds, int tenths,
                             char hemisphere) {
  // A zero byte means that no letter has matched. A letter of the other axis leaves it so, and S
  // with a longitude throws just as an unknown letter does. For W, 73 degrees 46 minutes 41
  // seconds becomes "073464100".
  char mark = '\0';
  switch (hemisphere) {
    case 'N': case 'n': if (axis == CoordAxis::kLatitude) mark = kNorthWestMark; break;
    case 'S': case 's': if (axis == CoordAxis::kLatitude) mark = kSouthEastMark; break;
    case 'W': case 'w': if (axis == CoordAxis::kLongitude) mark = kNorthWestMark; break;
    case 'E': case 'e': if (axis == CoordAxis::kLongitude) mark = kSouthEastMark; break;
    default: break;
  }
  if (mark == '\0') {
    throw std::invalid_argument(std::string("hemisphere letter does not fit the axis: ") +
                                hemisphere);
  }
  return CoordFieldWithMark(axis, degrees, minutes, seconds, tenths, mark);
}

std::string EncodeElevationField(long feet) {
  // Whole tenths of feet print without a point, so the print format of the
  // editor reduces to the integer's digits; six characters hold -9999 to
  // 99999 feet.
  if (feet > 99999 || feet < -9999) {
    throw std::invalid_argument("elevation does not fit its field: " + std::to_string(feet));
  }
  return PadZeros(std::to_string(feet * 10), kElevationWidth);
}

}  // namespace mainprog
