// The shipped potential list: every month since 1958 in the line format,
// values that follow the solar cycles.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "demo-data/solar-cycle.h"
#include "main-program/potentials.h"
#include "testsupport/temp-work-dir.h"

namespace {

// Checks the potential list by parsing it into a map from "MM/YYYY" to megavolts, and by reading
// it from a file through the suite's own look-up. ParseList checks the line format as it goes, and
// Month builds the same seven-character keys, with month 0 for the whole-year line. The remaining
// checks call the model directly.
std::map<std::string, int> ParseList(const std::string& text) {
  std::map<std::string, int> values;
  std::size_t begin = 0;
  for (std::size_t end; (end = text.find("\r\n", begin)) != std::string::npos; begin = end + 2) {
    const std::string line = text.substr(begin, end - begin);
    EXPECT_EQ(line.size() > 8 ? line[7] : ' ', ',') << line;
    // emplace reports false for a key already present, so a repeated month fails here instead of
    // being dropped silently.
    EXPECT_TRUE(values.emplace(line.substr(0, 7), std::stoi(line.substr(8))).second) << line;
  }
  EXPECT_EQ(begin, text.size()) << "every line ends with CR LF";
  return values;
}

std::string Month(int month, int year) {
  char text[32];  // room for any two ints
  std::snprintf(text, sizeof text, "%02d/%04d", month, year);
  return text;
}

TEST(SolarCycle, ListHoldsEveryMonthAndYearFrom1958To2026InWholeMegavolts) {
  const std::map<std::string, int> values = ParseList(demo::PotentialListText());
  // 69 years of 13 lines make 897 entries; with every expected key found below, no extra line can
  // be present.
  EXPECT_EQ(values.size(), 69u * 13u);
  for (int year = 1958; year <= 2026; ++year) {
    for (int month = 0; month <= 12; ++month) {
      const auto it = values.find(Month(month, year));
      ASSERT_NE(it, values.end()) << Month(month, year);
      EXPECT_GE(it->second, 0);
      EXPECT_LE(it->second, 2000);
    }
  }
}

TEST(SolarCycle, MinimaAndMaximaFallInTheirHistoricalYears) {
  const std::map<std::string, int> v = ParseList(demo::PotentialListText());
  const auto year = [&v](int y) { return v.at(Month(0, y)); };
  for (const int minimum : {1965, 1976, 1986, 1996, 2009, 2019}) {
    SCOPED_TRACE(minimum);
    // The closest case is 1976, whose mid-year value falls on the 470 MV extreme at 1976.5.
    EXPECT_LT(year(minimum), 500);
    EXPECT_LT(year(minimum), year(minimum - 3));
    EXPECT_LT(year(minimum), year(minimum + 3));
  }
  for (const int maximum : {1958, 1968, 1980, 1990, 2001, 2014, 2024}) {
    SCOPED_TRACE(maximum);
    // 2014 has the weakest maximum, about 898 MV at mid-year.
    EXPECT_GT(year(maximum), 850);
  }
  // 2009 was the deepest minimum of the space age.
  for (const int other : {1965, 1976, 1986, 1996, 2019}) EXPECT_LT(year(2009), year(other));
}

TEST(SolarCycle, ListIsReadByThePotentialLookUp) {
  testsupport::TempWorkDir dir;
  testsupport::WriteFileBytes("MV-DATES.L99", demo::PotentialListText());
  float potential = 0, status = 0;
  mainprog::PotentialLookup("01/2009", potential, status);
  EXPECT_EQ(status, -20.0f);
  // January's line holds the mid-month value, and rounding to whole megavolts moves it by at most
  // 0.5.
  EXPECT_NEAR(potential, demo::ModelPotential(2009.0 + 0.5 / 12.0), 0.5);
  mainprog::PotentialLookup("00/1990", potential, status);
  EXPECT_EQ(status, -20.0f);
  EXPECT_NEAR(potential, demo::ModelPotential(1990.5), 0.5);
  mainprog::PotentialLookup("12/1957", potential, status);
  EXPECT_EQ(potential, -1.0f);
}

TEST(SolarCycle, ModelCoversItsCyclesOnly) {
  // 2008.9 ends one half cosine and starts the next; both give 290 there.
  EXPECT_NEAR(demo::ModelPotential(2008.9), 290.0, 1e-9);
  EXPECT_NEAR(demo::ModelPotential(2014.3), 900.0, 1e-9);
  EXPECT_THROW(demo::ModelPotential(1950.0), std::out_of_range);
  EXPECT_THROW(demo::ModelPotential(2031.0), std::out_of_range);
}

}  // namespace
