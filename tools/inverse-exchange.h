// The distance exchange of the flight-dose runs: INVERSE.DAT holds two
// positions as degrees, minutes and seconds (latitude north positive,
// longitude west positive); INVERSE.SAV answers with the geodesic distance
// in metres as the first number of its fifth line.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/files.h"

namespace tools {

// INVERSE.DAT that cannot be used; the text says why.
class BadInverseInput : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Station {
  double latitude = 0;       // degrees, north positive
  double longitudeWest = 0;  // degrees, west positive
};

struct InverseRequest {
  Station first;
  Station second;
};

struct InverseAnswer {
  double metres = 0;          // along the WGS84 ellipsoid
  double forwardAzimuth = 0;  // at the first station, degrees clockwise from north
  double backAzimuth = 0;     // at the second station, towards the first
};

// Reads the 12 values of INVERSE.DAT (degrees, minutes, seconds of the
// first latitude, first longitude, second latitude, second longitude).
// Each value is one item, a number in any of the suite's written forms
// ("40.5", ".5", "-33.9", "1.2E+01", "1.2D+01"). Throws BadInverseInput
// for a missing or non-numeric value or a latitude beyond 90 degrees.
InverseRequest ReadInverseRequest(platform::TextInput& input);

// Degrees, minutes and seconds as written to one angle. The sign is the
// one written on the first non-zero part, so "-33", "30", "0" is -33.5.
double JoinAngle(const std::string& degrees, const std::string& minutes, const std::string& seconds);

// The geodesic between the two stations on the WGS84 ellipsoid.
InverseAnswer SolveInverse(const InverseRequest& request);

// The whole text of INVERSE.SAV, CR LF line ends: four heading lines, then
// the distance in metres, the forward and the back azimuth.
std::string InverseSaveText(const InverseRequest& request, const InverseAnswer& answer);

// The program arclen on the files of the current directory: INVERSE.DAT in,
// INVERSE.SAV out. Returns the exit status: 0, or 2 for an INVERSE.DAT that
// cannot be used (the reason on standard error); then, as on any failure,
// no INVERSE.SAV is left.
int ArclenMain();

}  // namespace tools
