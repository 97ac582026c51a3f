// The start-up check of the dose programs: every file of the program's
// required-files list must exist before anything else is done.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mainprog {

// A required file is there: a name ending in ".EXE" (any case) names a
// program of the program directory, which must be one that can be run; any
// other name a file of the current (data) directory, which must be a
// regular file that can be read.
bool RequiredFileExists(std::string_view name);

// Why a required file does not count as there, for standard error: "cannot
// read NAME: reason" (or "cannot run NAME: reason" for a program) when it is
// there, else the directory that was searched. Empty when it is there.
std::string RequiredFileProblem(std::string_view name);

// The names of the list that are missing, in list order.
std::vector<std::string> MissingRequiredFiles(std::span<const std::string_view> requiredFiles);

// Clears the screen and lists each missing name at column 15, one a line
// from row 1; when any is missing, " MISSING FILES " is framed one row below
// the cursor and the program ends with status 1 (the names, each with why it
// does not count, also go to standard error when there is no terminal).
// Returns when all are there.
void CheckRequiredFiles(std::span<const std::string_view> requiredFiles);

// A message that ends a program: without a terminal nobody sees the screen,
// so it also goes to standard error.
void AlsoToStandardError(std::string_view message);

}  // namespace mainprog
