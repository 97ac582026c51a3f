// End-to-end runs of the real tripdose, sumdose and arclen (and of
// stand-ins for the children) on working directories built here; the
// batch report file is checked byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "flight-batch/tests/batch-fixture.h"
#include "platform/directory-lock.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "testsupport/program-run.h"
#include "testsupport/temp-work-dir.h"

namespace {

namespace fs = std::filesystem;
using batchfixture::BigText;
using batchfixture::Flight;
using testsupport::FileIsThere;
using testsupport::ReadFileBytes;
using testsupport::TempWorkDir;
using testsupport::WriteFileBytes;

// Both paths come from the build as string macros. The code adds "/" and the file name itself.
const std::string kBin = SUITE_BIN_DIR;
const std::string kStandIns = STANDIN_DIR;
// Fifty hyphens. Result and Error both close their block with this line, so a change here alters
// the expected bytes of nearly every test.
const std::string kRule(50, '-');

using testsupport::ProgramRun;
using testsupport::RunProgram;

// Runs the copy in the build's program directory, where the real children are used. Tests that
// swap or leave out a child call RunProgram on a ProgramDirectory path instead.
ProgramRun Tripdose(const std::vector<std::string>& args) {
  return RunProgram(kBin + "/tripdose", args);
}

// A program directory of its own: tripdose with the given children.
std::string ProgramDirectory(const std::string& sumdose, const std::string& arclen) {
  std::vector<std::pair<std::string, std::string>> copies = {{kBin + "/tripdose", "tripdose"}};
  if (!sumdose.empty()) copies.emplace_back(sumdose, "sumdose");
  if (!arclen.empty()) copies.emplace_back(arclen, "arclen");
  return testsupport::ProgramDirectoryWith(copies) + "/tripdose";
}

// Puts CR LF after each line, the last included, so blocks can be joined with + and nothing
// between them. An empty list gives an empty string.
std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

// The blank after the number is part of the report: Trip(2) is "Trip # 2 " and CR LF. The line is
// kept apart from Result and Error because a run can end after the trip line with no block below
// it.
std::string Trip(int k) { return Lines({"Trip # " + std::to_string(k) + " "}); }

// Each line but the rule starts with a blank. The dose argument brings a blank of its own, as in
// kForty, so two blanks stand between "dose" and the figure. Potential and dose are passed as
// finished text; nothing is computed or rounded here.
std::string Result(const std::string& title, const std::string& origin,
                   const std::string& destination, const std::string& date,
                   const std::string& potential, const std::string& dose) {
  return Lines({" " + title, " Origin  " + origin, " Destination  " + destination, " Date " + date,
                " Heliocentric potential " + potential + " MV", " Effective dose " + dose, kRule});
}

// Unlike Result, an error block opens with an empty line and its title has no leading blank. The
// lines are taken as given, so a caller that needs a leading blank must write it, as " Altitude
// too high for program " does.
std::string Error(const std::string& title, const std::vector<std::string>& lines) {
  std::vector<std::string> all = {"", title};
  all.insert(all.end(), lines.begin(), lines.end());
  all.push_back(kRule);
  return Lines(all);
}

// These two lines close both the message for airports too close together and the one for data
// errors.
const std::vector<std::string> kCorrections = {"(Make corrections in appropriate .BIG file",
                                               "with text editor)"};

// 400 minutes of flying: 40 microsieverts at the fixture's rate.
mainprog::FlightProfile Good(const std::string& title, const std::string& date = "01/1999",
                             const std::string& origin = "KAAA",
                             const std::string& destination = "EBBB") {
  // The minutes are 20 + 170 + 185 + 25 = 400. Changing one of them makes kForty wrong wherever a
  // Good flight is expected.
  return Flight(title, date, origin, destination, 20, {{35000, 170}, {37000, 185}}, 25);
}
const std::string kForty = " 40.0 microsieverts (0.0400 millisievert)";

class TripdoseTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so dir_ is there before SetUp runs and
  // the data files land in that test's own scratch directory. The tests rely on this when they use
  // bare names such as "VORN" or "F.BIG", and when they delete data files.
  void SetUp() override { batchfixture::WriteDataDirectory(); }
  TempWorkDir dir_;
};

