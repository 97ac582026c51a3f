// The distance between two airports, from the outside distance program
// ARCLEN through the exchange files INVERSE.DAT and INVERSE.SAV.
#pragma once

#include <functional>

#include "platform/files.h"
#include "platform/process.h"

namespace mainprog {

// Nautical miles per metre, held as a single.
inline constexpr float kNauticalMilesPerMetre = 0.0005399568f;

// Writes the two positions (degrees, north and west positive) to
// INVERSE.DAT, runs ARCLEN as a child, clears the screen and reads the
// metres from the first number of the fifth line of INVERSE.SAV; `distance`
// receives them in nautical miles. INVERSE.SAV is deleted before ARCLEN
// runs, so a missing answer ends the program with "File not found" and an
// answer of an earlier flight is never read; fewer than five lines end it
// with "Input past end of file". `childEnded`, when given, is told how the
// ARCLEN run ended before its answer is read (the flight loop ends on a run
// that could not start or that a signal ended).
void RouteDistance(float originLatitude, float originLongitude, float destinationLatitude,
                   float destinationLongitude, float& distance,
                   const std::function<void(const platform::ChildRunResult&)>& childEnded = {});

// The reading half of RouteDistance, on the text of INVERSE.SAV: four whole
// lines skipped, the first number of the fifth taken as metres; returns
// nautical miles.
float DistanceFromInverseSave(platform::TextInput& sav);

}  // namespace mainprog
