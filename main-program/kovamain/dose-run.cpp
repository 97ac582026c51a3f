/*
 * Runs the flight-dose loop over the chosen flight file and sends each flight's result or error
 * report to the screen, the report file, the printer, or file and printer together. FlightDoseRun
 * fills a FlightRunSteps with callbacks and hands it to FlightDoseLoop; the callbacks call the
 * report and result functions here and share one DoseRunChoices. The texts come from the mainprog
 * line and block builders, so this code decides only where they go. The run closes by handing over
 * to kovamain instead of returning.
 */
#include "main-program/kovamain/dose-run.h"

#include "main-program/basic-text.h"
#include "main-program/flight-blocks.h"
#include "main-program/nuport3.h"
#include "main-program/potentials.h"
#include "main-program/util-k.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/keyevents.h"
#include "platform/numbers.h"
#include "platform/printer.h"
#include "platform/process.h"

namespace kovamain {
namespace {

using mainprog::FlightRunState;
using mainprog::OutputForm;
using platform::Color;
using platform::EndLine;
using platform::EventKey;
using platform::Locate;
using platform::Print;

bool IsTrue(float flag) { return flag != mainprog::kFalse; }

// The handler is routed before the key is armed, so an F5 that arrives at once already finds
// AbortRun.
void RouteAndArmAbort() {
  platform::RouteKeyEvent(EventKey::kF5, [] { mainprog::AbortRun(); });
  platform::ArmKeyEvent(EventKey::kF5);
}

void AbortBanner() {
  Locate(1, 50);
  Color(15, 1);
  Print(" Press <F5> to abort program ");
  Color(15, 0);
}

// PrinterPort as PRINTER holds it, read when it is still empty.
void ReadPrinterPort(std::string& printerPort) {
  printerPort = mainprog::ReadPrinterSetting(mainprog::kPrinterFile);
}

// The port PRINTER names; the program's standard error when it names none
// (the check after the OUTPUT MENU keeps that from a run).
int PortNumber(std::string_view printerPort) {
  const std::optional<int> port = platform::ParsePortName(printerPort);
  if (!port) platform::Fail(platform::kBadFileName, "PRINTER holds " + std::string(printerPort));
  return *port;
}

// A direct write to the printer port: one print job. A port that cannot be
// written ends the program with the printer's standard message.
void WriteToPort(std::string_view printerPort, std::string_view bytes) {
  // The port is opened anew for each write and closed straight after, so none stays held between
  // reports.
  platform::PrinterPort port = platform::PrinterPort::Open(PortNumber(printerPort));
  port.Write(bytes);
  port.Close();
}

// One report on the outputs chosen: the screen form's lines after the
// title, and the blocks the report file and the printer get.
void Report(std::int16_t outChoice, const FlightRunState& flight,
            const std::vector<std::string>& screenLines, const std::string& fileBlock,
            const std::string& printerBlock, std::string& printerPort) {
  platform::ViewPrintAll();
  platform::Cls();
  // Only an empty setting is read, so after the first report the caller's string serves for the
  // rest of the run.
  if (printerPort.empty()) ReadPrinterPort(printerPort);
  platform::DisarmKeyEvent(EventKey::kF1);
  platform::ArmKeyEvent(EventKey::kF5);
  Color(14, 0);
  // Cleared once F1 is disarmed, so an earlier F1 press does not carry over into this report.
  mainprog::GoMain = mainprog::kFalse;
  RouteAndArmAbort();
  AbortBanner();
  // Rows 3 to 24 become the window, which keeps the F5 banner in row 1 out of the report's way.
  platform::ViewPrint(3, 24);
  // A new text window starts at its top row.
  Locate(3, 1);
  if (outChoice == 1) {
    EndLine();
    Print(flight.title);
    EndLine();
    for (const std::string& line : screenLines) {
      Print(line);
      EndLine();
    }
    Color(15, 0);
    EndLine();
    Locate(platform::CursorRow(), 30);
    Print("Press any key to continue");
    const std::string key = platform::WaitKey();
    // Leaving here skips only the wait message, since choice 1 fails both output tests below. The
    // comparison is exact: a lower-case n counts as any other key.
    if (key == "N") {
      platform::ArmKeyEvent(EventKey::kF1);
      return;
    }
    mainprog::ShowMessageBox(" Please Wait ", 20);
  }
  // Choice 4 passes both tests, so the file is appended before the port is written; choice 3
  // passes only the first and choice 2 only the second.
  if (ToReportFile(outChoice)) platform::AppendText(kReportFile, fileBlock);
  if (ToPrinter(outChoice)) WriteToPort(printerPort, printerBlock);
}

// A print through the print file of the port; one that fails prints
// nothing and says why for 3 seconds, and the run goes on.
void PrintThroughPrintFile(int port) {
  std::string reason;
  // The try covers reading the print file as well as running its command, so a BasicError from
  // either becomes the message below. A line that is no print command throws nothing and gets its
  // own reason.
  try {
    const std::string line = mainprog::ReadPrinterSetting(mainprog::PrintFileName(port));
    const std::optional<platform::PrintCommand> command = platform::ParsePrintCommand(line);
    if (command) {
      platform::RunPrintCommand(*command);
      return;
    }
    reason = mainprog::PrintFileName(port) + " holds no print command";
  } catch (const platform::BasicError& e) {
    reason = platform::StandardMessage(e.number());
  }
  Locate(12, 27);
  Print("Nothing printed: " + reason);
  platform::WaitSeconds(3);
}

}  // namespace

// Choice 4 satisfies this and ToReportFile, choice 1 neither.
bool ToPrinter(std::int16_t outputChoice) { return outputChoice == 2 || outputChoice == 4; }
bool ToReportFile(std::int16_t outputChoice) { return outputChoice == 3 || outputChoice == 4; }

// An empty result means either that no printer is wanted or that both settings parse. The port
// comes first because its number selects the print file: "LPT2:" gives 2, and PrintFileName(2) is
// read next.
std::optional<std::string> PrinterRefusal(std::int16_t outputChoice) {
  if (!ToPrinter(outputChoice)) return std::nullopt;
  const std::string port = mainprog::ReadPrinterSetting(mainprog::kPrinterFile);
  const std::optional<int> number = platform::ParsePortName(port);
  if (!number) {
    return "PRINTER holds \"" + port + "\": the printer port must be LPT1:, LPT2: or LPT3:";
  }
  const std::string printFile = mainprog::PrintFileName(*number);
  const std::string command = mainprog::ReadPrinterSetting(printFile);
  if (!platform::ParsePrintCommand(command)) {
    return printFile + " holds \"" + command +
           "\": a print command must be TYPE or TXT2PS KOVA-OUT.TXT > LPTn:";
  }
  return std::nullopt;
}

void WriteRunHeader(std::int16_t outputChoice, std::string_view flightFileName,
                    std::string& printerPort) {
  const std::string header = "======>  " + std::string(flightFileName) + "\r\n";
  if (ToReportFile(outputChoice)) platform::AppendText(kReportFile, header);
  if (ToPrinter(outputChoice)) {
    ReadPrinterPort(printerPort);
    WriteToPort(printerPort, header);
  }
}

void FlightErrorReport(std::int16_t outChoice, const FlightRunState& flight,
                       std::string_view item, std::int16_t code, std::string& printerPort) {
  // All three renderings are built whatever the choice, and Report uses those the choice calls
  // for.
  Report(outChoice, flight, mainprog::ErrorLines(flight, item, code, OutputForm::kScreen),
         mainprog::ErrorBlock(flight, item, code, OutputForm::kReportFile),
         mainprog::ErrorBlock(flight, item, code, OutputForm::kPrinter), printerPort);
}

void NoAnswerReport(std::int16_t outChoice, const FlightRunState& flight,
                    mainprog::MissingAnswer which, std::string& printerPort) {
  const std::string block = mainprog::NoAnswerBlock(flight, which);
  Report(outChoice, flight, {mainprog::NoAnswerLine(which)}, block, block, printerPort);
}

void FlightBox(const FlightRunState& flight) {
  mainprog::DrawBox(3, 30, 1, 2, 20);
  Color(14, 0);
  // Centres the title on column 40, ties going to even: 20 characters start at column 30, 11 give
  // 34.5 and start at 34, 13 give 33.5 and start at 34 too.
  const long long column = platform::RoundEven(40.0 - static_cast<double>(flight.title.size()) / 2);
  Locate(3, static_cast<int>(column));
  Print(flight.title);
  platform::SetCursorVisible(false);
  Color(15, 0);
}

std::string ResultToScreen(const FlightRunState& flight) {
  platform::ViewPrintAll();
  RouteAndArmAbort();
  AbortBanner();
  Locate(4, 1);
  for (const std::string& line : mainprog::ResultLines(flight, OutputForm::kScreen)) {
    Print(line);
    EndLine();
  }
  // Two rows below the row after the dose line.
  Locate(platform::CursorRow() + 2, 20);
  Print(" Another flight <Y/N> ? ");
  RouteAndArmAbort();
  // InKey gives an empty string while no key waits, so this polls. Other keys are dropped, and a
  // lower-case answer counts because it is raised to upper case first.
  for (;;) {
    const std::string key = mainprog::UpperCase(platform::InKey());
    if (key == "Y" || key == "N") return key;
  }
}

void ResultToReport(const FlightRunState& flight) {
  RouteAndArmAbort();
  Color(15, 4);
  Print(" To abort program, press <F5> ");
  EndLine();
  Color(15, 0);
  platform::AppendText(kReportFile, mainprog::ResultBlock(flight, OutputForm::kReportFile));
}

// The print command works on KOVA-OUT.TXT, so the file has to be complete before the command runs.
void ResultToPrinter(const FlightRunState& flight, std::string& printerPort) {
  ReadPrinterPort(printerPort);
  mainprog::ShowMessageBox(" Please wait ", 20);
  // KOVA-OUT.TXT holds the last printed result only.
  platform::RewriteFile(kPrintFile, mainprog::ResultBlock(flight, OutputForm::kPrinter));
  platform::Cls();
  // The port number is the fourth character: "LPT2:" gives '2' and so port 2. A shorter text gives
  // a blank, which fails the range test, and then the file is written but nothing is sent.
  const char digit = printerPort.size() >= 4 ? printerPort[3] : ' ';
  if (digit >= '1' && digit <= '3') PrintThroughPrintFile(digit - '0');
  platform::Cls();
}

// The callbacks hold `choices` by reference, so what they store there, such as the printer port,
// carries over to the next flight. The output choice is copied once and stays fixed for the run.
void FlightDoseRun(DoseRunChoices& choices) {
  const std::int16_t outChoice = choices.outputChoice;
  mainprog::FlightRunSteps steps;
  steps.lookUpPotential = [&choices](FlightRunState& flight) {
    // With the flights' own dates the potential is looked up anew for each flight. If none is
    // found in date mode "1" the step returns false and leaves flight.potential untouched.
    if (IsTrue(choices.useProfileDates)) {
      float status = 0;
      mainprog::PotentialLookup(flight.date, choices.currentPotential, status);
      if (choices.currentPotential == mainprog::kNoPotential && choices.dateMode == "1") {
        return false;
      }
    }
    // Without the flights' own dates the DATE MENU's potential serves.
    flight.potential = choices.currentPotential;
    return true;
  };
  steps.report = [&choices, outChoice](FlightRunState& flight, std::string_view item,
                                       std::int16_t code) {
    FlightErrorReport(outChoice, flight, item, code, choices.printerPort);
  };
  steps.noAnswer = [&choices, outChoice](FlightRunState& flight, mainprog::MissingAnswer which) {
    NoAnswerReport(outChoice, flight, which, choices.printerPort);
  };
  steps.output = [&choices, outChoice](FlightRunState& flight) {
    // Only an N typed on the screen form yields false; the file and printer outputs ask nothing
    // and return true.
    if (outChoice == 1) return ResultToScreen(flight) != "N";
    FlightBox(flight);
    mainprog::ShowMessageBox(" Please Wait ", 20);
    if (outChoice == 2) {
      ResultToPrinter(flight, choices.printerPort);
      mainprog::ShowMessageBox(" Please Wait ", 20);
    } else {
      ResultToReport(flight);
      if (outChoice == 4) ResultToPrinter(flight, choices.printerPort);
    }
    return true;
  };

  FlightRunState flight;
  mainprog::FlightDoseLoop(choices.flightFileName, mainprog::KovamainRunForm(choices.commonDate), steps,
                           flight);

  // F5 is disarmed first, so AbortRun cannot cut into the closing message and the hand-over.
  platform::DisarmKeyEvent(EventKey::kF5);
  platform::Cls();
  mainprog::ShowMessageBox(" No More ", 12);
  platform::WaitSeconds(2);
  platform::HandOver("kovamain");
}

}  // namespace kovamain
