#include "location-rate/location-files.h"

#include <cmath>

#include "main-program/basic-text.h"
#include "platform/numbers.h"

namespace locationrate {

using platform::FormatPicture;
using platform::PictureArg;
using platform::StoreSingle;

std::string FormatLocationRecord(const LocationRecord& r) {
  const bool groundDepth = r.altitudeUnit == "G";
  std::string line = FormatPicture("\\\\", {r.northSouth + ","});
  line += FormatPicture("##.####\\ \\", {double(r.latitude), std::string(",")});
  line += FormatPicture("\\\\###.####\\\\", {r.eastWest + ",", double(r.longitude), std::string(",")});
  line += FormatPicture(groundDepth ? "  \\\\####" : "  \\\\#####", {r.altitudeUnit + ",", double(r.altitude)});
  // The picture's last field gets no item: nothing of it is written.
  line += FormatPicture(" \\    \\ #### \\             \\\\       \\",
                        {std::string(", MV,"), double(r.potential), "," + r.date});
  return line;
}

LocationRecord ReadLocationRecord(platform::TextInput& in) {
  using mainprog::UpperCase;
  LocationRecord r;
  r.northSouth = UpperCase(in.ReadItemText());
  r.latitude = in.ReadItemNumber();
  r.eastWest = UpperCase(in.ReadItemText());
  r.longitude = in.ReadItemNumber();
  r.altitudeUnit = UpperCase(in.ReadItemText());
  r.altitude = in.ReadItemNumber();
  r.potentialLabel = UpperCase(in.ReadItemText());
  // A potential too wide for the record's zone was written after "%": its
  // own value is checked, never a 0 in its place.
  r.potential = in.ReadItemNumber(platform::TextInput::OverflowMark::kNumberAfterIt);
  r.date = in.ReadItemText();
  return r;
}

namespace {

struct DegreesMinutes {
  float degrees = 0;
  float minutes = 0;
};

// Whole degrees and the minutes of the fraction; minutes that would print
// as 60.00 make the next degree.
DegreesMinutes Split(float value) {
  DegreesMinutes dm;
  dm.degrees = std::floor(value);
  dm.minutes = StoreSingle((static_cast<long double>(value) - dm.degrees) * 60);
  if (dm.minutes > 59.95f) {
    dm.minutes = 0;
    dm.degrees = dm.degrees + 1;
  }
  return dm;
}

}  // namespace

std::string FormatRateLine(const LocationRecord& r, float latitude, float longitude, float rate) {
  const DegreesMinutes lat = Split(std::fabs(latitude));
  // West longitudes were turned into east 0 to 360; the line shows them
  // from the west longitude as entered (turning them back would lose digits).
  float shown = r.eastWest == "W" ? r.longitude : longitude;
  if (shown == 360) shown = 0;
  DegreesMinutes lon = Split(shown);
  if (lon.degrees == 360) lon = {};
  const float x = StoreSingle(static_cast<long double>(rate) / 100);
  const char* rateField = x < 0.1f ? "#.####" : x < 1 ? "##.###" : "###.##";
  const std::string picture = std::string("## deg, ##.## min, \\ \\### deg, ##.## min, \\ \\##### ") +
                              r.altitudeUnit + ", \\     \\, " + rateField + " uSv/hr";
  return FormatPicture(picture, {PictureArg(double(lat.degrees)), double(lat.minutes), r.northSouth + ",",
                                 double(lon.degrees), double(lon.minutes), r.eastWest + ",",
                                 double(r.altitude), r.date, double(x)});
}

void WriteDataoutLine(std::string_view line) {
  platform::AppendText(kDataout, std::string(line) + "\r\n");
}

}  // namespace locationrate
