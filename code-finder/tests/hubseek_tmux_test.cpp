// The real hubseek in a real terminal (tmux, 80 x 25) on a working
// directory of the demo's shape: it types a city, pages, leaves the
// browser, asks for KJFK and reads the coordinates from the pane. The
// first page is compared with the pane capture kept in tests/fixtures.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "main-program/tests/airport-fixture.h"
#include "testsupport/temp-work-dir.h"

namespace {

namespace fs = std::filesystem;

// Single quotes keep the shell from expanding anything inside. A quote in the text closes the
// string, adds an escaped quote and opens it again, so it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

// Runs a command and returns its standard output.
std::string Output(const std::string& command) {
  std::string out;
  // A command that cannot be started gives the same empty string as a silent one, and the status
  // from pclose is dropped. A caller that needs the exit status lets the shell echo it, as the
  // tests below do.
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    ::pclose(pipe);
  }
  return out;
}

// Drops trailing blanks, carriage returns and the empty lines at the end, so a pane capture and a
// fixture compare equal whatever their padding. Empty lines above the last text stay, which keeps
// an index equal to its screen row minus one.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    lines.push_back(line);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

// A tmux server of our own (its own socket), so nothing else is touched.
class Tmux {
 public:
  explicit Tmux(const fs::path& dir) : dir_(dir) {
    // The process id keeps test runs that overlap on one machine on separate servers.
    socket_ = "hubseek-test-" + std::to_string(::getpid());
    conf_ = dir / "tmux.conf";
    // The unnamed stream is destroyed at the end of this statement, so the file is written and
    // closed before tmux first reads it. Without the status line all 25 rows belong to the
    // program, and remain-on-exit keeps the pane readable after the program has ended.
    std::ofstream(conf_) << "set -g status off\nset -g remain-on-exit on\n";
  }
  ~Tmux() { Run("kill-server"); }

  // Standard error is merged in, so a complaint from tmux itself turns up in the captured pane
  // text and in the failure messages.
  std::string Run(const std::string& args) {
    return Output("tmux -L " + socket_ + " -f " + Quoted(conf_.string()) + " " + args +
                  " 2>&1");
  }

  // The command is quoted as a whole here because tmux takes it as one argument and hands it to a
  // shell. Paths inside it need their own quoting by the caller for that second shell.
  void Start(const std::string& command) {
    Run("new-session -d -s main -x 80 -y 25 -c " + Quoted(dir_.string()) + " " +
        Quoted(command));
  }
  // Left unquoted so that tmux looks up key names such as Enter and NPage. Literal passes -l
  // instead, which sends its text character by character.
  void Keys(const std::string& keys) { Run("send-keys -t main " + keys); }
  void Literal(const std::string& text) { Run("send-keys -t main -l " + Quoted(text)); }
  std::vector<std::string> Pane() { return Lines(Run("capture-pane -p -t main")); }

