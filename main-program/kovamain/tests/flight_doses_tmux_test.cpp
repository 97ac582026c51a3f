// The real kovamain in a real terminal (tmux, 80 x 25) on a demo directory
// made by makedemo and reindex, with the real arclen and sumdose and
// stand-ins for the programs it hands over to: a Short List built from
// DEMO.BIG, its doses into KOVAMAIN.RPT, back to the MAIN MENU and out.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "demo-data/tests/demo-airports.h"
#include "testsupport/program-run.h"
#include "testsupport/temp-work-dir.h"
#include "testsupport/tmux-driver.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Joined;
using testsupport::PaneHas;
using testsupport::ReadFileBytes;
using testsupport::RowHas;
using testsupport::ShellQuoted;

fs::path Fixture(const std::string& name) {
  return fs::path(SUITE_SOURCE_DIR) / "main-program/kovamain/tests/fixtures" / name;
}

TEST(FlightDosesInTmux, AShortListOfTheDemoFlightsIntoTheReportFile) {
  if (!testsupport::Tmux::Available()) GTEST_SKIP() << "tmux is missing";
  testsupport::TempWorkDir dir;
  const std::string bin = SUITE_BIN_DIR;
  testsupport::WriteFileBytes("airports.tsv", demotest::kDemoFlightAirports);
  ASSERT_EQ(testsupport::RunProgram(bin + "/makedemo", {"airports.tsv", "demo"}).status, 0);
  // It records in STANDIN.LOG which program it stands for.
  const std::string standin = STANDIN_DIR "/kovamain-standin";
  const std::string prog = testsupport::ProgramDirectoryWith({
      {bin + "/kovamain", "kovamain"},
      {bin + "/reindex", "reindex"},
      {bin + "/sumdose", "sumdose"},
      {bin + "/arclen", "arclen"},
      {bin + "/tripdose", "tripdose"},
      {standin, "tripedit"},
      {standin, "hubedit"},
      {standin, "spotrate"},
      {standin, "glance"},
  });
  fs::current_path("demo");
  ASSERT_EQ(testsupport::RunProgram(prog + "/reindex", {}).status, 0);

  testsupport::Tmux tmux(fs::current_path());
  ASSERT_TRUE(tmux.Start(ShellQuoted(prog + "/kovamain") + "; echo $? > kovamain.status"));
  auto atMainMenu = [](const auto& pane) {
    return PaneHas(pane, "Type 1, 2, 3, 4, 5, 6, or 7 and press <ENTER>");
  };
  tmux.WaitFor(atMainMenu);
  tmux.Literal("2");
  tmux.Keys("Enter");
  tmux.WaitForFixture(Fixture("flight-profiles-menu.txt"));

  // A Short List: the first and third flights.
  tmux.Literal("4");
  tmux.Keys("Enter");
  tmux.WaitForFixture(Fixture("short-list-table.txt"));
  tmux.Literal("1");
  tmux.Keys("Enter");
  const char* const answers[] = {"y", "n", "y", "n", "n"};
  const char* const titles[] = {"NEW YORK-LONDON", "LOS ANGELES-TOKYO", "FRANKFURT-NEW YORK",
                                "SYDNEY-LOS ANGELES", "SAN FRANCISCO-L.A."};
  for (int i = 0; i < 5; ++i) {
    const std::string question = std::string("Add ") + titles[i] + " to Short List ?";
    if (i == 0) {
      tmux.WaitForFixture(Fixture("short-list-question.txt"));
    } else {
      tmux.WaitFor([&](const auto& pane) { return PaneHas(pane, question); });
    }
    tmux.Literal(answers[i]);
  }
  tmux.WaitFor([](const auto& pane) { return RowHas(pane, 5, "FLIGHT PROFILES MENU"); });
  EXPECT_EQ(ReadFileBytes("DEMO.SHT"), "NEW YORK-LONDON\r\nFRANKFURT-NEW YORK\r\n");

  // Its doses: each flight's own date, into KOVAMAIN.RPT.
  tmux.Literal("6");
  tmux.Keys("Enter");
  tmux.WaitFor([](const auto& pane) { return PaneHas(pane, "<1>  DEMO.SHT"); });
  tmux.Literal("1");
  tmux.Keys("Enter");
  tmux.WaitFor([](const auto& pane) { return PaneHas(pane, "DATE MENU"); });
  tmux.Literal("1");
  tmux.Keys("Enter");
  tmux.WaitFor([](const auto& pane) { return PaneHas(pane, "OUTPUT MENU"); });
  tmux.Literal("3");
  tmux.Keys("Enter");
  tmux.WaitFor([](const auto& pane) { return PaneHas(pane, " No More "); }, 60);
  // The run hands over to kovamain: the MAIN MENU again, then item 7.
  tmux.WaitFor(atMainMenu, 30);
  tmux.Literal("7");
  tmux.Keys("Enter");
  EXPECT_EQ(tmux.ExitStatus("kovamain.status"), "0");
  EXPECT_FALSE(fs::exists("STANDIN.LOG"));

  // The report: the run header and the two results, with the doses the
  // batch computes for the same SHORT.
  const std::string report = ReadFileBytes("KOVAMAIN.RPT");
  ASSERT_EQ(report.rfind("======>  SHORT\r\n", 0), 0u) << report;
  const testsupport::ProgramRun batch = testsupport::RunProgram(prog + "/tripdose", {"SHORT"});
  ASSERT_EQ(batch.status, 0) << batch.err;
  std::string expected = "======>  SHORT\r\n" + ReadFileBytes("SHORT.ANS");
  for (std::size_t trip; (trip = expected.find("Trip #")) != std::string::npos;) {
    expected.erase(trip, expected.find("\r\n", trip) + 2 - trip);
  }
  EXPECT_EQ(report, expected);
  EXPECT_NE(report.find(" NEW YORK-LONDON\r\n"), std::string::npos);
  EXPECT_NE(report.find(" FRANKFURT-NEW YORK\r\n"), std::string::npos);
}

}  // namespace
