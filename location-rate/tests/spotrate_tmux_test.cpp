// The real spotrate and glance in a real terminal (tmux, 80 x 25) on a demo
// directory made here, from a program directory of their own with a
// stand-in kovamain: item 2 with the two example places and a printout to
// a port file; item 4 showing the same place's line; glance alone leaving
// the directory, the terminal's settings and the key buffer as it found them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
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

// Runs the installed programs in a terminal on a directory built by makedemo and reindex, and
// judges them by the visible pane, the files left behind and the exit status. Answers go in after
// a wait for the screen they belong to, since the program runs on its own and keys sent blindly
// could land elsewhere. Exit statuses are written by the shell line that starts the program, into
// the directory above the demo one. Set-up commands report -1 when they did not exit normally.
int Shell(const std::string& command) {
  const int status = std::system((command + " >shell.out 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Asks for the title and for the prompt on row 24, so that a half-drawn menu does not count as
// ready.
bool DatainMenuShown(const testsupport::PaneRows& pane) {
  return RowHas(pane, 6, " DATAIN MENU ") && RowHas(pane, 24, "Press 1, 2, 3, 4, or 5 and <ENTER>");
}

const char* const kFirstPlace[] = {"N", "45", "30", "E", "120", "15", "F", "35000", "03/1990"};
const char* const kSecondPlace[] = {"S", "33", "15", "W", "70", "30", "G", "250", "00/1995"};

// Waits for the first field only; the other answers are typed ahead and read as the program gets
// to them. spotrate and glance both put this question on row 8, so one helper serves both.
template <std::size_t N>
void TypePlace(testsupport::Tmux& tmux, const char* const (&answers)[N]) {
  tmux.WaitFor([](const auto& pane) { return RowHas(pane, 8, "Geographic latitude, North or South"); });
  for (const char* answer : answers) {
    tmux.Literal(answer);
    tmux.Keys("Enter");
  }
}

// Names, sizes and modification times of a directory's files.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> Listing(const fs::path& dir) {
  std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    // The modification time is kept beside the size so that a file rewritten with the same length
    // still shows as changed.
    files[entry.path().filename().string()] = {entry.file_size(), entry.last_write_time()};
  }
  return files;
}

class SpotrateInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so a machine without tmux reports
    // skipped tests, not failures.
    if (!testsupport::Tmux::Available()) GTEST_SKIP() << "tmux is missing";
    testsupport::WriteFileBytes("airports.tsv", demotest::kDemoFlightAirports);
    ASSERT_EQ(Shell(ShellQuoted(SUITE_BIN_DIR "/makedemo") + " airports.tsv demo"), 0)
        << ReadFileBytes("shell.out");
    ASSERT_EQ(Shell("cd demo && " + ShellQuoted(SUITE_BIN_DIR "/reindex")), 0) << ReadFileBytes("shell.out");
    // Lists the two example months with the potentials 457 and 1200, the values expected in the
    // DATAIN lines below.
    testsupport::WriteFileBytes("demo/MORDATES.2K", "03/1990,  457\r\n00/1995,  1200\r\n");
    prog_ = testsupport::ProgramDirectoryWith({
        {SUITE_BIN_DIR "/spotrate", "spotrate"},
        {SUITE_BIN_DIR "/glance", "glance"},
        {STANDIN_DIR "/kovamain-standin", "kovamain"},
    });
  }
  testsupport::TempWorkDir dir_;
  std::string prog_;
};