  // The program's exit status once it has ended, as the shell around it
  // wrote it into `file`.
  std::string ExitStatus(const fs::path& file) {
    // Up to 200 tries with 50 ms between them, about ten seconds. The read fails while the file is
    // missing or still empty, so both cases simply try again.
    for (int i = 0; i < 200; ++i) {
      std::ifstream in(file);
      std::string status;
      if (in >> status) return status;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ADD_FAILURE() << "the program did not end:\n" << Joined(Pane());
    return "";
  }

  // Waits until the pane satisfies `ready`; the last capture is returned.
  std::vector<std::string> WaitFor(
      const std::function<bool(const std::vector<std::string>&)>& ready) {
    std::vector<std::string> pane;
    for (int i = 0; i < 200; ++i) {
      pane = Pane();
      if (ready(pane)) return pane;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Not fatal: the caller goes on with the last capture, and its own checks then report what
    // differs.
    ADD_FAILURE() << "the pane never showed what was waited for:\n" << Joined(pane);
    return pane;
  }

 private:
  fs::path dir_, conf_;
  std::string socket_;
};

std::string Row(const std::vector<std::string>& pane, int row) {
  // Rows count from 1 as on the screen, so row must be at least 1. Lines has cut the empty rows at
  // the bottom, so a row past the end reads as empty text.
  return row <= static_cast<int>(pane.size()) ? pane[row - 1] : "";
}

bool RowHas(const std::vector<std::string>& pane, int row, const std::string& text) {
  return Row(pane, row).find(text) != std::string::npos;
}

bool PaneHas(const std::vector<std::string>& pane, const std::string& text) {
  for (const auto& line : pane) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

TEST(HubseekInTmux, CityPageLeaveAndCoordinatesOfKjfk) {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is missing";
  const std::string program = std::string(SUITE_BIN_DIR) + "/hubseek";
  ASSERT_TRUE(fs::exists(program)) << program;

  testsupport::TempWorkDir dir;
  fixture::WriteAirportDatabase(40);
  Tmux tmux(dir.path());
  // The shell around the program keeps its exit status in a file.
  tmux.Start(Quoted(program) + "; echo $? > hubseek.status");

  // Waits for a row near the bottom as well as a list row, so a capture with only one of them
  // drawn is not compared.
  auto firstPage = tmux.WaitFor([](const auto& pane) {
    return RowHas(pane, 24, "To return to previous screen") && RowHas(pane, 17, "HONOLULU");
  });
  const fs::path fixture =
      fs::path(SUITE_SOURCE_DIR) / "code-finder/tests/fixtures/hubseek-first-page.txt";
  std::ifstream in(fixture);
  ASSERT_TRUE(in) << fixture;
  std::stringstream expected;
  expected << in.rdbuf();
  // Both sides have been through Lines and Joined, so only visible differences count. On a
  // mismatch the capture is saved for comparison and the rest of the test still runs.
  if (Joined(firstPage) != Joined(Lines(expected.str()))) {
    const fs::path actual = fs::path(SUITE_BIN_DIR) / ".." / "tests" / "hubseek-first-page.actual.txt";
    std::ofstream(actual) << Joined(firstPage);
    ADD_FAILURE() << "the first page differs from " << fixture << " (pane saved in " << actual
                  << "):\n" << Joined(firstPage);
  }

  // A city: the page around NEW YORK, the entry cleared.
  tmux.Literal("new y");
  // The echo is awaited before Enter is sent. The text was typed in lower case and is expected
  // back in capitals.
  tmux.WaitFor([](const auto& pane) { return RowHas(pane, 19, "NEW Y"); });
  tmux.Keys("Enter");
  auto found = tmux.WaitFor([](const auto& pane) {
    return RowHas(pane, 10, "NEW YORK") && RowHas(pane, 17, "SINGAPORE");
  });
  EXPECT_TRUE(RowHas(found, 10, "KJFK    JOHN F KENNEDY INTL")) << Joined(found);
  EXPECT_TRUE(RowHas(found, 2, "LISBON")) << Joined(found);

  // Page Down: the last page, MOSCOW to ZURICH.
  tmux.Keys("NPage");
  auto last = tmux.WaitFor([](const auto& pane) {
    return RowHas(pane, 2, "MOSCOW") && RowHas(pane, 17, "ZURICH");
  });
  EXPECT_TRUE(RowHas(last, 17, "ZURICH")) << Joined(last);

  // Leave the browser and ask for KJFK.
  tmux.Literal("3");
  tmux.Keys("Enter");
  tmux.WaitFor([](const auto& pane) {
    return RowHas(pane, 10, "Need coordinates for an airport ? <Y/N>");
  });
  // This answer takes effect without Enter: the next wait already expects the code prompt. The
  // airport code and the last answer are each followed by Enter.
  tmux.Literal("y");
  tmux.WaitFor([](const auto& pane) { return RowHas(pane, 12, "Enter Airport code"); });
  tmux.Literal("kjfk");
  tmux.Keys("Enter");
  auto block = tmux.WaitFor([](const auto& pane) { return PaneHas(pane, "ANOTHER ? <Y/N>"); });
  // Whole rows are compared, so the indentation counts: 19 blanks put the text in column 20. The
  // code typed as kjfk must appear in capitals.
  EXPECT_EQ(Row(block, 12), std::string(19, ' ') + "Enter Airport code KJFK");
  EXPECT_EQ(Row(block, 14), std::string(19, ' ') + "JOHN F KENNEDY INTL");
  EXPECT_EQ(Row(block, 15), std::string(19, ' ') + "NEW YORK");
  EXPECT_EQ(Row(block, 16), std::string(19, ' ') + "KJFK");
  EXPECT_EQ(Row(block, 17), std::string(19, ' ') + "Latitude North      Longitude West");
  EXPECT_EQ(Row(block, 18), std::string(22, ' ') + "Degrees  40         Degrees  73");
  EXPECT_EQ(Row(block, 19), std::string(22, ' ') + "minutes  38         minutes  46");
  // Seconds with a fraction show one decimal, whole seconds none.
  EXPECT_EQ(Row(block, 20), std::string(22, ' ') + "seconds  23.5       seconds  40");
  EXPECT_EQ(Row(block, 23), std::string(19, ' ') + "ANOTHER ? <Y/N>");

  tmux.Literal("n");
  tmux.Keys("Enter");
  // The shell writes this file only after the program has ended. Its relative name lands in the
  // test directory because Start gave that directory to tmux with -c.
  EXPECT_EQ(tmux.ExitStatus(dir.path() / "hubseek.status"), "0");
}

TEST(HubseekWithoutTerminal, SaysSoAndFails) {
  const std::string program = std::string(SUITE_BIN_DIR) + "/hubseek";
  ASSERT_TRUE(fs::exists(program)) << program;
  testsupport::TempWorkDir dir;
  // The order of the redirections matters: standard error is first pointed at the pipe, then
  // standard output is thrown away, so only error text is captured. The echo belongs to the shell
  // and still reaches the pipe.
  const std::string err = Output(Quoted(program) + " </dev/null 2>&1 >/dev/null; echo \"status $?\"");
  EXPECT_NE(err.find("hubseek"), std::string::npos) << err;
  EXPECT_NE(err.find("terminal"), std::string::npos) << err;
  EXPECT_EQ(err.find("status 0"), std::string::npos) << err;
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

}  // namespace
