// F5 at a real terminal: sumdose and tripdose run in a tmux pane of 80 x 25
// and end on the key as their users expect, whatever a run without a
// terminal skips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dose-engine/route-files.h"
#include "flight-batch/tests/batch-fixture.h"
#include "platform/files.h"
#include "testsupport/temp-work-dir.h"
#include "testsupport/tmux-driver.h"

namespace {

using testsupport::ReadFileBytes;
using testsupport::Tmux;

const std::string kBin = SUITE_BIN_DIR;

class AbortAtATerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Tmux::Available()) GTEST_SKIP() << "tmux is not installed";
    batchfixture::WriteDataDirectory();
  }
  testsupport::TempWorkDir dir_;
};

TEST_F(AbortAtATerminal, F5AbortsSumdose) {
  dose::WriteRouteDump("datadump", 700, "07/1999",
                       {{60, 10, 250, 0, 0}, {50, 20, 250, 300, 40}, {40, 30, 250, 600, 40}});
  Tmux pane(dir_.path());
  // The shell takes the Enter; the F5 typed behind it waits in the terminal
  // for sumdose, which is far too quick to catch with a key sent while it runs.
  ASSERT_TRUE(pane.Start("read line; " + testsupport::ShellQuoted(kBin + "/sumdose") +
                         "; echo $? > status"));
  pane.Keys("Enter F5");
  EXPECT_EQ(pane.ExitStatus(dir_.path() / "status"), "0");
  EXPECT_EQ(ReadFileBytes("SUMDOSE.ANS"), "-99 \r\n");
}

TEST_F(AbortAtATerminal, F5DuringTheBatchEndsTripdoseAndKeepsTheReport) {
  // Far more flights than the run gets through before the key arrives.
  constexpr int kFlights = 2000;
  std::vector<mainprog::FlightProfile> flights;
  for (int k = 1; k <= kFlights; ++k) {
    flights.push_back(batchfixture::Flight("FLIGHT " + std::to_string(k), "01/1999", "KAAA", "EBBB",
                                           20, {{35000, 170}}, 25));
  }
  testsupport::WriteFileBytes("FLIGHTS.BIG", batchfixture::BigText(flights));
  Tmux pane(dir_.path());
  ASSERT_TRUE(pane.Start(testsupport::ShellQuoted(kBin + "/tripdose") + " FLIGHTS.BIG; echo $? > status"));
  pane.WaitFor([](const testsupport::PaneRows& rows) { return testsupport::PaneHas(rows, "abort program"); });
  pane.Keys("F5");
  EXPECT_EQ(pane.ExitStatus(dir_.path() / "status", 60), "0");  // the user chose to stop
  const std::string report = ReadFileBytes("FLIGHTS.ANS");
  std::size_t trips = 0;
  for (std::size_t at = report.find("Trip #"); at != std::string::npos; at = report.find("Trip #", at + 1)) ++trips;
  EXPECT_GE(trips, 1u);
  EXPECT_LT(trips, static_cast<std::size_t>(kFlights)) << "the run went on to the end";
  // Whole lines only: the abort never leaves a cut one.
  ASSERT_GE(report.size(), 2u);
  EXPECT_EQ(report.substr(report.size() - 2), "\r\n");
}

}  // namespace
