// TRIPDOSE: the flight-dose run of a flight file named on the command line,
// without menus, with every result and report in the batch report file
// beside the flight file.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace flightbatch {

// `SplitCommandLine`: the words of the command tail (letters a to z made
// upper case, words separated by blanks and tabs, several in a row counting
// as one). `words` gets `maxWords` entries, word number i in words[i - 1],
// each empty when missing; `count` the number found; words after `maxWords`
// are ignored.
void SplitCommandLine(std::string_view commandTail, float& count, std::vector<std::string>& words,
                      float maxWords);

// The command tail of the process: its arguments joined by blanks.
std::string CommandTail(const std::vector<std::string>& arguments);

// The batch report file's name: the flight file's own name with its
// extension replaced by ".ANS" (".ANS" added to a name without one), in the
// flight file's directory. Nothing, and `refusal` saying why, for a name
// the report cannot be formed from: an own name of one or two characters,
// or a report that would be the flight file itself (names compared without
// regard to case, component by component, or the same file under another
// name). The refusal names the flight file as `shownName` when given.
std::optional<std::string> FormReportName(std::string_view flightFileName, std::string& refusal,
                                          std::string_view shownName = {});

// TRIPDOSE's required files, in the order they are checked.
std::span<const std::string_view> TripdoseRequiredFiles();

// The program: start-up checks, the run, the end. Returns the exit status
// (0 for a run that went to its end); ends that come from deep inside throw
// platform::ProgramEnd or platform::BasicError, which RunMain turns into
// the exit status. `requiredFiles` is TRIPDOSE's list unless a test gives
// its own.
int TripdoseMain(std::string_view commandTail,
                 std::span<const std::string_view> requiredFiles = TripdoseRequiredFiles());

}  // namespace flightbatch
