// The real tripedit in a real terminal (tmux, 80 x 25) on a demo directory
// made here by makedemo from a small airport list and indexed by reindex:
// a flight from JFK to LHR typed as aliases is appended to DEMO.BIG, the
// stand-in kovamain records the hand-over, and the real tripdose reports
// the new flight's dose. The menu, the airport shown and the review are
// compared with the pane captures kept in tests/fixtures.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "demo-data/tests/demo-airports.h"
#include "testsupport/program-run.h"
#include "testsupport/temp-work-dir.h"
#include "testsupport/tmux-driver.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Joined;
using testsupport::PaneHas;
using testsupport::ReadFileBytes;
using testsupport::Row;
using testsupport::RowHas;
using testsupport::ShellQuoted;

const std::string kBin = SUITE_BIN_DIR;
const fs::path kFixtures = fs::path(SUITE_SOURCE_DIR) / "flight-entry/tests/fixtures";

// The identification is expected in capitals and the airports as ICAO codes, although aliases in
// small letters are typed. The numbers are one altitude, 20 minutes of climb, 35000 feet for 380
// minutes and 25 minutes of descent; the underscores end the record.
const std::string kNewRecord =
    "E2E JFK-LHR\r\n07/2014\r\nKJFK\r\nEGLL\r\n1\r\n20\r\n35000,  380\r\n25\r\n___________\r\n";

