// Runs of the real programs from a test: in the current directory, with
// standard output collected and standard error caught (neither a
// terminal, as under cron), and a time limit, so a program that hangs
// fails its test instead of stopping the suite.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct ProgramRun {
  int status = -1;  // exit status; 128 + n after signal n; 124 after the time limit
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs `program` (a path) with `args`, for at most `seconds`.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      int seconds = 120);

// True when standard error holds a report of AddressSanitizer,
// LeakSanitizer or UndefinedBehaviorSanitizer.
bool SanitizerReported(const std::string& err);

// A program directory of its own, "prog" in the current directory: a copy
// of each file under its name (from path, as name). Programs start their
// children from their own directory, so a test puts stand-ins there.
// Returns the directory's path.
std::string ProgramDirectoryWith(const std::vector<std::pair<std::string, std::string>>& copies);

}  // namespace testsupport
