/*
 * Drives programs in a real terminal by building tmux command lines for the shell and reading back
 * their text. The constructor makes a scratch directory for config and socket and stores the
 * common command prefix in base_, which Start and Run put before their own arguments. Start comes
 * before keys and captures, since those address the session named main that it creates. The waits
 * poll until a match or a deadline; WaitForText then returns false, while the others add a test
 * failure.
 */
#include "testsupport/tmux-driver.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>

#include <gtest/gtest.h>

namespace testsupport {
namespace fs = std::filesystem;

namespace {
constexpr auto kPollInterval = std::chrono::milliseconds(50);
}

// Single quotes keep the shell from expanding anything inside, so just the quote itself needs
// care: it closes the string, adds an escaped quote and opens a new string. The text it's becomes
// 'it'\''s'.
std::string ShellQuoted(const std::string& text) {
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

std::string CommandOutput(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    ::pclose(pipe);
  }
  return out;
}

PaneRows PaneLines(const std::string& capture) {
  PaneRows lines;
  std::istringstream in(capture);
  for (std::string line; std::getline(in, line);) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    lines.push_back(line);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

std::string Joined(const PaneRows& rows) {
  std::string text;
  for (const auto& line : rows) text += line + "\n";
  return text;
}

std::string Row(const PaneRows& pane, int row) {
  return row >= 1 && row <= static_cast<int>(pane.size()) ? pane[row - 1] : "";
}

bool RowHas(const PaneRows& pane, int row, const std::string& text) {
  return Row(pane, row).find(text) != std::string::npos;
}

bool PaneHas(const PaneRows& pane, const std::string& text) {
  for (const auto& line : pane) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

void ExpectPaneMatchesFixture(const PaneRows& pane, const fs::path& fixture) {
  std::ifstream in(fixture);
  if (!in) {
    ADD_FAILURE() << "fixture missing: " << fixture << "\npane:\n" << Joined(pane);
    return;
  }
  std::stringstream expected;
  expected << in.rdbuf();
  // The fixture passes through PaneLines too, so trailing blanks or CR line endings in the file
  // make no difference.
  if (Joined(pane) != Joined(PaneLines(expected.str()))) {
    const fs::path actual =
        fs::path(SUITE_TEST_OUTPUT_DIR) / (fixture.stem().string() + ".actual.txt");
    std::ofstream(actual) << Joined(pane);
    ADD_FAILURE() << "the pane differs from " << fixture << " (pane saved in " << actual
                  << "):\n"
                  << Joined(pane);
  }
}

Tmux::Tmux(const fs::path& workDir, int columns, int rows)
    : work_dir_(workDir), columns_(columns), rows_(rows) {
  // A short path of its own: a socket path is limited to about 100 bytes.
  std::string templ = "/tmp/tmux-test-XXXXXX";
  if (::mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  socket_dir_ = templ;
  // UTF-8 so the line drawing arrives as the programs send it; no status
  // line, so the pane is the whole window.
  const fs::path conf = socket_dir_ / "tmux.conf";
  std::ofstream(conf) << "set -g status off\nset -g remain-on-exit on\n";
  base_ = "LANG=C.UTF-8 tmux -u -f " + ShellQuoted(conf.string()) + " -S " +
          ShellQuoted((socket_dir_ / "s").string());
}

Tmux::~Tmux() {
  // The server goes first because its socket lies in the directory; the error_code overload below
  // keeps a failed removal from throwing out of the destructor.
  Run("kill-server");
  std::error_code ec;
  fs::remove_all(socket_dir_, ec);
}

bool Tmux::Available() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

std::string Tmux::Run(const std::string& args) {
  // Error output is merged in, so a failing tmux command returns its message as text, and Pane
  // would show it as rows.
  return CommandOutput(base_ + " " + args + " 2>&1");
}

bool Tmux::Start(const std::string& command) {
  const std::string line = base_ + " new-session -d -s main -x " + std::to_string(columns_) +
                           " -y " + std::to_string(rows_) + " -c " +
                           ShellQuoted(work_dir_.string()) + " " + ShellQuoted(command) +
                           " >/dev/null 2>&1";
  return std::system(line.c_str()) == 0;
}

// The names reach the shell unquoted, so "F1 Enter" sends two keys.
void Tmux::Keys(const std::string& keys) { Run("send-keys -t main " + keys); }

void Tmux::Literal(const std::string& text) {
  // With -l tmux looks up no key names, so "Enter" arrives as five letters.
  Run("send-keys -t main -l " + ShellQuoted(text));
}

std::string Tmux::Capture() { return Run("capture-pane -p -J -S - -t main"); }

PaneRows Tmux::Pane() { return PaneLines(Run("capture-pane -p -t main")); }

PaneRows Tmux::WaitFor(const std::function<bool(const PaneRows&)>& ready, int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  PaneRows pane;
  while (true) {
    pane = Pane();
    if (ready(pane)) return pane;
    // The deadline is tested after the pane, so even a limit of 0 seconds gives one look.
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(kPollInterval);
  }
  ADD_FAILURE() << "the pane never showed what was waited for:\n" << Joined(pane);
  return pane;
}

PaneRows Tmux::WaitForFixture(const fs::path& fixture, int seconds) {
  std::ifstream in(fixture);
  std::stringstream expected;
  expected << in.rdbuf();
  const std::string wanted = Joined(PaneLines(expected.str()));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  PaneRows pane;
  while (true) {
    pane = Pane();
    // A missing fixture leaves wanted empty, which a blank pane would equal; testing the stream
    // rules that match out, and the failure is reported after the time limit.
    if (in && Joined(pane) == wanted) return pane;
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(kPollInterval);
  }
  ExpectPaneMatchesFixture(pane, fixture);
  return pane;
}

bool Tmux::WaitForText(const std::string& text, int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (true) {
    // Capture includes scrolled-off rows and joins wrapped ones, so text counts even when it has
    // left the screen or runs across two rows.
    if (Capture().find(text) != std::string::npos) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
}

std::string Tmux::ExitStatus(const fs::path& file, int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (true) {
    std::ifstream in(file);
    std::string status;
    // Extraction fails on a missing file and on one the shell has created but not yet filled, so
    // both mean another round.
    if (in >> status) return status;
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(kPollInterval);
  }
  ADD_FAILURE() << "the program did not end:\n" << Joined(Pane());
  return "";
}

}  // namespace testsupport
