// The one driver of real terminals for end-to-end tests: a tmux server of
// its own (a private socket in a scratch directory of its own), one pane of
// the size asked for, keys sent by name or literally, the pane read back as
// rows. Every wait polls the pane until a state shows or a time limit
// passes; nothing waits a fixed time.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// One pane's rows, trailing blanks (and CRs) dropped, trailing empty rows
// dropped.
using PaneRows = std::vector<std::string>;

class Tmux {
 public:
  // The session runs in `workDir`, in a pane of columns x rows. The pane
  // stays after its command ends, so its last screen can be read.
  explicit Tmux(const std::filesystem::path& workDir, int columns = 80, int rows = 25);
  ~Tmux();
  Tmux(const Tmux&) = delete;
  Tmux& operator=(const Tmux&) = delete;

  // tmux is installed.
  static bool Available();

  // Starts `command` (a shell command line) in the pane; false when tmux
  // could not start it.
  bool Start(const std::string& command);
  // Key names as tmux's send-keys takes them ("Enter", "F1", "NPage", "x").
  void Keys(const std::string& keys);
  // Text typed character by character.
  void Literal(const std::string& text);

  PaneRows Pane();
  // The pane as tmux prints it with the rows scrolled off above it,
  // wrapped rows joined.
  std::string Capture();

  // Waits until `ready` holds for the pane; the last capture is returned.
  // A pane that never gets there fails the test (with the pane shown).
  PaneRows WaitFor(const std::function<bool(const PaneRows&)>& ready, int seconds = 15);
  // Waits until the pane is the capture kept as `fixture` (so a screen
  // still being drawn is never compared); after `seconds` the difference
  // fails the test as ExpectPaneMatchesFixture does. The last pane is
  // returned.
  PaneRows WaitForFixture(const std::filesystem::path& fixture, int seconds = 15);
  // Waits until the pane shows `text` anywhere; false after `seconds`.
  bool WaitForText(const std::string& text, int seconds = 15);
  // The first word of `file` once the shell around the program has written
  // it (its exit status, by "; echo $? > file"); empty, and the test fails,
  // after `seconds`.
  std::string ExitStatus(const std::filesystem::path& file, int seconds = 15);

  // Runs any other tmux command on this server and returns its output.
  std::string Run(const std::string& args);

 private:
  std::filesystem::path work_dir_;
  std::filesystem::path socket_dir_;
  std::string base_;
  int columns_, rows_;
};

// A text quoted for the shell.
std::string ShellQuoted(const std::string& text);
// Standard output of a shell command.
std::string CommandOutput(const std::string& command);

PaneRows PaneLines(const std::string& capture);
std::string Joined(const PaneRows& rows);
// Row 1 is the top row; a row past the last captured one is empty.
std::string Row(const PaneRows& pane, int row);
bool RowHas(const PaneRows& pane, int row, const std::string& text);
bool PaneHas(const PaneRows& pane, const std::string& text);

// Compares the pane with a capture kept as a fixture (a text file, one row
// a line); a difference fails the test, shows both and saves the pane
// beside the test programs as <fixture name>.actual.txt.
void ExpectPaneMatchesFixture(const PaneRows& pane, const std::filesystem::path& fixture);

}  // namespace testsupport
