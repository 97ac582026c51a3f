/*
 * Runs a program under a time limit and gathers its status and both output streams. Standard
 * output comes back through the system process runner, while standard error takes a detour through
 * a scratch file in the current directory. Two runs at once in one directory would share that
 * file.
 */
#include "testsupport/program-run.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/process.h"

namespace testsupport {

namespace fs = std::filesystem;

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      int seconds) {
  // The shell only redirects standard error and applies the time limit;
  // the program's status is its own.
  const fs::path errFile = fs::current_path() / ".program-run.err";
  // The "sh" after the script becomes $0, so the error file is $1 and the limit $2. After the
  // shift, "$@" is the program and its arguments, with blanks in them kept. The exec makes the
  // status that of timeout, which sends a KILL 5 seconds after its first signal if the program
  // lives on.
  std::vector<std::string> shellArgs = {
      "-c",
      "err=$1; limit=$2; shift 2; exec timeout -k 5 \"$limit\" \"$@\" 2>\"$err\"",
      "sh",
      errFile.string(),
      std::to_string(seconds),
      program};
  shellArgs.insert(shellArgs.end(), args.begin(), args.end());
  ProgramRun run;
  run.status = platform::SystemProcessRunner().RunCollectingOutput("/bin/sh", shellArgs, run.out);
  std::ifstream in(errFile, std::ios::binary);
  run.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  in.close();
  std::error_code ec;
  // The error_code form does not throw when the file was never made.
  fs::remove(errFile, ec);
  return run;
}

bool SanitizerReported(const std::string& err) {
  return err.find("AddressSanitizer") != std::string::npos ||
         err.find("LeakSanitizer") != std::string::npos ||
         err.find("runtime error:") != std::string::npos;
}

std::string ProgramDirectoryWith(const std::vector<std::pair<std::string, std::string>>& copies) {
  const fs::path dir = fs::current_path() / "prog";
  fs::create_directories(dir);
  for (const auto& [from, as] : copies) {
    fs::copy_file(from, dir / as, fs::copy_options::overwrite_existing);
    // The copies get owner read, write and execute whatever the source had, so they can be started
    // and overwritten by a later call.
    fs::permissions(dir / as, fs::perms::owner_all);
  }
  return dir.string();
}

}  // namespace testsupport
