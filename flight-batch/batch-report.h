// The batch report file of TRIPDOSE: for every flight of the flight file a
// trip line, then the flight's result block or the block of the reason it
// could not be computed. Written from empty at every run, CR LF line ends.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "main-program/flight-blocks.h"
#include "main-program/flight-run.h"
#include "platform/files.h"

namespace flightbatch {

// "Trip #" and the flight number in the print format ("Trip # 1 ").
std::string TripLine(int flightNumber);

// The report's blocks are the report-file forms of the main program's:
// the dose line, the result block, the error block, the no-answer block.
using mainprog::DoseLine;
using mainprog::ErrorBlock;
using mainprog::NoAnswerBlock;
using mainprog::ResultBlock;

// `ReportToAns`: clears the screen, disarms F1 and arms F5, clears GoMain
// and writes the error block of `code` to the report.
void ReportToAns(platform::TextOutput& report, const mainprog::FlightRunState& flight,
                 std::string_view item, std::int16_t code);

// `ResultToAns`: arms F5 again, shows " To abort program, press <F5> " at
// the cursor and writes the result block to the report.
void ResultToAns(platform::TextOutput& report, const mainprog::FlightRunState& flight);

// The no-answer block, written the way ReportToAns writes a report.
void NoAnswerToAns(platform::TextOutput& report, const mainprog::FlightRunState& flight,
                   mainprog::MissingAnswer which);

}  // namespace flightbatch
