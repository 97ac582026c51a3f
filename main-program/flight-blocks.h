// The lines of a flight's result and of the report of a flight that cannot
// be computed, on each of the outputs a dose run writes: the report file
// (KOVAMAIN.RPT, and TRIPDOSE's batch report, which has the same lines), the
// screen and the printer. The three differ in the pictures of the dose line
// and in a few report lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "main-program/flight-run.h"

namespace mainprog {

enum class OutputForm {
  kReportFile,  // KOVAMAIN.RPT and the batch report
  kScreen,
  kPrinter,     // the port written directly, and the print file KOVA-OUT.TXT
};

// The dose line of a result, beginning with one blank (column 2): E = total
// / 100 microsieverts with the picture its size calls for on that output,
// then E / 1000 millisieverts right behind it. A dose below 0.001
// microsievert (0 among them) takes the pictures of the smallest step.
std::string DoseLine(float totalMicrorem, OutputForm form = OutputForm::kReportFile);

// The six lines of a result block, each beginning with one blank and
// without line end: title, origin, destination, date, potential, dose.
std::vector<std::string> ResultLines(const FlightRunState& flight, OutputForm form);

// A result block as a file holds it, each line ending in CR LF: the six
// lines, then the rule of that output (50 "-" in a report file; a blank and
// 30 "-" in the print file).
std::string ResultBlock(const FlightRunState& flight, OutputForm form = OutputForm::kReportFile);

// The lines a report of `code` gives on that output, after the flight's
// title (the screen keeps an empty line after codes 1 and 2, and no blank
// before "Data" for code 6; the printer has two blanks after "too" for
// code 7).
std::vector<std::string> ErrorLines(const FlightRunState& flight, std::string_view item,
                                    std::int16_t code, OutputForm form);

// A report as a file or the printer takes it, each line ending in CR LF: an
// empty line, the title, the lines of the code, 50 "-".
std::string ErrorBlock(const FlightRunState& flight, std::string_view item, std::int16_t code,
                       OutputForm form = OutputForm::kReportFile);

// The lines of a flight whose child run left no answer file.
std::string NoAnswerLine(MissingAnswer which);
// As a block, the way ErrorBlock writes a report.
std::string NoAnswerBlock(const FlightRunState& flight, MissingAnswer which);

// The lines of a block, each without its CR LF.
std::vector<std::string> BlockLines(std::string_view block);

}  // namespace mainprog
