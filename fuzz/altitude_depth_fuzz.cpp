// FT-GM.DAT as the start-up load reads it, and the depth conversion over
// every table it accepts.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz-support.h"
#include "main-program/altitude-depth.h"
#include "platform/errors.h"
#include "platform/numbers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::WriteFile("FT-GM.DAT", fuzzsupport::AsText(data, size));
  try {
    mainprog::LoadTables();
  } catch (const platform::BasicError& e) {
    // A refused table: no pair on a line, too few pairs, an altitude twice,
    // a value no single holds.
    if (e.number() != platform::kInputPastEndOfFile && e.number() != platform::kOverflow &&
        e.number() != platform::kDivisionByZero) {
      throw;
    }
    return 0;
  }
  const mainprog::AltitudeDepthTable& table = mainprog::LoadedAltitudeDepthTable();
  if (table.ft.size() < 2 || table.ft.size() != table.gm.size()) {
    fuzzsupport::Broken("a table the spline cannot use was accepted");
  }
  for (std::size_t i = 1; i < table.ft.size(); ++i) {
    if (!(table.ft[i - 1] < table.ft[i])) fuzzsupport::Broken("the altitudes are not ascending");
  }

  // The knots, the points between and beyond them, and altitudes taken
  // from the input's own bytes.
  std::vector<float> altitudes;
  for (std::size_t i = 0; i < table.ft.size() && i < 64; ++i) {
    altitudes.push_back(table.ft[i]);
    if (i + 1 < table.ft.size()) {
      altitudes.push_back(
          platform::StoreSingle((static_cast<long double>(table.ft[i]) + table.ft[i + 1]) / 2));
    }
  }
  altitudes.push_back(platform::StoreSingle(static_cast<long double>(table.ft.front()) - 1));
  altitudes.push_back(platform::StoreSingle(static_cast<long double>(table.ft.back()) + 1));
  for (std::size_t i = 0; i + 4 <= size && i < 64; i += 4) {
    float a;
    std::memcpy(&a, data + i, sizeof a);
    if (std::isfinite(a)) altitudes.push_back(a);
  }
  for (const float altitude : altitudes) {
    float depth = 0;
    mainprog::SplineAltToDepth(table, depth, altitude);
    int index = 0;
    float status = 0;
    mainprog::FindInTable(table.ft, altitude, table.TopIndex(), index, status);
    if (status == 1 && (index < 0 || index > table.TopIndex() || table.ft[index] != altitude)) {
      fuzzsupport::Broken("FindInTable reported a hit that is none");
    }
  }
  return 0;
}
