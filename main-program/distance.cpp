/*
 * Gets the distance between two airports from an outside program by way of two text files.
 * RouteDistance runs the whole exchange and leaves the parsing to DistanceFromInverseSave, which
 * needs only an open input and can therefore be used without a child run.
 */
#include "main-program/distance.h"

#include "platform/console.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/process.h"

namespace mainprog {

void RouteDistance(float originLatitude, float originLongitude, float destinationLatitude,
                   float destinationLongitude, float& distance,
                   const std::function<void(const platform::ChildRunResult&)>& childEnded) {
  // Degrees carry the fraction, so minutes and seconds are always "0". An
  // exchange file, written anew for every flight: the rename is enough.
  platform::TextOutput dat = platform::TextOutput::Open(
      "INVERSE.DAT", platform::TextOutput::Mode::kReplace, platform::Durability::kExchange);
  for (const float degrees :
       {originLatitude, originLongitude, destinationLatitude, destinationLongitude}) {
    dat.Line(platform::NumberText(degrees)).Line("0").Line("0");
  }
  // Closed before the child starts, so that ARCLEN finds the complete twelve lines.
  dat.Close();

  platform::RemoveIfExists("INVERSE.SAV");
  const platform::ChildRunResult run = platform::RunChild("ARCLEN");
  platform::Cls();
  if (childEnded) childEnded(run);

  platform::TextInput sav = platform::TextInput::Open("INVERSE.SAV");
  distance = DistanceFromInverseSave(sav);
}

float DistanceFromInverseSave(platform::TextInput& sav) {
  for (int line = 1; line <= 4; ++line) sav.ReadLine();
  const float metres = sav.ReadItemNumber();
  // The product is formed in extended precision and rounded to a single once: 1852000 metres give
  // about 1000 nautical miles.
  return platform::StoreSingle(static_cast<long double>(metres) * kNauticalMilesPerMetre);
}

}  // namespace mainprog