TEST_F(SpotrateInTmux, TwoPlacesPrintedThenOneAtAGlance) {
  const fs::path demo = dir_.path() / "demo";
  const std::string port = (dir_.path() / "lpt1.out").string();
  {
    testsupport::Tmux tmux(demo);
    // LPT1 is set for this one command, which turns the printer port into a file the test can read
    // back.
    ASSERT_TRUE(tmux.Start("LPT1=" + ShellQuoted(port) + " " + ShellQuoted(prog_ + "/spotrate") +
                           "; echo $? > ../first.status"));
    tmux.WaitFor(DatainMenuShown);
    tmux.Literal("2");
    tmux.Keys("Enter");
    TypePlace(tmux, kFirstPlace);
    tmux.WaitFor([](const auto& pane) { return RowHas(pane, 10, "Do you want to enter more locations"); });
    tmux.Literal("y");
    TypePlace(tmux, kSecondPlace);
    tmux.WaitFor([](const auto& pane) { return RowHas(pane, 10, "Do you want to enter more locations"); });
    tmux.Literal("n");
    tmux.WaitFor([](const auto& pane) { return RowHas(pane, 13, "Do you also want a hardcopy ?"); });
    tmux.Literal("y");
    EXPECT_EQ(tmux.ExitStatus(dir_.path() / "first.status"), "0");
    // The last screen before the hand-over: " Please wait " at column 12.
    const auto pane = tmux.Pane();
    // The frame stands at column 10, after 9 blanks. One blank follows at column 11, and the text
    // with its own leading blank starts at 12.
    EXPECT_TRUE(PaneHas(pane, std::string(9, ' ') + "\u2551  Please wait  \u2551")) << Joined(pane);
  }
  EXPECT_EQ(ReadFileBytes("demo/DATAIN"),
            "N,45.5000,  E,120.2500,   F,35000 , MV,   457 ,03/1990       \r\n"
            "S,33.2500,  W, 70.5000,   G, 250 , MV,  1200 ,00/1995       \r\n");
  const std::string dataout = ReadFileBytes("demo/DATAOUT");
  // The comparison stops before the dose rate, which depends on the demo tables; the place and
  // month are fixed by the answers typed.
  EXPECT_TRUE(dataout.starts_with("45 deg, 30.00 min, N, 120 deg, 15.00 min, E, 35000 F, 03/1990, ")) << dataout;
  EXPECT_NE(dataout.find("\r\n33 deg, 15.00 min, S,  70 deg, 30.00 min, W,   250 G, 00/1995, "),
            std::string::npos)
      << dataout;
  EXPECT_EQ(ReadFileBytes(port), dataout);
  EXPECT_EQ(ReadFileBytes("demo/STANDIN.LOG"), "kovamain\n");

  // Item 4: glance shows the line DATAOUT holds for the same place.
  {
    testsupport::Tmux tmux(demo);
    ASSERT_TRUE(tmux.Start(ShellQuoted(prog_ + "/spotrate") + "; echo $? > ../second.status"));
    tmux.WaitFor(DatainMenuShown);
    tmux.Literal("4");
    tmux.Keys("Enter");
    TypePlace(tmux, kFirstPlace);
    const auto result =
        tmux.WaitFor([](const auto& pane) { return RowHas(pane, 14, "Another location <Y/N> ?"); });
    // Takes the first DATAOUT line with its CR LF, the + 2, and puts the same ending on the screen
    // row, so the rate is compared as well.
    EXPECT_EQ(Row(result, 10) + "\r\n", dataout.substr(0, dataout.find("\r\n") + 2)) << Joined(result);
    EXPECT_TRUE(RowHas(result, 1, " To return to DATAIN MENU, press <F1>"));
    tmux.Literal("n");
    tmux.WaitFor(DatainMenuShown);
    tmux.Literal("5");
    tmux.Keys("Enter");
    EXPECT_EQ(tmux.ExitStatus(dir_.path() / "second.status"), "0");
  }
  // One more line than before: returning from glance to the menu starts no kovamain, item 5 does.
  EXPECT_EQ(ReadFileBytes("demo/STANDIN.LOG"), "kovamain\nkovamain\n");
  EXPECT_EQ(ReadFileBytes("demo/DATAOUT"), dataout);
}

TEST_F(SpotrateInTmux, GlanceLeavesTheDirectoryTheTerminalAndTheKeysAsItFoundThem) {
  const fs::path demo = dir_.path() / "demo";
  // Taken before anything starts. The script writes its own files one level up, so a difference
  // afterwards comes from glance.
  const auto before = Listing(demo);
  {
    testsupport::Tmux tmux(demo);
    // The read waits up to 2 seconds for one key that glance left unread and writes it between
    // brackets, so [] means that none was left. Both stty calls print the settings in a form that
    // can be compared as text.
    const std::string script = "stty -g > ../stty.before; " + ShellQuoted(prog_ + "/glance") +
                               "; echo $? > ../glance.status; stty -g > ../stty.after; "
                               "read -t 2 -n 1 key; echo \"[$key]\" > ../left.txt";
    ASSERT_TRUE(tmux.Start("bash -c " + ShellQuoted(script)));
    TypePlace(tmux, kSecondPlace);
    const auto result =
        tmux.WaitFor([](const auto& pane) { return RowHas(pane, 14, "Another location <Y/N> ?"); });
    EXPECT_TRUE(RowHas(result, 10, "33 deg, 15.00 min, S,  70 deg, 30.00 min, W,   250 G, 00/1995, "))
        << Joined(result);
    // Keys typed behind the answer are not left for the shell.
    tmux.Literal("nxyz");
    EXPECT_EQ(tmux.ExitStatus(dir_.path() / "glance.status"), "0");
    // Used here just to wait until the file exists, which can take the full 2 seconds of the read.
    tmux.ExitStatus(dir_.path() / "left.txt");
  }
  EXPECT_EQ(ReadFileBytes("left.txt"), "[]\n");
  EXPECT_EQ(ReadFileBytes("stty.after"), ReadFileBytes("stty.before"));
  EXPECT_EQ(Listing(demo), before);
}

// A plain TEST, as it needs neither tmux nor demo data. The refusal must come before any file is
// created, so the directory is still empty after both programs.
TEST(SpotrateWithoutTerminal, BothProgramsSaySoAndFail) {
  testsupport::TempWorkDir dir;
  for (const char* program : {"spotrate", "glance"}) {
    SCOPED_TRACE(program);
    const testsupport::ProgramRun run = testsupport::RunProgram(std::string(SUITE_BIN_DIR "/") + program, {}, 30);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find(program), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("terminal"), std::string::npos) << run.err;
  }
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

}  // namespace
