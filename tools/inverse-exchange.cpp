/*
 * Reads two stations from INVERSE.DAT, computes the geodesic between them and writes the answer to
 * INVERSE.SAV. ArclenMain runs the steps in order: ReadInverseRequest checks twelve text items and
 * joins them into angles with JoinAngle, SolveInverse calls GeographicLib, and InverseSaveText
 * lays out the result. Longitudes are west positive except in the library call. Bad values surface
 * as BadInverseInput and end in status 2; other exceptions pass on to the caller.
 */
#include "tools/inverse-exchange.h"

#include <GeographicLib/Geodesic.hpp>

#include <cmath>
#include <cstdio>
#include <string_view>

#include "platform/errors.h"
#include "platform/numbers.h"

namespace tools {
namespace {

std::string Trimmed(std::string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
  return std::string(text.substr(b, e - b));
}

// The whole item must be one number: sign, digits with at most one point,
// an exponent with E or D. ValueOf alone would take "12abc" as 12.
bool IsNumberText(std::string_view t) {
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  bool digits = false, point = false;
  for (; i < t.size(); ++i) {
    if (t[i] >= '0' && t[i] <= '9') {
      digits = true;
    } else if (t[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return false;
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    bool expDigits = false;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) expDigits = true;
    if (!expDigits) return false;
  }
  // Anything left over refuses the item: "1.2.3" stops at its second point, "12abc" at the a.
  return i == t.size();
}

// In the order the items are read, so the index of a failing item names it and equals the count
// already found: with 4 found, the first longitude minutes are missing.
const char* const kValueNames[12] = {
    "first latitude degrees",   "first latitude minutes",   "first latitude seconds",
    "first longitude degrees",  "first longitude minutes",  "first longitude seconds",
    "second latitude degrees",  "second latitude minutes",  "second latitude seconds",
    "second longitude degrees", "second longitude minutes", "second longitude seconds",
};

std::string Fixed(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

std::string StationLine(const char* label, const Station& s) {
  return std::string(label) + "LATITUDE " + Fixed(s.latitude, 9) + "  LONGITUDE (WEST) " +
         Fixed(s.longitudeWest, 9) + "\r\n";
}

}  // namespace

// Joins the parts as one magnitude and applies a single sign to the whole, so minutes and seconds
// move the angle away from zero: "-10", "30", "0" gives -10.5.
double JoinAngle(const std::string& degrees, const std::string& minutes, const std::string& seconds) {
  const double d = platform::ValueOf(degrees);
  const double m = platform::ValueOf(minutes);
  const double s = platform::ValueOf(seconds);
  // "-0" reads as plain 0, so the sign is taken from the text.
  bool negative = false;
  for (const std::string* part : {&degrees, &minutes, &seconds}) {
    const double v = platform::ValueOf(*part);
    // The first part that is not zero or has a minus decides the sign. "-0", "30", "0" gives -0.5,
    // and so does "0", "-30", "0"; in "10", "-30", "0" the 10 decides and the result is 10.5.
    if (v != 0 || Trimmed(*part).starts_with('-')) {
      negative = Trimmed(*part).starts_with('-');
      break;
    }
  }
  const double magnitude = std::fabs(d) + std::fabs(m) / 60.0 + std::fabs(s) / 3600.0;
  return negative ? -magnitude : magnitude;
}

InverseRequest ReadInverseRequest(platform::TextInput& input) {
  std::string texts[12];
  for (int i = 0; i < 12; ++i) {
    if (input.AtEnd()) {
      throw BadInverseInput("INVERSE.DAT ends before the " + std::string(kValueNames[i]) +
                            " (12 values expected, " + std::to_string(i) + " found)");
    }
    try {
      texts[i] = Trimmed(input.ReadItemText());
    } catch (const platform::BasicError&) {
      throw BadInverseInput("INVERSE.DAT ends before the " + std::string(kValueNames[i]) +
                            " (12 values expected, " + std::to_string(i) + " found)");
    }
    if (!IsNumberText(texts[i])) {
      throw BadInverseInput("INVERSE.DAT: the " + std::string(kValueNames[i]) + " \"" + texts[i] +
                            "\" is not a number");
    }
    // The limit is per item and much wider than an angle needs; 90 minutes pass and add 1.5
    // degrees.
    if (!std::isfinite(platform::ValueOf(texts[i])) ||
        std::fabs(platform::ValueOf(texts[i])) > 1e6) {
      throw BadInverseInput("INVERSE.DAT: the " + std::string(kValueNames[i]) + " \"" + texts[i] +
                            "\" is out of range");
    }
  }
  InverseRequest r;
  r.first.latitude = JoinAngle(texts[0], texts[1], texts[2]);
  r.first.longitudeWest = JoinAngle(texts[3], texts[4], texts[5]);
  r.second.latitude = JoinAngle(texts[6], texts[7], texts[8]);
  r.second.longitudeWest = JoinAngle(texts[9], texts[10], texts[11]);
  for (const Station* s : {&r.first, &r.second}) {
    // Checked on the joined angle, since 90 degrees and 1 minute pass one by one but together lie
    // past the pole. Longitudes have no such limit.
    if (std::fabs(s->latitude) > 90.0) {
      throw BadInverseInput("INVERSE.DAT: latitude " + Fixed(s->latitude, 6) +
                            " lies beyond the poles");
    }
  }
  return r;
}

InverseAnswer SolveInverse(const InverseRequest& request) {
  const GeographicLib::Geodesic& wgs84 = GeographicLib::Geodesic::WGS84();
  InverseAnswer a;
  double azi1 = 0, azi2 = 0;
  // The library takes longitudes east positive.
  wgs84.Inverse(request.first.latitude, -request.first.longitudeWest, request.second.latitude,
                -request.second.longitudeWest, a.metres, azi1, azi2);
  // The library gives azimuths from -180 to 180; -90 becomes 270.
  a.forwardAzimuth = azi1 < 0 ? azi1 + 360.0 : azi1;
  // azi2 is the direction of travel at the second station; the way back is opposite.
  double back = azi2 + 180.0;
  // With azi2 at 180 the sum is 360 and wraps to 0; at -180 it is 0 already.
  if (back >= 360.0) back -= 360.0;
  a.backAzimuth = back;
  return a;
}

std::string InverseSaveText(const InverseRequest& request, const InverseAnswer& answer) {
  std::string text;
  text += "GEODESIC INVERSE ON THE WGS84 ELLIPSOID\r\n";
  text += StationLine("FIRST STATION   ", request.first);
  text += StationLine("SECOND STATION  ", request.second);
  text += "DISTANCE (METRES)   FORWARD AZIMUTH   BACK AZIMUTH\r\n";
  // The distance must stay first on the fifth line; a line added above would move it.
  text += Fixed(answer.metres, 3) + "   " + Fixed(answer.forwardAzimuth, 6) + "   " +
          Fixed(answer.backAzimuth, 6) + "\r\n";
  return text;
}

int ArclenMain() {
  try {
    platform::TextInput input = platform::TextInput::Open("INVERSE.DAT");
    const InverseRequest request = ReadInverseRequest(input);
    const InverseAnswer answer = SolveInverse(request);
    // An exchange file, written anew for every flight: the rename is enough.
    platform::RewriteFile("INVERSE.SAV", InverseSaveText(request, answer),
                          platform::Durability::kExchange);
    return 0;
  } catch (const BadInverseInput& bad) {
    // No answer of an earlier pair may pass for this one.
    platform::RemoveIfExists("INVERSE.SAV");
    std::fprintf(stderr, "arclen: %s; no INVERSE.SAV written\n", bad.what());
    return 2;
  } catch (...) {
    // Covers whatever else the steps above throw: the old answer goes here too, and the rethrow
    // leaves the exit status to the caller.
    platform::RemoveIfExists("INVERSE.SAV");
    throw;
  }
}

}  // namespace tools
