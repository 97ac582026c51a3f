#include "demo-data/solar-cycle.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <stdexcept>

#include "platform/numbers.h"

namespace demo {
namespace {

// Minima and maxima of solar cycles 19 to 25 at the times of their smoothed
// sunspot extremes, the next minimum as predicted. Potentials: about
// 300-450 MV at the minima (lowest in 2009) and 900-1450 MV at the maxima
// (cycle 19 the strongest, cycle 24 the weakest).
constexpr SolarExtreme kExtremes[] = {
    {1954.3, 420},   // minimum before cycle 19
    {1958.2, 1450},  // maximum of cycle 19
    {1964.8, 420},   {1968.9, 1050},  // cycle 20
    {1976.5, 470},   {1979.9, 1300},  // cycle 21
    {1986.8, 430},   {1989.9, 1400},  // cycle 22
    {1996.6, 400},   {2001.0, 1200},  // cycle 23
    {2008.9, 290},   {2014.3, 900},   // cycle 24
    {2019.9, 330},   {2024.8, 1100},  // cycle 25
    {2030.5, 350},   // predicted minimum
};
constexpr double kPi = 3.14159265358979323846;

}  // namespace

double ModelPotential(double year) {
  for (std::size_t i = 0; i + 1 < std::size(kExtremes); ++i) {
    const SolarExtreme& a = kExtremes[i];
    const SolarExtreme& b = kExtremes[i + 1];
    if (year >= a.year && year <= b.year) {
      const double phase = (year - a.year) / (b.year - a.year);
      return a.megavolts + (b.megavolts - a.megavolts) * (1.0 - std::cos(kPi * phase)) / 2.0;
    }
  }
  throw std::out_of_range("no solar cycle modelled for this year");
}

std::string PotentialListText(int lastYear) {
  std::string text;
  char line[32];
  for (int year = 1958; year <= lastYear; ++year) {
    for (int month = 0; month <= 12; ++month) {
      const double t = month == 0 ? year + 0.5 : year + (month - 0.5) / 12.0;
      const long long mv = platform::RoundEven(ModelPotential(t));
      std::snprintf(line, sizeof line, "%02d/%04d,%lld\r\n", month, year, mv);
      text += line;
    }
  }
  return text;
}

}  // namespace demo
