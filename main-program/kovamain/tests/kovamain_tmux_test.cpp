// The real kovamain in a real terminal (tmux, 80 x 25) on a demo directory
// made here, from a program directory of its own with the real reindex,
// sumdose and arclen and stand-ins for the programs it hands over to: the
// MAIN MENU (kept as a fixture), the help paged, the printer port and
// command changed, a potential added, the hand-over to hubedit, and item 7.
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
using testsupport::RowHas;
using testsupport::ShellQuoted;

int Shell(const std::string& command) {
  const int status = std::system((command + " >shell.out 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool MainMenuShown(const testsupport::PaneRows& pane) {
  return RowHas(pane, 4, " MAIN MENU ") && RowHas(pane, 24, "Type 1, 2, 3, 4, 5, 6, or 7");
}

TEST(KovamainInTmux, MenusHelpPrinterPotentialHandOverAndExit) {
  if (!testsupport::Tmux::Available()) GTEST_SKIP() << "tmux is missing";
  testsupport::TempWorkDir dir;
  testsupport::WriteFileBytes("airports.tsv", demotest::kDemoFlightAirports);
  ASSERT_EQ(Shell(ShellQuoted(SUITE_BIN_DIR "/makedemo") + " airports.tsv demo"), 0)
      << ReadFileBytes("shell.out");
  const std::string standin = STANDIN_DIR "/kovamain-standin";
  const std::string prog = testsupport::ProgramDirectoryWith({
      {SUITE_BIN_DIR "/kovamain", "kovamain"},
      {SUITE_BIN_DIR "/reindex", "reindex"},
      {SUITE_BIN_DIR "/sumdose", "sumdose"},
      {SUITE_BIN_DIR "/arclen", "arclen"},
      {standin, "hubedit"},
      {standin, "spotrate"},
      {standin, "tripedit"},
      {standin, "glance"},
  });
  const fs::path demo = dir.path() / "demo";
  ASSERT_EQ(Shell("cd demo && " + ShellQuoted(prog + "/reindex")), 0) << ReadFileBytes("shell.out");
  const std::string printFile1 = ReadFileBytes("demo/PRINT1.BAT");
  const std::string potentials = ReadFileBytes("demo/MV-DATES.L99");

  {
    testsupport::Tmux tmux(demo);
    ASSERT_TRUE(tmux.Start(ShellQuoted(prog + "/kovamain") + "; echo $? > ../first.status"));
    auto menu = tmux.WaitFor(MainMenuShown);
    menu = tmux.WaitForFixture(fs::path(SUITE_SOURCE_DIR) /
                               "main-program/kovamain/tests/fixtures/main-menu.txt");

    // The help file, paged, and back with F1.
    tmux.Literal("1");
    tmux.Keys("Enter");
    tmux.WaitFor([](const auto& pane) {
      return RowHas(pane, 1, "To change page") && PaneHas(pane, "Page 1 of 12");
    });
    tmux.Keys("NPage");
    tmux.WaitFor([](const auto& pane) { return PaneHas(pane, "Page 2 of 12"); });
    tmux.Keys("NPage");
    tmux.Keys("PPage");
    tmux.WaitFor([](const auto& pane) { return PaneHas(pane, "Page 2 of 12"); });
    tmux.Keys("F1");
    tmux.WaitFor(MainMenuShown);

    // Port 2, then the command TXT2PS.
    tmux.Literal("6");
    tmux.Keys("Enter");
    tmux.WaitFor([](const auto& pane) { return RowHas(pane, 8, "Current port is LPT1:"); });
    tmux.Literal("2");
    tmux.Keys("Enter");
    tmux.WaitFor([](const auto& pane) { return RowHas(pane, 7, "Current command is TYPE"); });
    tmux.Literal("2");
    tmux.Keys("Enter");
    tmux.WaitFor(MainMenuShown);
    EXPECT_EQ(ReadFileBytes("demo/PRINTER"), "LPT2:\r\n");
    for (int k = 1; k <= 3; ++k) {
      EXPECT_EQ(ReadFileBytes("demo/PRINT" + std::to_string(k) + ".BAT"),
                "TXT2PS KOVA-OUT.TXT > LPT" + std::to_string(k) + ":\r\n");
    }

    // A potential for a month of neither list.
    tmux.Literal("5");
    tmux.Keys("Enter");
    tmux.WaitFor([](const auto& pane) { return RowHas(pane, 4, " DATABASE MENU "); });
    tmux.Literal("1");
    tmux.Keys("Enter");
    tmux.WaitFor([](const auto& pane) { return RowHas(pane, 5, "Date (MM/YYYY):"); });
    tmux.Literal("07/2099");
    tmux.Keys("Enter");
    tmux.WaitFor([](const auto& pane) { return RowHas(pane, 7, "Heliocentric potential in megavolts"); });
    tmux.Literal("777");
    tmux.Keys("Enter");
    tmux.WaitFor([](const auto& pane) { return RowHas(pane, 4, " DATABASE MENU "); });
    EXPECT_EQ(ReadFileBytes("demo/MORDATES.2K"), "07/2099,  777\r\n");

    // To hubedit, with goback written first.
    tmux.Literal("2");
    tmux.Keys("Enter");
    EXPECT_EQ(tmux.ExitStatus(dir.path() / "first.status"), "0");
    EXPECT_EQ(ReadFileBytes("demo/STANDIN.LOG"), "hubedit\n");
    EXPECT_EQ(ReadFileBytes("demo/GOBACK"), "KOVAMAIN\r\n");
  }
  {
    testsupport::Tmux tmux(demo);
    ASSERT_TRUE(tmux.Start(ShellQuoted(prog + "/kovamain") + "; echo $? > ../second.status"));
    tmux.WaitFor(MainMenuShown);
    tmux.Literal("7");
    tmux.Keys("Enter");
    EXPECT_EQ(tmux.ExitStatus(dir.path() / "second.status"), "0");
  }
  // Only the files the dialogues changed have changed.
  EXPECT_EQ(ReadFileBytes("demo/MV-DATES.L99"), potentials);
  EXPECT_NE(ReadFileBytes("demo/PRINT1.BAT"), printFile1);
  EXPECT_EQ(ReadFileBytes("demo/STANDIN.LOG"), "hubedit\n");
}

TEST(KovamainWithoutTerminal, SaysSoAndFails) {
  testsupport::TempWorkDir dir;
  const testsupport::ProgramRun run = testsupport::RunProgram(SUITE_BIN_DIR "/kovamain", {}, 30);
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.err.find("kovamain"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("terminal"), std::string::npos) << run.err;
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

}  // namespace
