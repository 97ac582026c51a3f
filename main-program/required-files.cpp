/*
 * Decides whether each listed file can be used, and ends the program when one cannot. One routine
 * does the judging: it returns an empty text for a usable file and a reason otherwise, and both
 * the yes-or-no test and the list of missing names rest on it. The start-up check prints the names
 * on the screen and then, with no terminal, sends them and their reasons to standard error before
 * it throws to end the program.
 */
#include "main-program/required-files.h"

#include <iostream>

#include "main-program/basic-text.h"
#include "main-program/util-k.h"
#include "platform/console.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/process.h"

namespace mainprog {

namespace {

bool IsProgramName(std::string_view name) {
  const std::string upper = UpperCase(name);
  // The length test must come first: size() - 4 is unsigned and would wrap for a shorter name. In
  // "calc.exe" the last four characters start at index 4 and match once in upper case.
  return upper.size() >= 4 && upper.compare(upper.size() - 4, 4, ".EXE") == 0;
}

}  // namespace

bool RequiredFileExists(std::string_view name) { return RequiredFileProblem(name).empty(); }

std::string RequiredFileProblem(std::string_view name) {
  const std::string shown(name);
  // Programs are run from the program directory, so that is where they must
  // be, and a program that cannot be started would leave every flight
  // without its answer.
  if (IsProgramName(name)) {
    const std::string path = platform::ProgramPath(name);
    if (platform::FindExisting(path).empty()) {
      return "cannot find " + shown + " in the program directory " + platform::ProgramDirectory();
    }
    const std::string problem = platform::RunProblem(name);
    return problem.empty() ? std::string() : "cannot run " + shown + ": " + problem;
  }
  if (platform::FindExisting(name).empty()) {
    return "cannot find " + shown + " in the data directory " + platform::DataDirectory();
  }
  const std::string problem = platform::ReadProblem(name);
  return problem.empty() ? std::string() : "cannot read " + shown + ": " + problem;
}

std::vector<std::string> MissingRequiredFiles(std::span<const std::string_view> requiredFiles) {
  std::vector<std::string> missing;
  for (std::string_view name : requiredFiles) {
    if (!RequiredFileExists(name)) missing.emplace_back(name);
  }
  return missing;
}

void CheckRequiredFiles(std::span<const std::string_view> requiredFiles) {
  platform::Cls();
  const std::vector<std::string> missing = MissingRequiredFiles(requiredFiles);
  for (const std::string& name : missing) {
    platform::Locate(platform::CursorRow(), 15);
    platform::Print(name);
    platform::EndLine();
  }
  if (missing.empty()) return;
  ShowMessageBox(" MISSING FILES ", static_cast<float>(platform::CursorRow() + 1));
  std::string list;
  for (const std::string& name : missing) list += (list.empty() ? "" : ", ") + name;
  AlsoToStandardError("MISSING FILES: " + list);
  // Only the names were kept, so each file is examined again here and the reason given is the one
  // that holds at this moment.
  for (const std::string& name : missing) AlsoToStandardError(RequiredFileProblem(name));
  throw platform::ProgramEnd{1};
}

void AlsoToStandardError(std::string_view message) {
  if (platform::HaveTerminal()) return;
  std::cerr << message << std::endl;
}

}  // namespace mainprog
