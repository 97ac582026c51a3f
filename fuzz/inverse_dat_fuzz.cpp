// INVERSE.DAT as arclen reads it, the geodesic it solves and the INVERSE.SAV
// it writes, read back as the flight-dose runs read it.
#include <cmath>
#include <string>

#include "fuzz/fuzz-support.h"
#include "main-program/distance.h"
#include "platform/files.h"
#include "tools/inverse-exchange.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::TextInput in =
      platform::TextInput::FromBytes(std::string(fuzzsupport::AsText(data, size)));
  tools::InverseRequest request;
  try {
    request = tools::ReadInverseRequest(in);
  } catch (const tools::BadInverseInput&) {
    return 0;  // arclen says why and writes no answer
  }
  const tools::InverseAnswer answer = tools::SolveInverse(request);
  // No two points of the ellipsoid lie farther apart than half a meridian.
  if (!(answer.metres >= 0 && answer.metres <= 20003932)) {
    fuzzsupport::Broken("a geodesic distance off the ellipsoid: " + std::to_string(answer.metres));
  }
  if (!(answer.forwardAzimuth >= 0 && answer.forwardAzimuth <= 360 && answer.backAzimuth >= 0 &&
        answer.backAzimuth <= 360)) {
    fuzzsupport::Broken("an azimuth outside 0 to 360");
  }
  platform::TextInput save =
      platform::TextInput::FromBytes(tools::InverseSaveText(request, answer));
  const float miles = mainprog::DistanceFromInverseSave(save);
  const double expected = answer.metres / 1852.0;
  if (std::fabs(miles - expected) > 1e-5 * expected + 1e-3) {
    fuzzsupport::Broken("INVERSE.SAV reads back as another distance");
  }
  return 0;
}
