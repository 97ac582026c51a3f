// The dose rate at the places of DATAIN: the dose engine's epoch choice,
// table files, cutoff rigidity, QuadDoseRate, BeltDoseRate and
// near-ground corrections applied to one place, whose QuadDoseRate works
// on a copy of its depth; results appended to DATAOUT.
#pragma once

#include <string>
#include <vector>

#include "dose-engine/dose-tables.h"
#include "location-rate/location-files.h"

namespace locationrate {

// SPOTRATE's load at start-up: the grids of the dose tables and the
// altitude-to-depth table FT-GM.DAT (any number of pairs; a missing file
// is "File not found", a table the spline cannot use is refused with its
// reason on the screen). The screen is left as it is.
void LoadTables();
const dose::Grids& LoadedGrids();

// The checks of a place, in order: one message per failed check (none: the
// place can be computed). The date is not checked.
std::vector<std::string> ValidateLocation(const LocationRecord& record);

// The values of the place being computed, shared with the dose-rate
// procedures: CalcRate turns the latitude negative in the south and the
// longitude into east 0 to 360, and BeltDoseRate may change them further.
struct PlaceValues {
  float latitude = 0;
  float longitude = 0;
  float depth = 0;      // g/cm2
  float potential = 0;  // MV
};

// One epoch run for the place with the epoch's tables open: the rate in
// microrem per hour. Closes the tables.
float CalcRate(const LocationRecord& record, PlaceValues& place, dose::EpochTables& tables);

// What one place gives: its DATAOUT lines (error lines, or the RateLine),
// or, for a month index below 1, nothing but the screen line "  WHAT HO !".
struct PlaceResult {
  std::vector<std::string> lines;
  bool noEpoch = false;
};
inline constexpr const char* kNoEpochLine = "  WHAT HO !";

// Computes one place (LoadTables must have run). A place whose epoch table
// is missing or short, or whose depth lies outside the dose tables, gets
// one line "Error:  no dose rate, " and why, never a rate from zeros.
PlaceResult ComputePlace(const LocationRecord& record);

// Every place of DATAIN, until only blank lines remain, into DATAOUT; the
// "  WHAT HO !" lines go to the screen at the cursor.
void CalculateDatain();

}  // namespace locationrate
