// SUMDOSE's run control: the month index of the flight, the choice of one
// geomagnetic epoch or two to interpolate between, the epoch runs, the answer
// file and the F5 abort. The month index, the epoch choice and the
// interpolation are shared with SPOTRATE.
#pragma once

#include <string_view>

#include "dose-engine/engine-state.h"

namespace dose {

// Months counted from January 1958 = 1: year * 12 - 23496 + month, worked in
// double precision and stored as a single; a month of 0 (the whole year)
// counts as July.
float MonthIndexOf(double year, double month);

// The month index of a date text ending in MM/YYYY: the year from its last
// four characters, the month from the two before the slash (the sixth and
// seventh from the end). A text too short to hold those characters gives
// what its characters hold (no year: an index below 1).
float MonthIndex(std::string_view dateText);

// One epoch alone, two to interpolate between in time, or none (index below 1).
struct EpochChoice {
  int runs = 0;
  GeomagneticEpoch first = GeomagneticEpoch::k1965;   // the only or the earlier
  GeomagneticEpoch second = GeomagneticEpoch::k1965;  // the later, when runs == 2
};
EpochChoice ChooseEpochs(float monthIndex);

// The value at month index m between D1 at anchor T1 and D2 at anchor T2:
// D2 - (T2 - m) * (D2 - D1) / (T2 - T1). SUMDOSE stores the term as a
// single before subtracting it (kTermStored); SPOTRATE works the whole
// formula at once (kOneFormula).
enum class InterpolationRounding { kTermStored, kOneFormula };
float EpochInterpolation(float m, float d1, float t1, float d2, float t2,
                         InterpolationRounding rounding = InterpolationRounding::kTermStored);

// Refuses, with "Illegal function call" and the point named, a route the dose
// tables cannot serve: a potential outside 0..2000 MV, a latitude outside
// -90..90, a longitude outside 0..360, a depth below the grid of its path
// (2 g/cm2 on the cutoff path, 5 g/cm2 or less on the mid-latitude path).
void CheckRoute(const DoseEngine& engine);

// The month index, the epoch choice and the epoch runs of a route already
// read: leaves the total (interpolated when two epochs) and the point rates
// and segment doses of the last run. Starts from a total and previous rate of
// 0. Returns false when no epoch applies (total and columns stay 0).
bool ComputeFlightDose(DoseEngine& engine);

// The program SUMDOSE: removes an old SUMDOSE.ANS, arms F5, shows its banner,
// reads datadump, computes the dose and writes SUMDOSE.ANS. Returns the exit
// status; failures throw platform::BasicError, F5 platform::ProgramEnd.
int RunDoseJob(TableAccess access = TableAccess::kInPieces);

// The handler of the F5 key event: writes the abort form of SUMDOSE.ANS,
// clears the screen and ends the program (throws platform::ProgramEnd{0}).
[[noreturn]] void AbortOnF5();

}  // namespace dose
