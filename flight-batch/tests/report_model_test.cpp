// The batch report of the real tripdose against a model of the report
// written here on its own: the flight file typed as text, the report's
// lines built from the words of its format, the dose pictures formatted by
// the C library (which rounds the exact binary value half to even), and
// SUMDOSE a stand-in answering each run with the next scripted total (in
// turn, the first again after the last), so
// every step of the picture table is reached.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "flight-batch/batch-report.h"
#include "flight-batch/tests/batch-fixture.h"
#include "testsupport/program-run.h"
#include "testsupport/temp-work-dir.h"

namespace {

using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

const std::string kBin = SUITE_BIN_DIR;
const std::string kStandIns = STANDIN_DIR;

// --- The flight file, as the flight entry program writes it ---------------

std::string Record(const std::string &title, const std::string &date,
                   const std::string &origin, const std::string &destination,
                   const std::string &n,
                   const std::vector<std::string> &altitudeLines) {
  std::string text = title + "\r\n" + date + "\r\n" + origin + "\r\n" +
                     destination + "\r\n" + n + "\r\n20\r\n";
  for (const std::string &line : altitudeLines)
    text += line + "\r\n";
  return text + "25\r\n___________\r\n";
}

// --- The model of the report ------------------------------------------------

std::string L(const std::string &line) { return line + "\r\n"; }
const std::string kDashes(50, '-');

// A whole number in the print format: a leading blank, the digits, a blank.
std::string Printed(int value) { return " " + std::to_string(value) + " "; }

std::string TripLine(int k) { return L("Trip #" + Printed(k)); }

// One numeric field of an output picture: `before` digit positions, the
// point, `after` positions; too wide a number is written whole behind "%".
std::string Picture(int before, int after, float value) {
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.*f", after,
                static_cast<double>(value));
  std::string text = digits;
  const int whole = static_cast<int>(text.find('.'));
  if (whole > before)
    return "%" + text;
  return std::string(before - whole, ' ') + text;
}

// The dose line: E = total / 100 and M = E / 1000, singles both; the first
// step of the table that E matches picks the two pictures.
std::string DoseLine(float total) {
  const float e = static_cast<float>(static_cast<long double>(total) / 100);
  const float m = static_cast<float>(static_cast<long double>(e) / 1000);
  struct Step {
    int eBefore, eAfter;
    const char *unit;
    int mAfter;
  };
  Step s;
  if (e >= 9.95f) {
    s = {3, 1, "microsieverts", 4};
  } else if (e > 1.0f && e < 9.95f) {
    s = {1, 2, "microsieverts", 4};
  } else if (e == 1.0f) {
    s = {1, 2, "microsievert", 4};
  } else if (e >= 0.1f && e < 1.0f) {
    s = {1, 2, "microsievert", 5};
  } else if (e >= 0.01f && e < 0.1f) {
    s = {1, 3, "microsievert", 6};
  } else {
    s = {1, 4, "microsievert", 7};
  }
  return " Effective dose " + Picture(s.eBefore, s.eAfter, e) + " " + s.unit +
         " (" + Picture(1, s.mAfter, m) + " millisievert)";
}

struct Place {
  std::string city, code;
};
std::string Display(const Place &p) { return p.city + " (" + p.code + ")"; }

std::string ResultBlock(const std::string &title, const Place &origin,
                        const Place &destination, const std::string &date,
                        int potential, float total) {
  return L(" " + title) + L(" Origin  " + Display(origin)) +
         L(" Destination  " + Display(destination)) + L(" Date " + date) +
         L(" Heliocentric potential" + Printed(potential) + "MV") +
         L(DoseLine(total)) + L(kDashes);
}

std::string ErrorBlock(const std::string &title,
                       const std::vector<std::string> &lines) {
  std::string out = L("") + L(title);
  for (const std::string &line : lines)
    out += L(line);
  return out + L(kDashes);
}