// Nearly every faulty record is followed by a good one. If tripdose left lines of a rejected
// record unread, or read too many, the good flight after it would come out wrong, so each pair
// checks the reading position as well as the message.
TEST_F(TripdoseTest, EveryErrorCodeIsReportedAndTheNextFlightIsReadCorrectly) {
  std::vector<mainprog::FlightProfile> flights = {
      Flight("short date", "7/1999", "KAAA", "EBBB", 20, {{35000, 170}}, 25),
      Good("AFTER CODE 8"),
      Flight("no potential", "05/1980", "KAAA", "EBBB", 20, {{35000, 170}}, 25),
      Good("AFTER CODE 1"),
      Flight("origin unknown", "01/1999", "ZZZZ", "EBBB", 20, {{35000, 170}, {37000, 10}}, 25),
      Good("AFTER ORIGIN"),
      Flight("destination unknown", "01/1999", "KAAA", "yyyy", 20, {{35000, 170}, {37000, 9}}, 25),
      Good("AFTER DESTINATION"),
      Flight("same place", "01/1999", "KAAA", "KEEE", 20, {{35000, 170}}, 25),
      Good("AFTER SAME PLACE"),
      Flight("three miles", "01/1999", "KAAA", "KFFF", 20, {{35000, 170}}, 25),
      Good("AFTER THREE MILES"),
      Flight("too high", "01/1999", "KAAA", "EBBB", 20, {{35000, 170}, {87299, 10}}, 25),
      Good("AFTER CODE 7"),
      // The highest altitude accepted, a whole year, and both codes
      // through their aliases: 20 + 100 + 100 + 30 = 250 minutes.
      Flight("ceiling", "00/1999", "AAA", "bbb", 20, {{35000, 100}, {87298, 100}}, 30),
      // "NOMORE" as a code or a title is data like any other.
      Flight("NOMORE", "01/1999", "KAAA", "NOMORE", 20, {{35000, 170}}, 25),
      Good("AFTER NOMORE"),
  };
  // Three altitude lines announced, two given.
  mainprog::FlightProfile wrongCount =
      Flight("wrong count", "01/1999", "KAAA", "EBBB", 20, {{35000, 170}, {37000, 185}}, 25);
  // Only the announced count is raised; the list still holds two legs. A reader that trusted the
  // count would take the closing 25 for a third altitude line.
  wrongCount.n = 3;
  // More altitudes than the tables hold.
  std::vector<mainprog::AltitudeLeg> many(21, mainprog::AltitudeLeg{35000, 10});
  // Here the count and the legs agree, so the size alone is at issue. The report is expected to
  // give the same message as for the wrong count.
  mainprog::FlightProfile tooMany =
      Flight("twenty-one legs", "01/1999", "KAAA", "EBBB", 20, many, 25);
  flights.push_back(wrongCount);
  flights.push_back(Good("AFTER CODE 6"));
  flights.push_back(tooMany);
  flights.push_back(Good("LAST", "03/2000"));
  WriteFileBytes("ERRORS.BIG", BigText(flights));

  // Errors in single flights belong in the report only: the run still ends with status 0 and
  // prints nothing on either stream.
  const ProgramRun run = Tripdose({"ERRORS.BIG"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, "");

  const std::string ab = "ALPHA CITY (KAAA)", bc = "BRAVO CITY (EBBB)";
  std::string expected;
  // The trip number goes up with each block added, so the calls below must stand in the same order
  // as the flights in the file. One left out shifts the number of all that follow.
  int k = 0;
  auto add = [&](const std::string& block) { expected += Trip(++k) + block; };
  auto good = [&](const std::string& title) {
    add(Result(title, ab, bc, "01/1999", "764", kForty));
  };
  // The two date errors show the title as typed, in lower case, while errors found later show it
  // in upper case. The difference is part of the expected bytes.
  add(Error("short date", {"7/1999", "Wrong date format.  Correct format is MM/YYYY"}));
  good("AFTER CODE 8");
  add(Error("no potential", {"05/1980 - No heliocentric potential in database for this date"}));
  good("AFTER CODE 1");
  add(Error("ORIGIN UNKNOWN", {"ZZZZ - ICAO code not in database"}));
  good("AFTER ORIGIN");
  add(Error("DESTINATION UNKNOWN", {"YYYY - ICAO code not in database"}));
  good("AFTER DESTINATION");
  // An identical pair (KAAA and KEEE) and a pair a few miles apart share this one message.
  const std::vector<std::string> code3 = {
      "Cannot calculate flight dose:", "Origin and destination airports are identical",
      "or less then 10 nautical miles apart.", kCorrections[0], kCorrections[1]};
  add(Error("SAME PLACE", code3));
  good("AFTER SAME PLACE");
  add(Error("THREE MILES", code3));
  good("AFTER THREE MILES");
  add(Error("TOO HIGH", {" Altitude too high for program "}));
  good("AFTER CODE 7");
  // 250 minutes at 0.1 microsievert give 25.0. Month 00 takes the potential for the whole year,
  // 650, and a code found through its alias is shown with both forms, as in AAA/KAAA.
  add(Result("CEILING", "ALPHA CITY (AAA/KAAA)", "BRAVO CITY (BBB/EBBB)", "00/1999", "650",
             " 25.0 microsieverts (0.0250 millisievert)"));
  add(Error("NOMORE", {"NOMORE - ICAO code not in database"}));
  good("AFTER NOMORE");
  const std::vector<std::string> code6 = {" Data or formatting errors in file ", kCorrections[0],
                                          kCorrections[1]};
  add(Error("WRONG COUNT", code6));
  good("AFTER CODE 6");
  add(Error("TWENTY-ONE LEGS", code6));
  // Another month, with potential 1100, shows that the last flight's date is its own and not
  // carried over from the flights before.
  add(Result("LAST", ab, bc, "03/2000", "1100", kForty));
  EXPECT_EQ(ReadFileBytes("ERRORS.ANS"), expected);
}

TEST_F(TripdoseTest, CommonMonthFromTheCommandLineIsEveryFlightsDate) {
  // Without a month on the command line the second flight would fail for want of a potential and
  // the third for its short date. A result for all three therefore proves that the replacement
  // comes before the date is checked.
  WriteFileBytes("flights.big", BigText({Good("ONE", "01/1999"), Good("TWO", "05/1980"),
                                         Good("THREE", "7/1999")}));
  struct Case {
    std::vector<std::string> args;
    std::string expected;
  };
  const std::string ab = "ALPHA CITY (KAAA)", bc = "BRAVO CITY (EBBB)";
  // A bad month on the command line does not stop the start. It is reported once for each flight,
  // in place of the flight's own date.
  auto shortDate = [](const std::string& title) {
    return Error(title, {"7/1999", "Wrong date format.  Correct format is MM/YYYY"});
  };
  const std::vector<Case> cases = {
      // A third word is ignored; the month replaces even a date too short.
      {{"flights.big", "07/1999", "EXTRA"},
       Trip(1) + Result("ONE", ab, bc, "07/1999", "700", kForty) + Trip(2) +
           Result("TWO", ab, bc, "07/1999", "700", kForty) + Trip(3) +
           Result("THREE", ab, bc, "07/1999", "700", kForty)},
      // Words split on tabs as on blanks.
      {{"flights.big\t\t00/1999"},
       Trip(1) + Result("ONE", ab, bc, "00/1999", "650", kForty) + Trip(2) +
           Result("TWO", ab, bc, "00/1999", "650", kForty) + Trip(3) +
           Result("THREE", ab, bc, "00/1999", "650", kForty)},
      {{"FLIGHTS.BIG", "7/1999"},
       Trip(1) + shortDate("ONE") + Trip(2) + shortDate("TWO") + Trip(3) + shortDate("THREE")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    const ProgramRun run = Tripdose(c.args);
    EXPECT_EQ(run.status, 0) << run.err;
    // The name typed in any case finds the file; the report is new, so in
    // upper case.
    EXPECT_EQ(ReadFileBytes("FLIGHTS.ANS"), c.expected);
  }
  // The common month applies to the run alone; the dates in the flight file must stay as they
  // were.
  EXPECT_EQ(ReadFileBytes("flights.big"),
            BigText({Good("ONE", "01/1999"), Good("TWO", "05/1980"), Good("THREE", "7/1999")}));
}

TEST_F(TripdoseTest, FlightAcrossTheDateLineStaysOnTheShortWay) {
  // 30 + 300 + 30 = 360 minutes.
  WriteFileBytes(
      "PACIFIC.BIG",
      BigText({Flight("CHARLIE-DELTA", "01/1999", "RCCC", "PDDD", 30, {{39000, 300}}, 30)}));
  const ProgramRun run = Tripdose({"PACIFIC.BIG"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFileBytes("PACIFIC.ANS"),
            Trip(1) + Result("CHARLIE-DELTA", "CHARLIE CITY (RCCC)", "DELTA CITY (PDDD)", "01/1999",
                             "764", " 36.0 microsieverts (0.0360 millisievert)"));

  // The route the dose was computed on: from 141 east to 158 west (202
  // east) over the 180th meridian, never round the other side.
  platform::TextInput dump = platform::TextInput::Open("datadump");
  // Two lines stand ahead of the rows of numbers and are skipped unread.
  dump.ReadLine();
  dump.ReadLine();
  int points = 0;
  // Zero lies below every longitude allowed here, so the first row passes the comparison with the
  // one before.
  float previous = 0;
  while (!dump.AtEnd()) {
    platform::TextInput row = platform::TextInput::FromBytes(dump.ReadLine());
    // The first number of a row is read only to get past it; the second is the longitude.
    row.ReadItemNumber();
    const float longitude = row.ReadItemNumber();
    // The ends are 141 and 360 - 158 = 202, with 0.01 of a degree to spare for single precision.
    // Longitudes must run on past 180: a row at -179 instead of 181 would fail here.
    EXPECT_GE(longitude, 140.99f);
    EXPECT_LE(longitude, 202.01f);
    // The route has to go steadily east. The 0.001 lets neighbouring points differ by rounding
    // only.
    EXPECT_GE(longitude, previous - 0.001f) << "point " << points;
    previous = longitude;
    ++points;
  }
  // With no rows the loop would check nothing and still pass, so a minimum number of points is
  // required.
  EXPECT_GT(points, 22);
}

TEST_F(TripdoseTest, TheRunEndsNormallyWhenTheFlightFileIsExhausted) {
  const std::string two = BigText({Good("ONE"), Good("TWO")});
  const std::string ab = "ALPHA CITY (KAAA)", bc = "BRAVO CITY (EBBB)";
  // No third trip line follows: when the count of flights is right, the run stops without looking
  // for another record.
  const std::string reportOfTwo = Trip(1) + Result("ONE", ab, bc, "01/1999", "764", kForty) +
                                  Trip(2) + Result("TWO", ab, bc, "01/1999", "764", kForty);
  // The hyphen counts a flight more, so the cut record is taken.
  std::string cutInProfile = BigText({Good("ONE-"), Good("TWO")});
  // Cuts off the closing 25 and the separator, so the file ends just after the 185-minute leg of
  // TWO. The separator after ONE- counts one flight and the hyphen another, two in all, which is
  // why TWO is begun though its own separator is gone.
  cutInProfile.resize(cutInProfile.size() - std::string("25\r\n___________\r\n").size());
  std::string noSeparator = two + BigText({Good("THREE")});
  // Only the separator goes; the third record is otherwise whole. Without it the flight is not
  // counted, so not even its trip line is expected.
  noSeparator.resize(noSeparator.size() - std::string("___________\r\n").size());
  struct Case {
    std::string name;
    std::string file;
    std::string report;
  };
  const std::vector<Case> cases = {
      {"an empty line after the last separator", two + "\r\n", reportOfTwo},
      {"a Ctrl-Z at the end", two + "\x1a", reportOfTwo},
      {"lines after the last separator", two + "\r\n  \r\nnotes\r\n", reportOfTwo},
      {"the last record without its separator", noSeparator, reportOfTwo},
      // Counted as a flight more than the file holds: its trip line is
      // written before the record is looked for.
      {"an identification ending in a hyphen", BigText({Good("ONE-"), Good("TWO")}),
       Trip(1) + Result("ONE-", ab, bc, "01/1999", "764", kForty) + Trip(2) +
           Result("TWO", ab, bc, "01/1999", "764", kForty) + Trip(3)},
      {"a last record of its identification alone", two + "THREE-\r\n",
       reportOfTwo + Trip(3)},
      // The flights before stay; the cut one has its trip line alone.
      {"a file that ends inside an altitude profile", cutInProfile,
       Trip(1) + Result("ONE-", ab, bc, "01/1999", "764", kForty) + Trip(2)},
      {"an empty file", "", ""},
      {"lines but no separator", "JUST\r\nNOTES\r\n", ""},
  };
  // F.ANS stays from one case to the next. The empty report expected for the empty file thus also
  // shows that an old report is replaced even when there is no flight to write.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFileBytes("F.BIG", c.file);
    const ProgramRun run = Tripdose({"F.BIG"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(ReadFileBytes("F.ANS"), c.report);
  }
}

TEST_F(TripdoseTest, AnErrorWhileAProfileIsReadEndsTheRunAsAFailure) {
  // An altitude beyond the range of a single.
  WriteFileBytes("F.BIG", BigText({Good("ONE")}) +
                              "OVERFLOW\r\n01/1999\r\nKAAA\r\nEBBB\r\n2\r\n20\r\n35000,  170\r\n"
                              "1E99,  185\r\n25\r\n___________\r\n" +
                              BigText({Good("NEVER")}));
  // 1E99 is far above the largest single, about 3.4E38. Unlike a file that merely ends too soon,
  // which gives status 0, this ends the run with status 1. Trip(2) is already written by then, and
  // the good flight after it is not reached.
  const ProgramRun run = Tripdose({"F.BIG"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("Unrecoverable error"), std::string::npos) << run.err;
  EXPECT_EQ(ReadFileBytes("F.ANS"),
            Trip(1) +
                Result("ONE", "ALPHA CITY (KAAA)", "BRAVO CITY (EBBB)", "01/1999", "764", kForty) +
                Trip(2));
}

// --- Start-up ------------------------------------------------------------------

TEST_F(TripdoseTest, StartsOnlyWithAFlightFileOfThisDirectory) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
    std::string why;  // what standard error adds
  };
  const std::string here = platform::DataDirectory();
  const std::vector<Case> cases = {
      {{}, " is not available in this directory ", ""},
      {{"NOPE.BIG"}, "NOPE.BIG is not available in this directory ",
       "cannot find NOPE.BIG in the data directory " + here},
      // Looked up as typed, shown in upper case.
      {{"gone.big"}, "GONE.BIG is not available in this directory ",
       "cannot find GONE.BIG in the data directory " + here},
      // A directory is no flight file.
      {{"prog"}, "PROG is not available in this directory ", "cannot read PROG: is a directory"},
  };
  // Must exist before the runs below: the last case types its name and expects to be told that it
  // is a directory.
  fs::create_directory("prog");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const ProgramRun run = Tripdose(c.args);
    EXPECT_NE(run.status, 0);
    // With no name typed there is nothing to explain, so an empty why stands for a single line on
    // standard error.
    EXPECT_EQ(run.err, "tripdose: " + c.message + "\n" +
                           (c.why.empty() ? "" : "tripdose: " + c.why + "\n"));
    // A refused start must not leave a report behind, not even an empty one. No case here makes
    // one, so the check holds across the whole loop.
    EXPECT_TRUE(platform::MatchingFiles("*.ANS").empty());
  }
}

TEST_F(TripdoseTest, TheReportStandsBesideTheFlightFileUnderItsNameWithANS) {
  const std::string oneFlight = BigText({Good("ONE")});
  const std::string report =
      Trip(1) + Result("ONE", "ALPHA CITY (KAAA)", "BRAVO CITY (EBBB)", "01/1999", "764", kForty);
  fs::create_directory("Sub");
  struct Case {
    std::string file;    // as stored
    std::string typed;   // as typed
    std::string report;  // where the report is expected
  };
  // The directory keeps its stored spelling while a new report gets an upper-case name, hence
  // Sub/TRIPS.ANS. An extension is replaced whatever its length, and a name without one has .ANS
  // added.
  const std::vector<Case> cases = {
      {"FLIGHTS.BIG", "FLIGHTS.BIG", "FLIGHTS.ANS"},
      {"Sub/trips.big", "sub/trips.big", "Sub/TRIPS.ANS"},
      {"NOEXT", "noext", "NOEXT.ANS"},
      {"A.B", "a.b", "A.ANS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    WriteFileBytes(c.file, oneFlight);
    const ProgramRun run = Tripdose({c.typed});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadFileBytes(c.report), report);
  }
  // The name is matched in any case, so an old report of another case is
  // the one rewritten.
  WriteFileBytes("flights.ans", "old");
  // The upper-case report left by the first case has to go, or there would be two files that fit
  // the name and the lower-case one would not have to be chosen.
  fs::remove("FLIGHTS.ANS");
  ASSERT_EQ(Tripdose({"FLIGHTS.BIG"}).status, 0);
  EXPECT_EQ(ReadFileBytes("flights.ans"), report);
  EXPECT_FALSE(FileIsThere("FLIGHTS.ANS"));
}

TEST_F(TripdoseTest, TheFlightFileIsTheOneTypedThenOneOfAnyCase) {
  const std::string ab = "ALPHA CITY (KAAA)", bc = "BRAVO CITY (EBBB)";
  // These pairs differ in case alone, so the test needs a file system that tells case apart. The
  // title in each file shows which one was read.
  WriteFileBytes("demo.big", BigText({Good("LOWER")}));
  WriteFileBytes("DEMO.BIG", BigText({Good("UPPER")}));
  fs::create_directories("sub/a");
  fs::create_directories("sub/A");
  WriteFileBytes("sub/a/x.big", BigText({Good("TYPED PATH")}));
  WriteFileBytes("sub/A/X.BIG", BigText({Good("OTHER PATH")}));
  WriteFileBytes("Mixed.Big", BigText({Good("ANY CASE")}));
  struct Case {
    std::string typed;
    std::string report;  // where the report is expected
    std::string title;
  };
  const std::vector<Case> cases = {
      {"demo.big", "DEMO.ANS", "LOWER"},
      {"DEMO.BIG", "DEMO.ANS", "UPPER"},
      {"sub/a/x.big", "sub/a/X.ANS", "TYPED PATH"},
      {"sub/A/X.BIG", "sub/A/X.ANS", "OTHER PATH"},
      {"MIXED.BIG", "MIXED.ANS", "ANY CASE"},
  };
  // The first two cases write the same DEMO.ANS, so each report is read before the next run
  // replaces it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const ProgramRun run = Tripdose({c.typed});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadFileBytes(c.report),
              Trip(1) + Result(c.title, ab, bc, "01/1999", "764", kForty));
  }
}

