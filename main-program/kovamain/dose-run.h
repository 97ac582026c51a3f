// KOVAMAIN's flight-dose run: its form of the shared flight loop, the
// reports of flights that cannot be computed (FlightErrorReport), the
// result outputs (screen, report file KOVAMAIN.RPT, printer), the run
// header, and the end of the run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "main-program/flight-run.h"

namespace kovamain {

inline constexpr std::string_view kReportFile = "KOVAMAIN.RPT";
inline constexpr std::string_view kPrintFile = "kova-out.txt";

// What MAIN MENU item 2's questions chose for the run.
struct DoseRunChoices {
  std::string flightFileName;
  std::int16_t outputChoice = 1;  // 1 screen, 2 printer, 3 report file, 4 both
  float useProfileDates = 0;
  std::string dateMode;
  std::string commonDate;
  float currentPotential = 764;
  std::string printerPort;  // "LPTn:" as PRINTER holds it; empty until read
};

bool ToPrinter(std::int16_t outputChoice);
bool ToReportFile(std::int16_t outputChoice);

// For the printer outputs: PRINTER and the print file of its port are
// ones the run can use. The reason when they are not.
std::optional<std::string> PrinterRefusal(std::int16_t outputChoice);

// The run header for the outputs chosen: "======>  " and the flight file's
// name appended to KOVAMAIN.RPT (choices 3, 4) and written to the port of
// PRINTER (choices 2, 4; `printerPort` gets what PRINTER holds).
void WriteRunHeader(std::int16_t outputChoice, std::string_view flightFileName,
                    std::string& printerPort);

// `FlightErrorReport`: the report of a flight that cannot be computed on
// the outputs chosen: the screen (choice 1, with its pause), KOVAMAIN.RPT,
// the printer.
void FlightErrorReport(std::int16_t outChoice, const mainprog::FlightRunState& flight,
                       std::string_view item, std::int16_t code, std::string& printerPort);
// The same report for a flight whose child run left no answer.
void NoAnswerReport(std::int16_t outChoice, const mainprog::FlightRunState& flight,
                    mainprog::MissingAnswer which, std::string& printerPort);

// The flight's title in its box at row 3, for the outputs without a screen.
void FlightBox(const mainprog::FlightRunState& flight);

// The result outputs. ResultToScreen returns the answer to " Another
// flight <Y/N> ? ", "Y" or "N".
std::string ResultToScreen(const mainprog::FlightRunState& flight);
void ResultToReport(const mainprog::FlightRunState& flight);
void ResultToPrinter(const mainprog::FlightRunState& flight, std::string& printerPort);

// The run over the chosen flight file, then " No More " for 2 seconds and
// the hand-over to kovamain. Ends the program on F5 or an aborted SUMDOSE.
[[noreturn]] void FlightDoseRun(DoseRunChoices& choices);

}  // namespace kovamain
