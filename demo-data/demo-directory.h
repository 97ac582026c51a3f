// The demo working directory: every file the programs need to start and
// compute, from a list of real airports and the models of this folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "main-program/flight-file.h"

namespace demo {

// The flights of DEMO.BIG: New York-London, Los Angeles-Tokyo,
// Frankfurt-New York, Sydney-Los Angeles and San Francisco-Los Angeles,
// with typical climb, cruise and descent minutes.
const std::vector<mainprog::FlightProfile>& DemoFlights();

// The text of DEMO.BIG: the flights in the form the flight entry program
// appends them to a BIG file.
std::string DemoFlightFileText();

// PRINTER ("LPT1:") and PRINTk.BAT ("TYPE KOVA-OUT.TXT > LPTk:").
std::string PrinterFileText();
std::string PrintBatchText(int port);

// Writes the working directory `directory` (made when missing) from the
// airport list text (see airport-list.h): VORN, VURK, an empty FILE-1.V4
// (an existing one, the user's own airports, is kept), CODES, FT-GM.DAT, MV-DATES.L99, the nine dose tables, KOVAMAIN.HLP,
// PRINTER, PRINT1.BAT to PRINT3.BAT and DEMO.BIG. CITY.NDX and PORT.NDX
// are left to reindex. Every file goes through a temporary file. Throws
// std::runtime_error (the text says why) when the list is unusable or a
// demo flight's airport code is not in it; then nothing is written.
// Returns a one-line summary of what was written.
std::string WriteDemoDirectory(std::string_view airportListText, const std::string& directory);

}  // namespace demo
