// TRIPDOSE run inside the test, its children scripted, for what only the
// screen and the keys show: the start-up messages, F5, F1 and the end.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "flight-batch/batch-run.h"
#include "flight-batch/tests/batch-fixture.h"
#include "platform/console.h"
#include "platform/errors.h"
#include "testsupport/fake-process-runner.h"
#include "testsupport/screen-script.h"
#include "testsupport/temp-work-dir.h"

namespace {

using testsupport::F;
using testsupport::ReadFileBytes;
using testsupport::TextIs;
using testsupport::WriteFileBytes;

// The children are scripted here, so the tables and the programs are not
// among the files the start-up asks for.
constexpr std::string_view kDataFiles[] = {"VURK",  "VORN",      "FILE-1.V4",
                                           "CODES", "FT-GM.DAT", "MV-DATES.L99"};

// TripdoseMain can end by returning a status or by throwing ProgramEnd from deeper down; both come
// out here as a plain status. Without the catch, the exception would fail the test instead of
// ending the run.
int RunInProcess(std::string_view tail, std::span<const std::string_view> required = kDataFiles) {
  try {
    return flightbatch::TripdoseMain(tail, required);
  } catch (const platform::ProgramEnd& end) {
    return end.status;
  }
}

// Each flight lasts 20 + 355 + 25 = 400 minutes, which at 600 microrem per hour makes 4000
// microrem, the figure the scripted sumdose answers.
std::string TwoFlights() {
  return batchfixture::BigText(
      {batchfixture::Flight("ONE", "01/1999", "KAAA", "EBBB", 20, {{35000, 355}}, 25),
       batchfixture::Flight("TWO", "01/1999", "KAAA", "EBBB", 20, {{35000, 355}}, 25)});
}

// The 764 MV is the fixture's potential for 01/1999. The dose is the scripted 4000 microrem
// divided by 100, not something computed from the route.
std::string Result(const std::string& title) {
  return " " + title +
         "\r\n Origin  ALPHA CITY (KAAA)\r\n Destination  BRAVO CITY (EBBB)\r\n"
         " Date 01/1999\r\n Heliocentric potential 764 MV\r\n"
         " Effective dose  40.0 microsieverts (0.0400 millisievert)\r\n" +
         std::string(50, '-') + "\r\n";
}
const std::string kResultOne = "Trip # 1 \r\n" + Result("ONE");
// Built from kResultOne, which must stay defined above it: globals of one source file are
// initialised in the order they stand.
const std::string kBothResults = kResultOne + "Trip # 2 \r\n" + Result("TWO");

// The scripted children read onArclen and abortAtRun when they are called, so a test can set them
// after SetUp. The keys sit in an optional so that a test can replace them between runs.
class TripdoseScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    batchfixture::WriteDataDirectory(false);
    WriteFileBytes("FLIGHTS.BIG", TwoFlights());
    children_.Script("arclen", [this](const std::vector<std::string>&, std::string&) {
      // The distance stands on the fifth line, behind four empty ones: 5000000 metres, or 5000 km.
      // It is written before the hook runs, so a key pressed by the hook finds the answer already
      // complete.
      WriteFileBytes("INVERSE.SAV", "\r\n\r\n\r\n\r\n 5000000 \r\n");
      if (onArclen) onArclen();
      return 0;
    });
    children_.Script("sumdose", [this](const std::vector<std::string>&, std::string&) {
      // Counted before the comparison, so runs are numbered from 1 and the default abortAtRun of 0
      // never matches.
      ++sumdoseRuns;
      WriteFileBytes("SUMDOSE.ANS",
                     sumdoseRuns == abortAtRun ? "-99 \r\n" : " 4000 total microrem\r\n");
      return 0;
    });
  }

  testsupport::TempWorkDir dir_;
  std::optional<testsupport::ScriptedKeys> keys_{std::in_place};
  testsupport::FakeProcessRunner children_;
  std::function<void()> onArclen;
  int sumdoseRuns = 0;
  int abortAtRun = 0;
};

