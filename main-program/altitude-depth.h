// Altitude to atmospheric depth: the table FT-GM.DAT of altitude (thousands
// of feet) against depth (g/cm2), an exact-match search in it and a natural
// cubic spline through all its points.
#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace mainprog {

// AltitudeDepthTable: the pairs of FT-GM.DAT, ascending by altitude once
// loaded. FT holds the altitudes, GM the depths at them.
struct AltitudeDepthTable {
  std::vector<float> ft;  // FT: altitudes, thousands of feet, all different
  std::vector<float> gm;  // GM: depths, g/cm2
  // nFT, the top index shared by the conversion procedures.
  int TopIndex() const { return static_cast<int>(ft.size()) - 1; }
};

// Reads FT-GM.DAT (reference data, opened read-only): a heading line, then
// one "altitude, depth" pair a line in any order; blank lines are skipped.
// The pairs are sorted ascending by altitude. A table the spline cannot use
// is refused with a BasicError whose detail says why: a line without its
// depth, fewer than two pairs, or an altitude given twice.
AltitudeDepthTable ReadAltitudeDepthTable(std::string_view fileName = "FT-GM.DAT");

// KOVAMAIN's and TRIPDOSE's start-up load: clears the screen, reads
// FT-GM.DAT into the table the route builder uses. A refused table shows
// its reason on the screen before the error ends the program. SPOTRATE's
// load leaves the screen as it is (clearScreen false).
void LoadTables(bool clearScreen = true);
// The table LoadTables loaded (empty before).
const AltitudeDepthTable& LoadedAltitudeDepthTable();

// Exact-match bisection over table(1..n) of an ascending table, with a
// fixed number of probes. On a hit `index` receives the position and
// `status` is 1; otherwise `index` is left alone and `status` is -1. Index 0
// and (for n of 2 or more) index n are never reported as hits. n beyond the
// table's end is taken as its last index.
void FindInTable(std::span<const float> table, float x, int n, int& index, float& status);

// Depth in g/cm2 at `altitude` (thousands of feet): the table depth on an
// exact hit, else the natural cubic spline through FT(0..nFT), GM(0..nFT),
// whose first and last pieces extend the curve outside the table. Every
// coefficient is a single; formulas are evaluated in extended precision.
void SplineAltToDepth(std::span<const float> FT, std::span<const float> GM, float& depth,
                      float altitude, int nFT);
// The same over a loaded table, with its own top index.
void SplineAltToDepth(const AltitudeDepthTable& table, float& depth, float altitude);

}  // namespace mainprog
