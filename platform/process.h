// Running the suite's programs: hand-over and child runs.
//
// A program name used by the suite ("SUMDOSE", "arclen.exe") means the
// executable of that lower-case name in the directory of the running
// program, never one found through PATH or in the data directory.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The directory holding the running program (from /proc/self/exe).
std::string ProgramDirectory();
// Program directory + the name in lower case with any ".EXE" removed.
std::string ProgramPath(std::string_view name);

// The command line the program was started with (RunMain records it).
void SetCommandLine(std::vector<std::string> args);
const std::vector<std::string>& CommandLine();  // without the program name

// Why `program` (a name as ProgramPath takes it) cannot be run: the
// system's reason ("No such file or directory", "Permission denied") or
// "not a regular file"; empty when it is a program that may be run.
std::string RunProblem(std::string_view program);

// How a child run ended.
struct ChildRunResult {
  int status = -1;      // exit status; 128 + n after signal n; -1 not started
  int signal = 0;       // the signal that ended it; 0 when it ended by itself
  std::string failure;  // why it could not be started; empty when it started
  int error = 0;        // then the standard error number of that failure
};
// Decodes an exit status as Run gives it (the signal as ChildSignal finds
// it).
ChildRunResult ChildRunResultOf(int status);

// The seam between the programs and the operating system's process calls;
// tests install a fake that records what was run.
class ProcessRunner {
 public:
  virtual ~ProcessRunner() = default;
  // Runs `path` with `args` (not including argv[0]) and waits; returns its
  // exit status, or -1 when it could not be started.
  virtual int Run(const std::string& path, const std::vector<std::string>& args) = 0;
  // The same run, told in full: how it ended, or why it never started.
  // By default Run's status, decoded.
  virtual ChildRunResult RunChild(const std::string& path, const std::vector<std::string>& args);
  // Replaces the running program; returns only when that failed.
  virtual void Exec(const std::string& path, const std::vector<std::string>& args) = 0;
  // Runs `path` with `args` and waits, collecting its standard output into
  // `output` (a print command's filter). Returns its exit status, or -1
  // when it could not be started (also what a runner without it answers).
  virtual int RunCollectingOutput(const std::string& path, const std::vector<std::string>& args,
                                  std::string& output);
};
void SetProcessRunner(ProcessRunner* runner);  // nullptr: the real one
ProcessRunner& CurrentProcessRunner();         // the one installed now
ProcessRunner& SystemProcessRunner();          // the real one, whatever is installed

// Child run: spawns the program directly (no shell), leaves the terminal to
// it while it runs and takes it back after. Returns its exit status, -1 when
// it could not be started. The caller decides what a failure means:
// RunChild tells how the run ended and why a program could not start.
int ChildRun(std::string_view program, const std::vector<std::string>& args = {});
ChildRunResult RunChild(std::string_view program, const std::vector<std::string>& args = {});

// The signal that ended a child run whose status ChildRun gave, 0 when the
// child ended by itself. A child killed by signal n has the status
// 128 + n; the suite's programs exit with such a code only when signal n
// ended them (platform/signals.h).
int ChildSignal(int status);

// Hand-over: closes every file and replaces this program by `program`, with
// the same command line and environment. Does not return; a program that
// cannot be started ends this one with "File not found".
[[noreturn]] void HandOver(std::string_view program);

// The console gives the terminal up around a child run.
// At a hand-over the console passes on to the next program what it knows
// of the terminal (handOn), and takes it back when the hand-over failed.
struct TerminalHandOff {
  void (*release)() = nullptr;
  void (*reclaim)() = nullptr;
  void (*handOn)() = nullptr;
  void (*handOnFailed)() = nullptr;
};
void SetTerminalHandOff(TerminalHandOff hooks);

}  // namespace platform
