#include "flight-batch/batch-report.h"

#include "main-program/util-k.h"
#include "platform/console.h"
#include "platform/keyevents.h"
#include "platform/numbers.h"

namespace flightbatch {
namespace {

using mainprog::FlightRunState;
using platform::EventKey;

const std::string kRule(50, '-');
constexpr std::string_view kCorrections1 = "(Make corrections in appropriate .BIG file";
constexpr std::string_view kCorrections2 = "with text editor)";

void AddLine(std::string& out, std::string_view line) {
  out.append(line);
  out.append("\r\n");
}

// The pictures of one step of the dose line.
struct DosePictures {
  std::string_view microsieverts;
  std::string_view millisieverts;
};

DosePictures PicturesFor(float e) {
  // The thresholds are singles, as the values compared with them.
  if (e >= 9.95f) return {"Effective dose ###.# microsieverts ", "(#.#### millisievert)"};
  if (e > 1.0f) return {"Effective dose #.## microsieverts ", "(#.#### millisievert)"};
  if (e == 1.0f) return {"Effective dose #.## microsievert ", "(#.#### millisievert)"};
  if (e >= 0.1f) return {"Effective dose #.## microsievert ", "(#.##### millisievert)"};
  if (e >= 0.01f) return {"Effective dose #.### microsievert ", "(#.###### millisievert)"};
  return {"Effective dose #.#### microsievert ", "(#.####### millisievert)"};
}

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

// A block's lines go to the report one by one.
void WriteBlock(platform::TextOutput& report, std::string_view block) {
  while (!block.empty()) {
    const std::size_t end = block.find("\r\n");
    report.Line(block.substr(0, end));
    if (end == std::string_view::npos) break;
    block.remove_prefix(end + 2);
  }
}

}  // namespace

std::string TripLine(int flightNumber) {
  return "Trip #" + platform::PrintNumber(static_cast<float>(flightNumber));
}

std::string DoseLine(float totalMicrorem) {
  const float e = platform::StoreSingle(static_cast<long double>(totalMicrorem) / 100);
  const float m = platform::StoreSingle(static_cast<long double>(e) / 1000);
  const DosePictures pictures = PicturesFor(e);
  std::string line(1, ' ');
  line += platform::FormatPicture(pictures.microsieverts, {static_cast<double>(e)});
  line += platform::FormatPicture(pictures.millisieverts, {static_cast<double>(m)});
  return line;
}

std::string ResultBlock(const FlightRunState& flight) {
  std::string out;
  AddLine(out, " " + flight.title);
  AddLine(out, " Origin  " + flight.originText);
  AddLine(out, " Destination  " + flight.destinationText);
  AddLine(out, " Date " + flight.date);
  AddLine(out, " Heliocentric potential" + platform::PrintNumber(flight.potential) + "MV");
  AddLine(out, DoseLine(flight.total));
  AddLine(out, kRule);
  return out;
}

std::string ErrorBlock(const FlightRunState& flight, std::string_view item, std::int16_t code) {
  const std::string itemText(item);
  std::string out;
  AddLine(out, "");
  AddLine(out, flight.title);
  switch (code) {
    case mainprog::kNoPotentialForDate:
      AddLine(out, itemText + " - No heliocentric potential in database for this date");
      break;
    case mainprog::kAirportNotFound:
      AddLine(out, itemText + " - ICAO code not in database");
      break;
    case mainprog::kAirportsTooClose:
      AddLine(out, "Cannot calculate flight dose:");
      AddLine(out, "Origin and destination airports are identical");
      AddLine(out, "or less then 10 nautical miles apart.");
      AddLine(out, kCorrections1);
      AddLine(out, kCorrections2);
      break;
    case mainprog::kProfileLinesWrong:
      AddLine(out, itemText + " Data or formatting errors in file ");
      AddLine(out, kCorrections1);
      AddLine(out, kCorrections2);
      break;
    case mainprog::kAltitudeTooHigh:
      AddLine(out, " Altitude too high for program " + itemText);
      break;
    case mainprog::kShortDate:
      AddLine(out, flight.date);
      AddLine(out, "Wrong date format.  Correct format is MM/YYYY");
      break;
    default:
      AddLine(out, "Cannot calculate flight dose (error code" +
                       platform::PrintNumber(static_cast<float>(code)) + ")");
      break;
  }
  AddLine(out, kRule);
  return out;
}

std::string NoAnswerBlock(const FlightRunState& flight, mainprog::MissingAnswer which) {
  std::string out;
  AddLine(out, "");
  AddLine(out, flight.title);
  if (which == mainprog::MissingAnswer::kDistance) {
    AddLine(out, "Cannot calculate flight dose: ARCLEN gave no distance (INVERSE.SAV missing or incomplete)");
  } else {
    AddLine(out, "Cannot calculate flight dose: SUMDOSE gave no dose (SUMDOSE.ANS missing or incomplete)");
  }
  AddLine(out, kRule);
  return out;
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
  platform::RouteKeyEvent(EventKey::kF5,
                          [&report] { mainprog::AbortRun([&report] { report.Close(); }); });
  platform::ArmKeyEvent(EventKey::kF5);
  platform::Color(15, 4);
  platform::Print(" To abort program, press <F5> ");
  platform::Color(15, 0);
  WriteBlock(report, ResultBlock(flight));
}

}  // namespace flightbatch