std::vector<std::string> Code1(const std::string &date) {
  return {date + " - No heliocentric potential in database for this date"};
}
std::vector<std::string> Code2(const std::string &code) {
  return {code + " - ICAO code not in database"};
}
const std::vector<std::string> kCode3 = {
    "Cannot calculate flight dose:",
    "Origin and destination airports are identical",
    "or less then 10 nautical miles apart.",
    "(Make corrections in appropriate .BIG file", "with text editor)"};
const std::vector<std::string> kCode6 = {
    " Data or formatting errors in file ",
    "(Make corrections in appropriate .BIG file", "with text editor)"};
const std::vector<std::string> kCode7 = {" Altitude too high for program "};
std::vector<std::string> Code8(const std::string &date) {
  return {date, "Wrong date format.  Correct format is MM/YYYY"};
}

const Place kAlpha{"ALPHA CITY", "KAAA"}, kBravo{"BRAVO CITY", "EBBB"},
    kAlphaAlias{"ALPHA CITY", "AAA/KAAA"}, kGolf{"GOLF CITY", "YGGG"};

// Totals (microrem) for every step of the picture table, the ties of its
// rounding and the overflow of "###.#".
const std::vector<std::string> kTotals = {
    "4000",   // E 40: ###.#
    "123456", // E 1234.56: "%" in front
    "995",    // E 9.95 as a single, just below 9.95: still the first step
    "1025",   // E 10.25 exactly: the tie goes to 10.2
    "100",    // E 1: the singular
    "101",    // E 1.01: the plural
    "112.5",  // E 1.125 exactly: the tie goes to 1.12
    "50",     // E 0.5
    "12.5",   // E 0.125 exactly: 0.12
    "5",      // E 0.05
    "0.5",    // E 0.005
    "99999",  // E 999.99: rounds up past the picture, "%1000.0"
    "10",     // E 0.1, the lowest of its step
    "1",      // E 0.01
    "0.1",    // E 0.001
    "0",      // no dose at all: below every step, the pictures of the last
    "99949",  // E 999.49: "999.5" just fits
    "99995",  // E 999.95 as a single, just above: "%1000.0"
};

float TotalOf(const std::string &text) { return std::stof(text); }

// The dose line over many totals: eighths of a microrem (ties of every
// picture in E and in M) and totals spread over every step.
TEST(ReportModelDoseLine, TheWritersDoseLineIsTheModelsForEveryTotal) {
  std::vector<float> totals;
  for (int i = 0; i <= 1600000; i += 7)
    totals.push_back(static_cast<float>(i) / 8);
  unsigned state = 12345;
  for (int i = 0; i < 100000; ++i) {
    state = state * 1103515245u + 12345u;
    const float unit =
        static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    totals.push_back(static_cast<float>(std::pow(10.0, -1.0 + 7.0 * unit)));
  }
  int wrong = 0;
  for (const float total : totals) {
    if (flightbatch::DoseLine(total) == DoseLine(total))
      continue;
    if (++wrong <= 5) {
      ADD_FAILURE() << "total " << total << ": " << flightbatch::DoseLine(total)
                    << " | " << DoseLine(total);
    }
  }
  EXPECT_EQ(wrong, 0);
}

class ReportModelTest : public ::testing::Test {
protected:
  void SetUp() override {
    batchfixture::WriteDataDirectory();
    program_ = testsupport::ProgramDirectoryWith(
                   {{kBin + "/tripdose", "tripdose"},
                    {kStandIns + "/tripdose-standin-scripted", "sumdose"},
                    {kBin + "/arclen", "arclen"}}) +
               "/tripdose";
  }
  testsupport::ProgramRun Run(const std::vector<std::string> &args) {
    std::string totals;
    for (const std::string &t : kTotals)
      totals += t + "\n";
    WriteFileBytes("TOTALS", totals);
    std::remove("TOTALS.N");
    return testsupport::RunProgram(program_, args);
  }
  testsupport::TempWorkDir dir_;
  std::string program_;
};

