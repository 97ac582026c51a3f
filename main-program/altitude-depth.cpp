#include "main-program/altitude-depth.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "main-program/basic-text.h"
#include "platform/console.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/numbers.h"

namespace mainprog {
namespace {

using platform::StoreSingle;

AltitudeDepthTable g_loaded_table;

bool IsBlankLine(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

AltitudeDepthTable ReadAltitudeDepthTable(std::string_view fileName) {
  const std::string name(fileName);
  platform::TextInput in = platform::TextInput::Open(fileName);
  if (!in.AtEnd()) in.ReadLine();  // the heading

  std::vector<std::pair<float, float>> pairs;
  int lineNumber = 1;
  while (!in.AtEnd()) {
    const std::string line = in.ReadLine();
    ++lineNumber;
    // A blank line (a trailing one above all) is no pair.
    if (IsBlankLine(line)) continue;
    platform::TextInput items = platform::TextInput::FromBytes(line);
    float altitude = 0;
    float depth = 0;
    try {
      altitude = items.ReadItemNumber();
      depth = items.ReadItemNumber();
    } catch (const platform::BasicError& error) {
      if (error.number() == platform::kInputPastEndOfFile) {
        platform::Fail(error.number(), name + " line " + std::to_string(lineNumber) +
                                           ": an altitude and a depth are expected");
      }
      if (error.number() == platform::kOverflow) {
        platform::Fail(error.number(),
                       name + " line " + std::to_string(lineNumber) + ": a value is out of range");
      }
      throw;
    }
    pairs.emplace_back(altitude, depth);
  }

  // The spline needs two points at least, and divides by altitude
  // differences, so every altitude must differ.
  if (pairs.size() < 2) {
    platform::Fail(platform::kInputPastEndOfFile,
                   name + ": at least two altitude and depth pairs are needed, found " +
                       std::to_string(pairs.size()));
  }
  // Altitudes are distinct once checked, so any ascending sort gives the
  // order that exchange passes over the table would produce.
  std::stable_sort(pairs.begin(), pairs.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  for (std::size_t i = 1; i < pairs.size(); ++i) {
    if (pairs[i].first == pairs[i - 1].first) {
      platform::Fail(platform::kDivisionByZero,
                     name + ": the altitude " +
                         std::string(TrimLeadingBlanks(platform::NumberText(pairs[i].first))) +
                         " is given twice; every altitude must differ");
    }
  }

  AltitudeDepthTable table;
  table.ft.reserve(pairs.size());
  table.gm.reserve(pairs.size());
  for (const auto& [altitude, depth] : pairs) {
    table.ft.push_back(altitude);
    table.gm.push_back(depth);
  }
  return table;
}

void LoadTables(bool clearScreen) {
  if (clearScreen) platform::Cls();
  try {
    g_loaded_table = ReadAltitudeDepthTable("FT-GM.DAT");
  } catch (const platform::BasicError& error) {
    // The standard message alone would not tell what is wrong with the
    // table; its reason stays on the screen above it.
    if (error.number() != platform::kFileNotFound && !error.detail().empty()) {
      platform::Print(error.detail());
      platform::EndLine();
    }
    throw;
  }
}

const AltitudeDepthTable& LoadedAltitudeDepthTable() { return g_loaded_table; }

void FindInTable(std::span<const float> table, float x, int n, int& index, float& status) {
  status = -1;
  if (table.empty()) return;
  n = std::min<int>(n, static_cast<int>(table.size()) - 1);
  if (n < 0) return;

  // p is the smallest power of 2 not below n (at least 2); k probes.
  int p = 1;
  int k = 1;
  do {
    p *= 2;
    ++k;
  } while (n > p);

  int lo = 1;
  int hi = n;
  // INT of the half difference: floor, also when hi < lo (n = 0).
  auto middle = [&] {
    return static_cast<int>(std::floor(static_cast<long double>(hi - lo) / 2)) + lo;
  };
  int mid = middle();
  for (int j = 0; j < k; ++j) {
    if (mid < 0 || mid > n) return;
    if (table[mid] == x) {
      // Only a probe that found x is a hit, whatever the caller's index.
      index = mid;
      status = 1;
      return;
    }
    if (table[mid] > x) {
      hi = mid;
    } else {
      lo = mid;
    }
    mid = middle();
  }
}

void SplineAltToDepth(std::span<const float> FT, std::span<const float> GM, float& depth,
                      float altitude, int nFT) {
  if (nFT < 0 || static_cast<std::size_t>(nFT) >= FT.size() ||
      static_cast<std::size_t>(nFT) >= GM.size()) {
    platform::Fail(platform::kSubscriptOutOfRange, "SplineAltToDepth: top index outside the table");
  }
  int index = 0;
  float status = -1;
  FindInTable(FT, altitude, nFT, index, status);
  if (status >= 0) {
    depth = GM[index];
    return;
  }
  if (nFT == 0) {  // one point: nothing to interpolate
    depth = GM[0];
    return;
  }

  const std::size_t count = static_cast<std::size_t>(nFT) + 1;
  std::vector<float> h(count, 0), alpha(count, 0), l(count, 0), mu(count, 0), z(count, 0);
  std::vector<float> b(count, 0), c(count, 0), d(count, 0);
  using LD = long double;
  for (int i = 0; i < nFT; ++i) h[i] = StoreSingle(LD(FT[i + 1]) - FT[i]);
  for (int i = 1; i < nFT; ++i) {
    alpha[i] =
        StoreSingle(3 *
                    ((LD(FT[i]) - FT[i - 1]) * GM[i + 1] - (LD(FT[i + 1]) - FT[i - 1]) * GM[i] +
                     (LD(FT[i + 1]) - FT[i]) * GM[i - 1]) /
                    ((LD(FT[i]) - FT[i - 1]) * (LD(FT[i + 1]) - FT[i])));
  }
  // Natural ends: second derivative 0 at FT(0) and FT(nFT).
  l[0] = 1;
  mu[0] = 0;
  z[0] = 0;
  for (int i = 1; i < nFT; ++i) {
    l[i] = StoreSingle(2 * (LD(FT[i + 1]) - FT[i - 1]) - LD(h[i - 1]) * mu[i - 1]);
    mu[i] = StoreSingle(LD(h[i]) / l[i]);
    z[i] = StoreSingle((LD(alpha[i]) - LD(h[i - 1]) * z[i - 1]) / l[i]);
  }
  l[nFT] = 1;
  z[nFT] = 0;
  c[nFT] = 0;
  for (int j = nFT - 1; j >= 0; --j) {
    c[j] = StoreSingle(LD(z[j]) - LD(mu[j]) * c[j + 1]);
    b[j] =
        StoreSingle((LD(GM[j + 1]) - GM[j]) / h[j] - LD(h[j]) * (LD(c[j + 1]) + 2 * LD(c[j])) / 3);
    d[j] = StoreSingle((LD(c[j + 1]) - c[j]) / (3 * LD(h[j])));
  }

  // The first interval holding the altitude; outside the table the end
  // pieces extend the curve.
  int j = -1;
  for (int i = 0; i < nFT; ++i) {
    if (FT[i] <= altitude && altitude <= FT[i + 1]) {
      j = i;
      break;
    }
  }
  if (j < 0) j = altitude > FT[nFT] ? nFT - 1 : 0;

  const float t = StoreSingle(LD(altitude) - FT[j]);
  depth = StoreSingle(LD(GM[j]) + LD(b[j]) * t + LD(c[j]) * t * t + LD(d[j]) * t * t * t);
}

void SplineAltToDepth(const AltitudeDepthTable& table, float& depth, float altitude) {
  SplineAltToDepth(table.ft, table.gm, depth, altitude, table.TopIndex());
}

}  // namespace mainprog
