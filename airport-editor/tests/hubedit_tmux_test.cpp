// The real hubedit in a real terminal (tmux, 80 x 25) on a fresh demo
// directory, with a stand-in kovamain in its program directory: an airport
// added, a demo airport corrected through its IATA alias, both viewed, the
// first deleted, then item 4. FILE-1.V4, CITY.NDX and the stand-in's record
// are checked. Then the ways hubedit refuses to run or ends on an error.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "demo-data/tests/demo-airports.h"
#include "main-program/airport-records.h"
#include "testsupport/airport-files.h"
#include "testsupport/program-run.h"
#include "testsupport/temp-work-dir.h"
#include "testsupport/tmux-driver.h"

namespace {

namespace fs = std::filesystem;
using testsupport::CommandOutput;
using testsupport::Joined;
using testsupport::PaneHas;
using testsupport::PaneRows;
using testsupport::ReadFileBytes;
using testsupport::RowHas;
using testsupport::ShellQuoted;

const std::string kBin = SUITE_BIN_DIR;

// A fresh demo directory "demo" and a program directory "prog" holding
// hubedit, reindex and, when asked, the stand-in as kovamain.
fs::path MakeDemoAndPrograms(bool withKovamain) {
  testsupport::WriteFileBytes("airports.tsv", demotest::kDemoFlightAirports);
  const auto made = testsupport::RunProgram(kBin + "/makedemo", {"airports.tsv", "demo"});
  EXPECT_EQ(made.status, 0) << made.err;
  std::vector<std::pair<std::string, std::string>> programs = {{kBin + "/hubedit", "hubedit"},
                                                               {kBin + "/reindex", "reindex"}};
  if (withKovamain) {
    programs.push_back({std::string(STANDIN_DIR) + "/kovamain-standin", "kovamain"});
  }
  testsupport::ProgramDirectoryWith(programs);
  return fs::current_path() / "demo";
}

bool MenuShown(const PaneRows& pane) {
  return RowHas(pane, 4, "FILE-1.V4 MENU") && RowHas(pane, 18, "Press 1, 2, 3, 4, or 5 and <ENTER>");
}

TEST(HubeditInTmux, AddCorrectByAliasViewDeleteAndBackToKovamain) {
  if (!testsupport::Tmux::Available()) GTEST_SKIP() << "tmux is missing";
  testsupport::TempWorkDir dir;
  const fs::path demo = MakeDemoAndPrograms(true);
  ASSERT_EQ(fs::file_size(demo / "FILE-1.V4"), 0u);
  const std::string vorn = ReadFileBytes((demo / "VORN").string());

  testsupport::Tmux tmux(demo);
  ASSERT_TRUE(tmux.Start(ShellQuoted((dir.path() / "prog/hubedit").string()) +
                         "; echo $? > ../hubedit.status"));
  tmux.WaitFor(MenuShown);

  // A new airport into the empty FILE-1.V4.
  tmux.Literal("1");
  tmux.Keys("Enter");
  tmux.WaitFor([](const auto& pane) { return RowHas(pane, 4, "Airport code (ICAO"); });
  tmux.Literal("zzzz");
  tmux.Keys("Enter");
  tmux.WaitFor([](const auto& pane) { return RowHas(pane, 6, "Airport name ?"); });
  tmux.Literal("my field\rhometown\r");
  tmux.WaitFor([](const auto& pane) { return RowHas(pane, 6, "North or South <N/S> ?"); });
  tmux.Literal("n\r45\r30\rw\r73\r0\r100\r");
  tmux.WaitFor([](const auto& pane) { return PaneHas(pane, "Is this information correct <Y/N> ?"); });
  tmux.Literal("y");
  tmux.WaitFor([](const auto& pane) { return RowHas(pane, 10, "More airports to add"); });

  // KJFK of the reference files, typed as JFK.
  tmux.Literal("y");
  tmux.WaitFor([](const auto& pane) { return RowHas(pane, 4, "Airport code (ICAO"); });
  tmux.Literal("jfk");
  tmux.Keys("Enter");
  auto known = tmux.WaitFor([](const auto& pane) {
    return RowHas(pane, 22, "Do you wish to make corrections <Y/N> ?");
  });
  EXPECT_TRUE(RowHas(known, 10, "This airport is already in database")) << Joined(known);
  EXPECT_TRUE(RowHas(known, 12, "ICAO code  JFK/KJFK")) << Joined(known);
  tmux.Literal("y");
  tmux.WaitFor([](const auto& pane) { return RowHas(pane, 5, "Airport code:  JFK"); });
  tmux.Literal("kennedy\rnew york\rn\r40\r38\rw\r73\r47\r13\r");
  tmux.WaitFor([](const auto& pane) { return PaneHas(pane, "Is this information correct <Y/N> ?"); });
  tmux.Literal("y");
  tmux.WaitFor([](const auto& pane) { return RowHas(pane, 10, "More airports to add"); });
  tmux.Literal("n");
  tmux.WaitFor(MenuShown);

  // Both in the view, in code order.
  tmux.Literal("2");
  tmux.Keys("Enter");
  // The page is read once its last record is drawn whole.
  auto page = tmux.WaitFor([](const auto& pane) {
    return RowHas(pane, 11, "ICAO code  ZZZZ") && RowHas(pane, 16, "Elevation");
  });
  EXPECT_TRUE(RowHas(page, 4, "ICAO code  KJFK")) << Joined(page);
  EXPECT_TRUE(RowHas(page, 5, "Airport name  KENNEDY")) << Joined(page);
  EXPECT_TRUE(RowHas(page, 7, "Latitude 40 degrees 38.00 minutes North")) << Joined(page);
  EXPECT_TRUE(RowHas(page, 15, "Longitude  73 degrees  0.00 minutes West")) << Joined(page);
  EXPECT_TRUE(RowHas(page, 16, "Elevation  100 feet")) << Joined(page);
  tmux.Literal("x");
  tmux.WaitFor(MenuShown);

  // The first one deleted.
  tmux.Literal("3");
  tmux.Keys("Enter");
  tmux.WaitFor([](const auto& pane) { return RowHas(pane, 8, "Code of airport to be deleted ?"); });
  tmux.Literal("kjfk");
  tmux.Keys("Enter");
  tmux.WaitFor([](const auto& pane) { return RowHas(pane, 18, "Delete this airport <Y/N> ?"); });
  tmux.Literal("y");
  tmux.WaitFor([](const auto& pane) { return RowHas(pane, 12, "DELETE ANOTHER <Y/N> ?"); });
  tmux.Literal("n");
  tmux.WaitFor(MenuShown);

  tmux.Literal("4");
  tmux.Keys("Enter");
  EXPECT_EQ(tmux.ExitStatus(dir.path() / "hubedit.status"), "0");

  const mainprog::AirportRecord kept =
      testsupport::Airport("ZZZZ", "HOMETOWN", "MY FIELD", "45300000", "073000000", "001000");
  EXPECT_EQ(ReadFileBytes((demo / "FILE-1.V4").string()), kept.Encode());
  EXPECT_EQ(ReadFileBytes((demo / "VORN").string()), vorn);
  // The index holds the new airport of FILE-1.V4 beside the reference ones.
  const std::string city = ReadFileBytes((demo / "CITY.NDX").string());
  EXPECT_EQ(city.size(), (1 + fs::file_size(demo / "VORN") / 91 + fs::file_size(demo / "VURK") / 91) * 12);
  EXPECT_NE(city.find(testsupport::IndexRecordBytes("HOMETOWN", '1', 1)), std::string::npos);
  EXPECT_EQ(ReadFileBytes((demo / "STANDIN.LOG").string()), "kovamain\n") << "no arguments";
  EXPECT_FALSE(fs::exists(demo / "TEMP"));
}

TEST(HubeditInTmux, AMissingKovamainIsFileNotFound) {
  if (!testsupport::Tmux::Available()) GTEST_SKIP() << "tmux is missing";
  testsupport::TempWorkDir dir;
  const fs::path demo = MakeDemoAndPrograms(false);
  testsupport::Tmux tmux(demo);
  ASSERT_TRUE(tmux.Start(ShellQuoted((dir.path() / "prog/hubedit").string()) +
                         "; echo $? > ../hubedit.status"));
  tmux.WaitFor(MenuShown);
  tmux.Literal("4");
  tmux.Keys("Enter");
  EXPECT_EQ(tmux.ExitStatus(dir.path() / "hubedit.status"), "1");
  EXPECT_TRUE(tmux.WaitForText("File not found")) << Joined(tmux.Pane());
  EXPECT_EQ(fs::file_size(demo / "FILE-1.V4"), 0u);
}

TEST(HubeditWithoutTerminal, SaysSoAndFailsTouchingNothing) {
  const std::string program = kBin + "/hubedit";
  ASSERT_TRUE(fs::exists(program)) << program;
  testsupport::TempWorkDir dir;
  const std::string err =
      CommandOutput(ShellQuoted(program) + " </dev/null 2>&1 >/dev/null; echo \"status $?\"");
  EXPECT_NE(err.find("hubedit"), std::string::npos) << err;
  EXPECT_NE(err.find("terminal"), std::string::npos) << err;
  EXPECT_EQ(err.find("status 0"), std::string::npos) << err;
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

}  // namespace