// Computed flights after the others, enough for every scripted total.
std::vector<std::string> ExtraTitles() {
  std::vector<std::string> titles;
  for (int i = 10; i <= 21; ++i)
    titles.push_back("Flight " + std::to_string(i));
  return titles;
}
std::string Upper(std::string text) {
  for (char &c : text)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Flights computed, between them one of every error code, each written so
// that a wrong skip would misread the flight after it.
std::string FlightFile() {
  const std::vector<std::string> one = {"35000,  170"};
  const std::vector<std::string> two = {"35000,  170", "37000,  185"};
  std::string text;
  text += Record("Flight one", "01/1999", "KAAA", "EBBB", "2", two);
  text += Record("short date", "7/1999", "KAAA", "EBBB", "1", one); // 8
  text += Record("Flight two", "01/1999", "aaa", "EBBB", "2", two);
  text += Record("no potential", "05/1980", "KAAA", "EBBB", "2", two); // 1
  text += Record("Flight three", "03/2000", "KAAA", "yggg  ", "1", one);
  text += Record("origin unknown", "01/1999", "ZZZZ", "EBBB", "2", two); // 2
  text += Record("Flight four", "00/1999", "EBBB", "KAAA", "2", two);
  text +=
      Record("destination unknown", "01/1999", "KAAA", "qqqq", "2", two); // 2
  text += Record("Flight five", "01/1999", "KAAA", "EBBB", "2", two);
  text += Record("same place", "01/1999", "KAAA", "KEEE", "1", one); // 3
  text += Record("Flight six", "01/1999", "KAAA", "EBBB", "2", two);
  text += Record("three miles", "01/1999", "KAAA", "KFFF", "1", one); // 3
  text += Record("Flight seven", "01/1999", "KAAA", "EBBB", "2", two);
  text += Record("wrong count", "01/1999", "KAAA", "EBBB", "3", two); // 6
  text += Record("Flight eight", "01/1999", "KAAA", "EBBB", "2", two);
  text += Record("too high", "01/1999", "KAAA", "EBBB", "2",
                 {"35000,  170", "87299,  10"}); // 7
  text += Record("Flight nine", "01/1999", "KAAA", "EBBB", "2",
                 {"35000,  170", "87298,  10"});
  for (const std::string &title : ExtraTitles()) {
    text += Record(title, "01/1999", "KAAA", "EBBB", "2", two);
  }
  return text;
}

TEST_F(ReportModelTest, EveryCodeAndEveryPictureStepByteForByte) {
  WriteFileBytes("MODEL.BIG", FlightFile());
  const testsupport::ProgramRun run = Run({"model.big"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, "");

  std::string expected;
  int k = 0, t = 0;
  auto result = [&](const std::string &title, const Place &o, const Place &d,
                    const std::string &date, int potential) {
    expected +=
        TripLine(++k) + ResultBlock(title, o, d, date, potential,
                                    TotalOf(kTotals[t++ % kTotals.size()]));
  };
  auto error = [&](const std::string &title,
                   const std::vector<std::string> &lines) {
    expected += TripLine(++k) + ErrorBlock(title, lines);
  };
  result("FLIGHT ONE", kAlpha, kBravo, "01/1999", 764);
  error("short date", Code8("7/1999"));
  result("FLIGHT TWO", kAlphaAlias, kBravo, "01/1999", 764);
  error("no potential", Code1("05/1980"));
  result("FLIGHT THREE", kAlpha, kGolf, "03/2000", 1100);
  error("ORIGIN UNKNOWN", Code2("ZZZZ"));
  result("FLIGHT FOUR", kBravo, kAlpha, "00/1999", 650);
  error("DESTINATION UNKNOWN", Code2("QQQQ"));
  result("FLIGHT FIVE", kAlpha, kBravo, "01/1999", 764);
  error("SAME PLACE", kCode3);
  result("FLIGHT SIX", kAlpha, kBravo, "01/1999", 764);
  error("THREE MILES", kCode3);
  result("FLIGHT SEVEN", kAlpha, kBravo, "01/1999", 764);
  error("WRONG COUNT", kCode6);
  result("FLIGHT EIGHT", kAlpha, kBravo, "01/1999", 764);
  error("TOO HIGH", kCode7);
  result("FLIGHT NINE", kAlpha, kBravo, "01/1999", 764);
  for (const std::string &title : ExtraTitles()) {
    result(Upper(title), kAlpha, kBravo, "01/1999", 764);
  }
  ASSERT_GE(t, static_cast<int>(kTotals.size())); // every total taken
  EXPECT_EQ(ReadFileBytes("MODEL.ANS"), expected);
}

TEST_F(ReportModelTest, TheMonthOfTheCommandLineIsEveryFlightsDate) {
  WriteFileBytes("MODEL.BIG", FlightFile());
  struct Case {
    std::vector<std::string> args;
    std::string date;
    int potential; // -1: none for the month
  };
  const std::vector<Case> cases = {
      {{"MODEL.BIG", "07/1999"}, "07/1999", 700},
      {{"model.big", "05/1980", "third"}, "05/1980", -1},
      {{"MODEL.BIG", "7/1999"}, "7/1999", -1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.date);
    const testsupport::ProgramRun run = Run(c.args);
    EXPECT_EQ(run.status, 0) << run.err;
    std::string expected;
    int k = 0, t = 0;
    // Every flight has the month: the short date and the missing potential
    // are gone, the other reports stay, the month is on every result.
    auto result = [&](const std::string &title, const std::string &raw,
                      const Place &o, const Place &d) {
      expected += TripLine(++k);
      if (c.date.size() < 7) {
        expected += ErrorBlock(raw, Code8(c.date));
      } else if (c.potential < 0) {
        expected += ErrorBlock(raw, Code1(c.date));
      } else {
        expected += ResultBlock(title, o, d, c.date, c.potential,
                                TotalOf(kTotals[t++ % kTotals.size()]));
      }
    };
    auto error = [&](const std::string &title, const std::string &raw,
                     const std::vector<std::string> &lines) {
      expected += TripLine(++k);
      if (c.date.size() < 7) {
        expected += ErrorBlock(raw, Code8(c.date));
      } else if (c.potential < 0) {
        expected += ErrorBlock(raw, Code1(c.date));
      } else {
        expected += ErrorBlock(title, lines);
      }
    };
    result("FLIGHT ONE", "Flight one", kAlpha, kBravo);
    result("SHORT DATE", "short date", kAlpha, kBravo);
    result("FLIGHT TWO", "Flight two", kAlphaAlias, kBravo);
    result("NO POTENTIAL", "no potential", kAlpha, kBravo);
    result("FLIGHT THREE", "Flight three", kAlpha, kGolf);
    error("ORIGIN UNKNOWN", "origin unknown", Code2("ZZZZ"));
    result("FLIGHT FOUR", "Flight four", kBravo, kAlpha);
    error("DESTINATION UNKNOWN", "destination unknown", Code2("QQQQ"));
    result("FLIGHT FIVE", "Flight five", kAlpha, kBravo);
    error("SAME PLACE", "same place", kCode3);
    result("FLIGHT SIX", "Flight six", kAlpha, kBravo);
    error("THREE MILES", "three miles", kCode3);
    result("FLIGHT SEVEN", "Flight seven", kAlpha, kBravo);
    error("WRONG COUNT", "wrong count", kCode6);
    result("FLIGHT EIGHT", "Flight eight", kAlpha, kBravo);
    error("TOO HIGH", "too high", kCode7);
    result("FLIGHT NINE", "Flight nine", kAlpha, kBravo);
    for (const std::string &title : ExtraTitles())
      result(Upper(title), title, kAlpha, kBravo);
    EXPECT_EQ(ReadFileBytes("MODEL.ANS"), expected);
  }
}

} // namespace
