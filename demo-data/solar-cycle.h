// A model of the heliocentric potential through the solar cycles since
// 1958, and the shipped potential list MV-DATES.L99 made from it.
#pragma once

#include <string>

namespace demo {

// One extreme of the model: a solar minimum or maximum, the time of the
// smoothed sunspot extreme as a decimal year, the potential it is given.
struct SolarExtreme {
  double year;
  double megavolts;
};

// Heliocentric potential in MV at a time (decimal year, 1954.3 to 2030.5):
// a half cosine from each extreme to the next.
double ModelPotential(double year);

// The text of MV-DATES.L99: for every year from 1958 to `lastYear`, the
// whole-year line 00/YYYY (the value at mid-year), then one line per
// month with the value at mid-month; each "MM/YYYY,potential" in whole
// megavolts, CR LF.
std::string PotentialListText(int lastYear = 2026);

}  // namespace demo