TEST_F(TripdoseTest, ASecondRunInTheDirectoryIsRefusedAndTheOldReportStays) {
  WriteFileBytes("FLIGHTS.BIG", BigText({Good("ONE")}));
  WriteFileBytes("FLIGHTS.ANS", "the report of an earlier run\r\n");
  // Temporary files of a run that was killed before its renames.
  for (const char* n : {".datadump.a1b2c3", ".SUMDOSE.ANS.Zz9Yy8", ".INVERSE.SAV.qwerty"}) {
    WriteFileBytes(n, "stale");
  }
  {
    // The lock is held by the test itself for the length of this block and let go at its closing
    // brace. The run after the block depends on that to get the directory.
    platform::DataDirectoryLock otherRun;
    ASSERT_EQ(otherRun.TryAcquire(), platform::DataDirectoryLock::Result::kHeld);
    const ProgramRun run = Tripdose({"FLIGHTS.BIG"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tripdose: Another dose run is using this directory; try again when it has "
                       "ended\n");
    EXPECT_EQ(ReadFileBytes("FLIGHTS.ANS"), "the report of an earlier run\r\n");
    EXPECT_TRUE(FileIsThere(".datadump.a1b2c3"));  // the other run's, for all it knows
  }
  const ProgramRun run = Tripdose({"FLIGHTS.BIG"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFileBytes("FLIGHTS.ANS"),
            Trip(1) + Result("ONE", "ALPHA CITY (KAAA)", "BRAVO CITY (EBBB)", "01/1999", "764",
                             kForty));
  // The leftovers are cleared only by a run that has the directory to itself; the refused run
  // above had to leave them alone.
  for (const char* n : {".datadump.a1b2c3", ".SUMDOSE.ANS.Zz9Yy8", ".INVERSE.SAV.qwerty"}) {
    EXPECT_FALSE(FileIsThere(n)) << n;
  }
}

TEST_F(TripdoseTest, RefusesAFlightFileThatWouldBeItsOwnReport) {
  const std::string oneFlight = BigText({Good("ONE")});
  struct Case {
    std::string file;
    std::string typed;
    std::string message;
  };
  // The report name of an .ANS file is its own name, so writing the report would destroy the
  // flights. The length is judged on the name without its directory: SUB/X is refused for X, while
  // the three characters of A.B are enough in an earlier test.
  const std::vector<Case> cases = {
      {"OLD.ANS", "OLD.ANS",
       "OLD.ANS would be its own report file; rename it to another extension"},
      {"old2.ans", "Old2.Ans",
       "OLD2.ANS would be its own report file; rename it to another extension"},
      {"AB", "AB", "AB is too short a name to form the report file name from"},
      {"Sub/X", "SUB/X", "SUB/X is too short a name to form the report file name from"},
  };
  fs::create_directory("Sub");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    WriteFileBytes(c.file, oneFlight);
    const ProgramRun run = Tripdose({c.typed});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tripdose: " + c.message + "\n");
    EXPECT_EQ(ReadFileBytes(c.file), oneFlight);
  }
  // old2.ans counts too, since the pattern matches in any case. A third match would mean that a
  // refused run had made a report.
  EXPECT_TRUE(platform::MatchingFiles("*.ANS").size() == 2);  // the two flight files
  EXPECT_TRUE(platform::MatchingFiles("Sub/*").size() == 1);
}

TEST_F(TripdoseTest, MissingRequiredFilesEndTheStartAndLeaveAnOldReport) {
  WriteFileBytes("FLIGHTS.BIG", BigText({Good("ONE")}));
  WriteFileBytes("FLIGHTS.ANS", "the report of an earlier run\r\n");
  fs::remove("VORN");
  fs::remove("EFF-DOSE.08A");
  // A program directory without the children.
  const std::string tripdose = ProgramDirectory("", "");
  // All missing files are to be named in one go, children first and then data files, so the user
  // need not run again to learn of the next.
  const ProgramRun run = RunProgram(tripdose, {"FLIGHTS.BIG"});
  EXPECT_EQ(run.status, 1);
  const std::string prog = platform::DataDirectory() + "/prog";
  const std::string here = platform::DataDirectory();
  EXPECT_EQ(run.err, "MISSING FILES: SUMDOSE.EXE, ARCLEN.EXE, VORN, EFF-DOSE.08A\n"
                     "cannot find SUMDOSE.EXE in the program directory " + prog + "\n"
                     "cannot find ARCLEN.EXE in the program directory " + prog + "\n"
                     "cannot find VORN in the data directory " + here + "\n"
                     "cannot find EFF-DOSE.08A in the data directory " + here + "\n");
  // The check for required files has to come before the report is opened, or the earlier report
  // would be lost to a run that could not start.
  EXPECT_EQ(ReadFileBytes("FLIGHTS.ANS"), "the report of an earlier run\r\n");
}

// --- Stand-in children -----------------------------------------------------------

TEST_F(TripdoseTest, AnAbortedSumdoseEndsTheRunAndTheReportKeepsWhatCameBefore) {
  WriteFileBytes("FLIGHTS.BIG",
                 BigText({Flight("short", "1/1999", "KAAA", "EBBB", 20, {{35000, 170}}, 25),
                          Good("ONE"), Good("TWO")}));
  const std::string tripdose =
      ProgramDirectory(kStandIns + "/tripdose-standin-abort", kBin + "/arclen");
  const ProgramRun run = RunProgram(tripdose, {"FLIGHTS.BIG"});
  EXPECT_EQ(run.status, 0) << run.err;  // the user chose to stop
  EXPECT_EQ(ReadFileBytes("FLIGHTS.ANS"),
            Trip(1) + Error("short", {"1/1999", "Wrong date format.  Correct format is MM/YYYY"}) +
                Trip(2));
}

TEST_F(TripdoseTest, AChildThatLeavesNoAnswerGetsALineAndTheRunGoesOn) {
  WriteFileBytes("FLIGHTS.BIG", BigText({Good("ONE"), Good("TWO")}));
  // Answers of an earlier flight, which must not be taken for these.
  WriteFileBytes("INVERSE.SAV", "\r\n\r\n\r\n\r\n 5000000 \r\n");
  // 4000 microrem are 40 microsieverts, just what a Good flight should get. Were this old answer
  // taken, the report would look right, so the silent child would go unnoticed but for the error
  // line expected below.
  WriteFileBytes("SUMDOSE.ANS", " 4000 total microrem\r\n");
  const std::string noDose = "Cannot calculate flight dose: SUMDOSE gave no dose (SUMDOSE.ANS missing or incomplete)";
  const std::string noDistance =
      "Cannot calculate flight dose: ARCLEN gave no distance (INVERSE.SAV missing or incomplete)";
  struct Case {
    std::string sumdose, arclen, line;
  };
  // Each case silences one child and keeps the other real, so the message must name the one that
  // failed.
  const std::vector<Case> cases = {
      {kStandIns + "/tripdose-standin-silent", kBin + "/arclen", noDose},
      {kBin + "/sumdose", kStandIns + "/tripdose-standin-silent", noDistance},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Clears the copies of the case before, so that each case starts with a program directory
    // holding its own children only.
    fs::remove_all("prog");
    const ProgramRun run = RunProgram(ProgramDirectory(c.sumdose, c.arclen), {"FLIGHTS.BIG"});
    EXPECT_EQ(run.status, 0) << run.err;
    // Both flights must get the line: a missing answer costs that flight its dose but does not end
    // the run, unlike the -99 of an abort.
    EXPECT_EQ(ReadFileBytes("FLIGHTS.ANS"),
              Trip(1) + Error("ONE", {c.line}) + Trip(2) + Error("TWO", {c.line}));
  }
}

}  // namespace