// Gives the command's exit status, or -1 when it did not exit normally. Its output goes to two
// files in the current directory, overwritten by each call, so a failure message has to read
// stderr.txt before the next one.
int Shell(const std::string& command) {
  const int status = std::system((command + " >stdout.txt 2>stderr.txt").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(TripeditInTmux, AFlightTypedAsAliasesIsAppendedAndItsDoseReported) {
  if (!testsupport::Tmux::Available()) GTEST_SKIP() << "tmux is missing";
  testsupport::TempWorkDir dir;
  testsupport::WriteFileBytes("airports.tsv", demotest::kDemoFlightAirports);
  ASSERT_EQ(Shell(ShellQuoted(kBin + "/makedemo") + " airports.tsv demo"), 0)
      << ReadFileBytes("stderr.txt");
  const std::string standin = std::string(STANDIN_DIR) + "/tripedit-standin-handover";
  const std::string prog = testsupport::ProgramDirectoryWith({
      {kBin + "/tripedit", "tripedit"},
      {standin, "kovamain"},
      {standin, "hubedit"},
      {kBin + "/tripdose", "tripdose"},
      {kBin + "/arclen", "arclen"},
      {kBin + "/sumdose", "sumdose"},
  });
  // From here on relative names, stderr.txt included, mean the demo directory, where reindex and
  // tripedit find their data.
  fs::current_path("demo");
  ASSERT_EQ(Shell(ShellQuoted(kBin + "/reindex")), 0) << ReadFileBytes("stderr.txt");
  // Taken after reindex and before tripedit starts, so that any later difference is tripedit's
  // work.
  const std::string before = ReadFileBytes("DEMO.BIG");

  testsupport::Tmux tmux(fs::current_path());
  // The shell writes the status file only once tripedit has ended, whatever its status.
  ASSERT_TRUE(tmux.Start(ShellQuoted(prog + "/tripedit") + "; echo $? > tripedit.status"));

  // Keys are sent only after the pane shows the prompt they answer, so typing cannot run ahead of
  // the program.
  auto menu = tmux.WaitFor([](const auto& pane) {
    return RowHas(pane, 15, "Type item number and press <ENTER>");
  });
  EXPECT_TRUE(RowHas(menu, 12, "<1> DEMO.BIG")) << Joined(menu);
  EXPECT_TRUE(RowHas(menu, 12, "<2> Create new BIG file")) << Joined(menu);
  menu = tmux.WaitForFixture(kFixtures / "tripedit-big-file-menu.txt");

  tmux.Literal("1");
  tmux.Keys("Enter");
  tmux.WaitFor([](const auto& pane) { return RowHas(pane, 4, "Date of flight (MM/YYYY) ?"); });
  tmux.Literal("07/2014");
  tmux.Keys("Enter");
  tmux.WaitFor([](const auto& pane) { return RowHas(pane, 6, "Flight identification ?"); });
  tmux.Literal("e2e jfk-lhr");
  tmux.Keys("Enter");
  auto confirm = tmux.WaitFor([](const auto& pane) {
    return RowHas(pane, 16, "IS THIS INFORMATION CORRECT ?  <Y/N>");
  });
  // Comparing the row from its start pins the column as well: 34 blanks, then the text.
  EXPECT_EQ(Row(confirm, 10), std::string(34, ' ') + "Date of flight:  07/2014");
  EXPECT_EQ(Row(confirm, 11), std::string(34, ' ') + "Flight identification:  E2E JFK-LHR");
  // Y/N questions take the single key; the typed fields need Enter.
  tmux.Literal("y");

  tmux.WaitFor([](const auto& pane) {
    return RowHas(pane, 7, "ORIGIN AIRPORT") && RowHas(pane, 9, "Airport ICAO code ?");
  });
  tmux.Literal("jfk");
  tmux.Keys("Enter");
  auto shown = tmux.WaitFor([](const auto& pane) {
    return RowHas(pane, 21, "Is this the correct airport ?  <Y/N>");
  });
  EXPECT_TRUE(RowHas(shown, 13, "(KJFK/JFK)")) << Joined(shown);
  shown = tmux.WaitForFixture(kFixtures / "tripedit-origin-airport.txt");
  tmux.Literal("y");
  // Row 21 asks the same question for both airports. Waiting for the new heading first keeps the
  // origin's pane from satisfying the next wait.
  tmux.WaitFor([](const auto& pane) { return RowHas(pane, 7, "DESTINATION AIRPORT"); });
  tmux.Literal("lhr");
  tmux.Keys("Enter");
  auto destination = tmux.WaitFor([](const auto& pane) {
    return RowHas(pane, 21, "Is this the correct airport ?  <Y/N>");
  });
  EXPECT_TRUE(RowHas(destination, 13, "(EGLL/LHR)")) << Joined(destination);
  tmux.Literal("y");

  tmux.WaitFor([](const auto& pane) { return RowHas(pane, 6, "Number of en route altitudes"); });
  tmux.Literal("1");
  tmux.Keys("Enter");
  tmux.WaitFor([](const auto& pane) { return RowHas(pane, 6, "Minutes from takeoff"); });
  tmux.Literal("20");
  tmux.Keys("Enter");
  tmux.WaitFor([](const auto& pane) { return RowHas(pane, 3, "En route altitude (feet) ?"); });
  tmux.Literal("35000");
  tmux.Keys("Enter");
  tmux.WaitFor([](const auto& pane) { return RowHas(pane, 4, "Minutes at this altitude"); });
  tmux.Literal("380");
  tmux.Keys("Enter");
  tmux.WaitFor([](const auto& pane) { return RowHas(pane, 5, "Minutes descending"); });
  tmux.Literal("25");
  tmux.Keys("Enter");
  auto review = tmux.WaitFor([](const auto& pane) {
    return PaneHas(pane, "IS THIS INFORMATION CORRECT ?  <Y/N>") && PaneHas(pane, "Total air time");
  });
  // 20 + 380 + 25 = 425 minutes, which is 7 hours and 5 minutes.
  EXPECT_TRUE(RowHas(review, 9, "Total air time:  7 hours  5 minutes")) << Joined(review);
  review = tmux.WaitForFixture(kFixtures / "tripedit-review.txt");
  tmux.Literal("y");
  tmux.WaitFor([](const auto& pane) { return RowHas(pane, 10, "More flights to enter ?  <Y/N>"); });
  tmux.Literal("n");
  EXPECT_EQ(tmux.ExitStatus(fs::current_path() / "tripedit.status"), "0");

  // The hand-over reached the program directory's kovamain, without
  // arguments; DEMO.BIG grew by exactly the new record.
  EXPECT_EQ(ReadFileBytes("HANDOVER.TXT"), "kovamain\n");
  // Equality over the whole file also shows that the earlier flights were left byte for byte as
  // they were.
  EXPECT_EQ(ReadFileBytes("DEMO.BIG"), before + kNewRecord);
  EXPECT_FALSE(fs::exists("GOBACK"));

  // Run from the program directory because arclen and sumdose lie beside tripdose there.
  const testsupport::ProgramRun run = testsupport::RunProgram(prog + "/tripdose", {"DEMO.BIG"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string report = ReadFileBytes("DEMO.ANS");
  const std::size_t at = report.find("E2E JFK-LHR");
  ASSERT_NE(at, std::string::npos) << report;
  // The new flight is the last in DEMO.BIG, so cutting here keeps the doses of earlier flights
  // from satisfying the checks below.
  const std::string block = report.substr(at);
  EXPECT_NE(block.find("microsieverts"), std::string::npos) << block;
  EXPECT_EQ(block.find("Cannot calculate"), std::string::npos) << block;
}

TEST(TripeditWithoutTerminal, SaysSoAndFails) {
  testsupport::TempWorkDir dir;
  // The order of redirections matters: stderr is first joined to the captured output, then stdout
  // alone is dropped. The echo stands outside them, so its status line is captured too.
  const std::string err = testsupport::CommandOutput(
      ShellQuoted(kBin + "/tripedit") + " </dev/null 2>&1 >/dev/null; echo \"status $?\"");
  EXPECT_NE(err.find("tripedit"), std::string::npos) << err;
  EXPECT_NE(err.find("terminal"), std::string::npos) << err;
  EXPECT_EQ(err.find("status 0"), std::string::npos) << err;
  // The terminal is required before any entry work begins, so a refused start leaves no file
  // behind.
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

}  // namespace
