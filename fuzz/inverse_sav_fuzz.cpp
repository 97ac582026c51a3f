// INVERSE.SAV as the flight-dose runs read it: four lines skipped, the
// first number of the fifth taken as metres.
#include <cmath>
#include <string>

#include "fuzz/fuzz-support.h"
#include "main-program/distance.h"
#include "platform/errors.h"
#include "platform/files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::TextInput save =
      platform::TextInput::FromBytes(std::string(fuzzsupport::AsText(data, size)));
  try {
    const float miles = mainprog::DistanceFromInverseSave(save);
    if (!std::isfinite(miles)) fuzzsupport::Broken("a distance that is not finite");
  } catch (const platform::BasicError& e) {
    // Fewer than five lines, or a number no single holds.
    if (e.number() != platform::kInputPastEndOfFile && e.number() != platform::kOverflow) throw;
  }
  return 0;
}
