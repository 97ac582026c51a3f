// makedemo into a scratch directory from a small airport list, then
// reindex there: every file the programs require, in its form.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "demo-data/demo-directory.h"
#include "demo-data/tests/demo-airports.h"
#include "main-program/airport-lookup.h"
#include "main-program/altitude-depth.h"
#include "main-program/flight-file.h"
#include "platform/files.h"
#include "testsupport/temp-work-dir.h"

namespace fs = std::filesystem;

namespace {

using testsupport::FileIsThere;
using testsupport::ReadFileBytes;

// Runs the built makedemo and reindex programs through a shell and checks the files they leave,
// some byte for byte and some through the suite's own readers. SetUp gives each test a list of
// nine airports, and MakeDemo turns a list into the subdirectory demo. RunCommand sends output to
// stdout.txt and stderr.txt in the current directory, so a test has to read them before the next
// run there replaces them. A command that does not exit normally yields -1, which matches no exit
// status.
int RunCommand(const std::string& command) {
  const int status = std::system((command + " >stdout.txt 2>stderr.txt").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The airports of the demo flights and a few more, as the converter writes them.
const std::string kTinyList =
    std::string(demotest::kDemoFlightAirports) +
    "EGLC\tEGLC\tLCY\tLondon City Airport\tLondon\t51.505299\t0.055278\t19\tno\n"
    "5A8\t5A8\tWKK\tAleknagik / New Airport\tAleknagik\t59.2826\t-158.617996\t66\tyes\n";

class DemoDirectory : public ::testing::Test {
 protected:
  // dir_ is already constructed when SetUp runs, so the relative name lands in the scratch
  // directory.
  void SetUp() override { testsupport::WriteFileBytes("airports.tsv", kTinyList); }
  int MakeDemo(const std::string& list = "airports.tsv") {
    // The single quotes keep a build path with spaces as one shell word; the list name is not
    // quoted.
    return RunCommand("'" SUITE_BIN_DIR "/makedemo' " + list + " demo");
  }
  testsupport::TempWorkDir dir_;
};

TEST_F(DemoDirectory, HoldsEveryRequiredFileInItsForm) {
  ASSERT_EQ(MakeDemo(), 0) << ReadFileBytes("stderr.txt");
  fs::current_path("demo");
  // CITY.NDX and PORT.NDX come from reindex, not makedemo, so it must run inside demo before the
  // sizes are checked. From here on stderr.txt is the one in demo.
  ASSERT_EQ(RunCommand("'" SUITE_BIN_DIR "/reindex'"), 0) << ReadFileBytes("stderr.txt");

  // The data files of the start-up checks of both dose runs.
  struct Sized {
    const char* name;
    std::uintmax_t bytes;
  };
  // Sizes follow from the list: the seven demo airports go to VORN, while EGLC (no scheduled
  // service) and 5A8 (no ICAO code) go to VURK. Both indexes cover all nine airports at 12 bytes
  // each, 108 in total.
  const Sized sized[] = {
      {"VORN", 7 * 91},          {"VURK", 2 * 91},          {"FILE-1.V4", 0},
      {"NEWCUTOF", 515520},      {"NEWCUTOF.065", 515520},  {"NEWCUTOF.090", 515520},
      {"NEWCUTOF.095", 515520},  {"EFF-D-41.L99", 30668},   {"EFF-DOSE.065", 392700},
      {"EFF-DOSE.08A", 392700},  {"EFF-DOSE.090", 392700},  {"EFF-DOSE.095", 392700},
      {"CITY.NDX", 9 * 12},      {"PORT.NDX", 9 * 12},      {"PRINTER", 7},
      {"PRINT1.BAT", 27},        {"PRINT2.BAT", 27},        {"PRINT3.BAT", 27},
  };
  for (const Sized& s : sized) {
    SCOPED_TRACE(s.name);
    ASSERT_TRUE(FileIsThere(s.name));
    EXPECT_EQ(fs::file_size(s.name), s.bytes);
  }
  for (const char* name : {"CODES", "KOVAMAIN.HLP", "FT-GM.DAT", "MV-DATES.L99", "DEMO.BIG"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(FileIsThere(name));
    EXPECT_GT(fs::file_size(name), 0u);
  }

  EXPECT_EQ(ReadFileBytes("PRINTER"), "LPT1:\r\n");
  EXPECT_EQ(ReadFileBytes("PRINT1.BAT"), "TYPE KOVA-OUT.TXT > LPT1:\r\n");
  EXPECT_EQ(ReadFileBytes("PRINT2.BAT"), "TYPE KOVA-OUT.TXT > LPT2:\r\n");
  EXPECT_EQ(ReadFileBytes("PRINT3.BAT"), "TYPE KOVA-OUT.TXT > LPT3:\r\n");
  EXPECT_TRUE(ReadFileBytes("KOVAMAIN.HLP").ends_with("\r\n2\r\n3\r\n"));

  const mainprog::AltitudeDepthTable table = mainprog::ReadAltitudeDepthTable();
  float depth = 0;
  for (const auto& [kft, expected] : {std::pair{0.0f, 1033.2f}, {35.0f, 243.1f}, {40.0f, 191.2f}}) {
    mainprog::SplineAltToDepth(table, depth, kft);
    EXPECT_NEAR(depth, expected, 0.5) << kft;
  }
  EXPECT_GE(table.ft.back(), 90.0f);

  // Every demo flight reads back whole, and both of its airports are found.
  platform::TextInput flights = platform::TextInput::Open("DEMO.BIG");
  // The loop below reads all five flights from the same input, so counting has to leave it at the
  // first flight.
  EXPECT_EQ(mainprog::CountFlights(flights), 5);
  for (int i = 0; i < 5; ++i) {
    mainprog::FlightProfile f;
    ASSERT_TRUE(mainprog::ReadFlightProfileItems(flights, f));
    SCOPED_TRACE(f.identification);
    EXPECT_EQ(f.legs.size(), static_cast<std::size_t>(f.n));
    EXPECT_EQ(f.separator, mainprog::kFlightSeparator);
    // The last flight names SFO and LAX, which are only IATA codes in the list, so they are found
    // as aliases of KSFO and KLAX.
    EXPECT_FALSE(mainprog::LookupAirportCode(f.origin).notFound);
    EXPECT_FALSE(mainprog::LookupAirportCode(f.destination).notFound);
  }
  EXPECT_TRUE(flights.AtEnd());
}

TEST_F(DemoDirectory, ARebuildKeepsTheUsersOwnAirportFile) {
  ASSERT_EQ(MakeDemo(), 0) << ReadFileBytes("stderr.txt");
  // 89 characters and CR LF make 91 bytes, the length of one airport record.
  const std::string own = std::string(89, 'x') + "\r\n";
  testsupport::WriteFileBytes("demo/FILE-1.V4", own);
  // Spoiling VORN proves that the second run really rewrites files, so the kept FILE-1.V4 is not
  // just the result of a run that did nothing.
  testsupport::WriteFileBytes("demo/VORN", "spoilt");
  ASSERT_EQ(MakeDemo(), 0) << ReadFileBytes("stderr.txt");
  EXPECT_EQ(ReadFileBytes("demo/FILE-1.V4"), own);
  EXPECT_EQ(fs::file_size("demo/VORN"), 7u * 91u);
}

TEST_F(DemoDirectory, FlightFileIsWhatTheFlightEntryProgramWrites) {
  const std::string text = demo::DemoFlightFileText();
  EXPECT_TRUE(text.starts_with("NEW YORK-LONDON\r\n01/2009\r\nKJFK\r\nEGLL\r\n2\r\n20\r\n"
                               "35000,  170\r\n37000,  185\r\n25\r\n___________\r\n"));
  EXPECT_TRUE(text.ends_with("SAN FRANCISCO-L.A.\r\n10/2024\r\nSFO\r\nLAX\r\n1\r\n18\r\n33000,  32\r\n25\r\n"
                             "___________\r\n"));
  for (const auto& f : demo::DemoFlights()) {
    SCOPED_TRACE(f.identification);
    EXPECT_LE(f.identification.size(), 20u);
    // Seven characters is the MM/YYYY form, as in 01/2009.
    EXPECT_EQ(f.date.size(), 7u);
  }
}

TEST_F(DemoDirectory, AListWithoutADemoAirportWritesNothing) {
  std::string list = kTinyList;
  // Erases from the start of the YSSY line up to the KSFO line that follows it, so the list stays
  // well formed and lacks just that airport.
  list.erase(list.find("YSSY"), list.find("KSFO") - list.find("YSSY"));
  testsupport::WriteFileBytes("short.tsv", list);
  EXPECT_NE(MakeDemo("short.tsv"), 0);
  EXPECT_NE(ReadFileBytes("stderr.txt").find("YSSY"), std::string::npos);
  EXPECT_FALSE(fs::exists("demo"));
}

TEST_F(DemoDirectory, AMalformedListWritesNothing) {
  testsupport::WriteFileBytes("bad.tsv", std::string(kTinyList) + "ZZZZ\tonly three\tfields\n");
  EXPECT_NE(MakeDemo("bad.tsv"), 0);
  EXPECT_NE(ReadFileBytes("stderr.txt").find("line 11"), std::string::npos) << ReadFileBytes("stderr.txt");
  EXPECT_FALSE(fs::exists("demo"));
  EXPECT_NE(MakeDemo("missing.tsv"), 0);
  EXPECT_FALSE(fs::exists("demo"));
}

}  // namespace
