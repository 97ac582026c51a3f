#include "flight-batch/batch-report.h"

#include "main-program/util-k.h"
#include "platform/console.h"
#include "platform/keyevents.h"
#include "platform/numbers.h"

namespace flightbatch {
namespace {

using mainprog::FlightRunState;
using platform::EventKey;

// Step 1 of both writers: the screen is cleared for the next flight, F1
// ends its first-flight arming and F5 stays armed.
void ClearForReport() {
  platform::ViewPrintAll();
  platform::Cls();
  platform::DisarmKeyEvent(EventKey::kF1);
  platform::ArmKeyEvent(EventKey::kF5);
  platform::Color(14, 0);
  mainprog::GoMain = mainprog::kFalse;
}

// A block reaches the report whole, in one write, so a run that ends at
// any moment leaves every block it began complete.
void WriteBlock(platform::TextOutput& report, std::string_view block) {
  for (const std::string& line : mainprog::BlockLines(block)) report.Line(line);
  report.Flush();
}

}  // namespace

std::string TripLine(int flightNumber) {
  return "Trip #" + platform::PrintNumber(static_cast<float>(flightNumber));
}

void ReportToAns(platform::TextOutput& report, const FlightRunState& flight, std::string_view item,
                 std::int16_t code) {
  ClearForReport();
  WriteBlock(report, ErrorBlock(flight, item, code));
}

void NoAnswerToAns(platform::TextOutput& report, const FlightRunState& flight,
                   mainprog::MissingAnswer which) {
  ClearForReport();
  WriteBlock(report, NoAnswerBlock(flight, which));
}

void ResultToAns(platform::TextOutput& report, const FlightRunState& flight) {
  // The handler keeps a reference to the report and stays routed after this function returns, so
  // the report must outlive the F5 route. AbortRun gets the closing of the report as a callback.
  platform::RouteKeyEvent(EventKey::kF5,
                          [&report] { mainprog::AbortRun([&report] { report.Close(); }); });
  // The key is armed only after its handler is in place, so a press cannot reach an older route.
  platform::ArmKeyEvent(EventKey::kF5);
  platform::Color(15, 4);
  platform::Print(" To abort program, press <F5> ");
  // Only the prompt is shown in the highlight colour; later output goes back to a black
  // background.
  platform::Color(15, 0);
  WriteBlock(report, ResultBlock(flight));
}

}  // namespace flightbatch