// An empty tail gives an empty file name, so the first message starts with its blank. The start
// fails before a child is called.
TEST_F(TripdoseScreenTest, WithoutItsFlightFileItSaysSoAtRow10Column10) {
  EXPECT_EQ(RunInProcess(""), 1);
  EXPECT_TRUE(TextIs(10, 10, " is not available in this directory "));
  EXPECT_EQ(RunInProcess("gone.big 07/1999"), 1);
  EXPECT_TRUE(TextIs(10, 10, "GONE.BIG is not available in this directory "));
  EXPECT_TRUE(children_.calls().empty());
}

// Only the missing names are listed, in the order of the required list, and the run stops before a
// report is created.
TEST_F(TripdoseScreenTest, MissingFilesAreListedAtColumn15AboveTheirBox) {
  constexpr std::string_view required[] = {"VORN", "NOPE.ONE", "CODES", "NOPE.TWO"};
  EXPECT_EQ(RunInProcess("FLIGHTS.BIG", required), 1);
  EXPECT_TRUE(TextIs(1, 15, "NOPE.ONE "));
  EXPECT_TRUE(TextIs(2, 15, "NOPE.TWO "));
  EXPECT_TRUE(TextIs(4, 32, "\xBA MISSING FILES \xBA"));
  EXPECT_FALSE(testsupport::FileIsThere("FLIGHTS.ANS"));
}

TEST_F(TripdoseScreenTest, ARunToItsEndShowsNoMore) {
  EXPECT_EQ(RunInProcess("FLIGHTS.BIG"), 0);
  EXPECT_TRUE(TextIs(12, 34, "\xBA No More \xBA"));
  // For each flight the distance comes first and the dose second, and a flight is finished before
  // the next one starts.
  EXPECT_EQ(children_.Programs(),
            (std::vector<std::string>{"arclen", "sumdose", "arclen", "sumdose"}));
  EXPECT_EQ(ReadFileBytes("FLIGHTS.ANS"), kBothResults);
}

TEST_F(TripdoseScreenTest, F5EndsTheRunAndTheReportHoldsWhatWasWritten) {
  // F5 comes while the second flight's distance is being worked out.
  int arclenRuns = 0;
  onArclen = [&] {
    // The second call of arclen belongs to the second flight, so the first one is already in the
    // report by then.
    if (++arclenRuns == 2) keys_->PressAtPollPoint(F(5));
  };
  EXPECT_EQ(RunInProcess("FLIGHTS.BIG"), 0);
  EXPECT_TRUE(TextIs(12, 30, "User aborted program"));
  EXPECT_EQ(testsupport::ScreenRow(1), "");
  // The one run of sumdose is the first flight's. The second flight has its trip line in the
  // report, but the key stops the run before its dose is asked for.
  EXPECT_EQ(sumdoseRuns, 1);
  EXPECT_EQ(ReadFileBytes("FLIGHTS.ANS"), kResultOne + "Trip # 2 \r\n");
}

TEST_F(TripdoseScreenTest, ANegativeTotalFromSumdoseEndsTheRunTheSameWay) {
  // The second run of sumdose answers -99, so the report ends as it does after F5: with the trip
  // line of a flight that has no block.
  abortAtRun = 2;
  EXPECT_EQ(RunInProcess("FLIGHTS.BIG"), 0);
  EXPECT_TRUE(TextIs(12, 30, "User aborted program"));
  EXPECT_EQ(ReadFileBytes("FLIGHTS.ANS"), kResultOne + "Trip # 2 \r\n");
}

TEST_F(TripdoseScreenTest, F1HasNoEffectOnTheRunWhenEverItComes) {
  // F1 at every poll point of the first flight in turn, its look-ups among
  // them; after the first flight F1 is no longer armed.
  for (int polls = 0; polls < 400; ++polls) {
    SCOPED_TRACE(polls);
    // New keys for each round, so that a press which never came due in one run is not left over
    // for the next.
    keys_.reset();
    keys_.emplace();
    keys_->PressAtPollPoint(F(1), polls);
    ASSERT_EQ(RunInProcess("FLIGHTS.BIG"), 0);
    ASSERT_EQ(ReadFileBytes("FLIGHTS.ANS"), kBothResults);
  }
}

}  // namespace
