/*
 * Builds the text of a flight's result, or of the report of its failure, and returns it as
 * strings; the writing is left to the caller. ResultLines and ErrorLines give bare lines, and the
 * block functions frame such lines and end each with CR LF. BlockLines goes the other way and
 * takes a block apart again. The dose line is the only one with a choice by size: the output form
 * selects a table, and the dose selects a row in it.
 */
#include "main-program/flight-blocks.h"

#include <span>

#include "platform/numbers.h"

namespace mainprog {
namespace {

// Closes a result block in the report file, and error and no-answer blocks on every output.
const std::string kRule(50, '-');
constexpr std::string_view kCorrections1 = "(Make corrections in appropriate .BIG file";
constexpr std::string_view kCorrections2 = "with text editor)";

// One row of a picture table: the test E is put to, and the two pictures.
struct PictureRow {
  // "Above" and "exactly" are separate tests so that a dose of exactly 1 gets the singular
  // "microsievert" while 1.5 gets the plural.
  enum class Test { kAtLeast, kAbove, kExactly } test;
  // Kept as a float because a decimal such as 9.95 has different values as a single and as a
  // double, which could move a dose on the limit to another row.
  float limit;  // a single, as the E compared with it
  std::string_view microsieverts;
  std::string_view millisieverts;
};
using Test = PictureRow::Test;

// The order of rows matters in all three tables: the first row that holds is used, so limits must
// fall from top to bottom. With the 0.1 row first, a dose of 50 would get its picture.
constexpr PictureRow kReportPictures[] = {
    {Test::kAtLeast, 9.95f, "Effective dose ###.# microsieverts ", "(#.#### millisievert)"},
    {Test::kAbove, 1.0f, "Effective dose #.## microsieverts ", "(#.#### millisievert)"},
    {Test::kExactly, 1.0f, "Effective dose #.## microsievert ", "(#.#### millisievert)"},
    {Test::kAtLeast, 0.1f, "Effective dose #.## microsievert ", "(#.##### millisievert)"},
    {Test::kAtLeast, 0.01f, "Effective dose #.### microsievert ", "(#.###### millisievert)"},
    {Test::kAtLeast, 0.001f, "Effective dose #.#### microsievert ", "(#.####### millisievert)"},
};

// The limits 9.95 and 99.95 are where one decimal rounds up to another digit: 9.95 becomes 10.0,
// which no longer fits "#.#" and needs "##.#".
constexpr PictureRow kScreenPictures[] = {
    {Test::kAtLeast, 99.95f, "Effective dose ###.# microsieverts ", "(###.#### millisievert)"},
    {Test::kAtLeast, 9.95f, "Effective dose ##.# microsieverts ", "(##.#### millisievert)"},
    {Test::kAbove, 1.0f, "Effective dose #.# microsieverts ", "(#.#### millisievert)"},
    {Test::kExactly, 1.0f, "Effective dose #.# microsievert ", "(#.#### millisievert)"},
    {Test::kAtLeast, 0.1f, "Effective dose #.## microsievert ", "(#.##### millisievert)"},
    {Test::kAtLeast, 0.01f, "Effective dose #.##### microsievert ", "(#.##### millisievert)"},
    {Test::kAtLeast, 0.001f, "Effective dose #.###### microsievert ", "(#.####### millisievert)"},
};

// Differs from the screen in its decimals: a dose of 5 takes "#.##" here and "#.#" there. The
// tables share no rows, so a change of wording has to be made in each.
constexpr PictureRow kPrinterPictures[] = {
    {Test::kAtLeast, 99.95f, "Effective dose ###.# microsieverts ", "(##.### millisievert)"},
    {Test::kAtLeast, 9.95f, "Effective dose ##.# microsieverts ", "(#.#### millisievert)"},
    {Test::kAbove, 1.0f, "Effective dose #.## microsieverts ", "(#.#### millisievert)"},
    {Test::kExactly, 1.0f, "Effective dose #.## microsievert ", "(#.#### millisievert)"},
    {Test::kAtLeast, 0.1f, "Effective dose #.## microsievert ", "(#.##### millisievert)"},
    {Test::kAtLeast, 0.01f, "Effective dose #.### microsievert ", "(#.##### millisievert)"},
    {Test::kAtLeast, 0.001f, "Effective dose #.#### microsievert ", "(#.####### millisievert)"},
};

// The spans point at constant tables with static lifetime, so the row reference PicturesFor
// returns stays valid.
std::span<const PictureRow> PictureTable(OutputForm form) {
  switch (form) {
    case OutputForm::kScreen:
      return kScreenPictures;
    case OutputForm::kPrinter:
      return kPrinterPictures;
    case OutputForm::kReportFile:
      // Leaves the switch for the common return, which also gives a form outside the enumeration a
      // usable table.
      break;
  }
  return kReportPictures;
}

bool Holds(const PictureRow& row, float e) {
  switch (row.test) {
    case Test::kAtLeast:
      return e >= row.limit;
    case Test::kAbove:
      return e > row.limit;
    case Test::kExactly:
      // An exact comparison is enough: a total of 100 divided by 100 gives exactly 1.
      return e == row.limit;
  }
  return false;
}

// The first row that holds; below the smallest step, the last row.
const PictureRow& PicturesFor(OutputForm form, float e) {
  const std::span<const PictureRow> table = PictureTable(form);
  for (const PictureRow& row : table) {
    if (Holds(row, e)) return row;
  }
  // The tables are never empty, so back() is valid. A dose of 0.0004 or 0 fails every test and
  // ends up here, as would a NaN.
  return table.back();
}

void AddLine(std::string& out, std::string_view line) {
  out.append(line);
  out.append("\r\n");
}

}  // namespace

std::string DoseLine(float totalMicrorem, OutputForm form) {
  // E is rounded to a single before it is compared or divided again, so the row and both printed
  // values rest on the same number. A total of 250 gives E = 2.5 and M = 0.0025; in the report
  // file the "above 1" row then supplies "#.##" and "#.####".
  const float e = platform::StoreSingle(static_cast<long double>(totalMicrorem) / 100);
  const float m = platform::StoreSingle(static_cast<long double>(e) / 1000);
  const PictureRow& pictures = PicturesFor(form, e);
  std::string line(1, ' ');  // appended: GCC 12 misreads " " + text (-Wrestrict)
  // The microsievert picture ends in a blank, which is what separates the two halves of the line.
  line += platform::FormatPicture(pictures.microsieverts, {static_cast<double>(e)});
  line += platform::FormatPicture(pictures.millisieverts, {static_cast<double>(m)});
  return line;
}

std::vector<std::string> ResultLines(const FlightRunState& flight, OutputForm form) {
  // PrintNumber brings its own blanks around the number, so none are written next to the potential
  // here.
  return {" " + flight.title,
          " Origin  " + flight.originText,
          " Destination  " + flight.destinationText,
          " Date " + flight.date,
          " Heliocentric potential" + platform::PrintNumber(flight.potential) + "MV",
          DoseLine(flight.total, form)};
}

std::string ResultBlock(const FlightRunState& flight, OutputForm form) {
  std::string out;
  for (const std::string& line : ResultLines(flight, form)) AddLine(out, line);
  // The screen form gets no rule; its block ends with the dose line.
  if (form == OutputForm::kPrinter) {
    AddLine(out, " " + std::string(30, '-'));
  } else if (form == OutputForm::kReportFile) {
    AddLine(out, kRule);
  }
  return out;
}

// `item` is the text the message is about: it leads the lines of codes 1, 2 and 6 and ends that of
// code 7. The identical-airports, short-date and default cases ignore it, and only the short-date
// case uses `flight`, for its date.
std::vector<std::string> ErrorLines(const FlightRunState& flight, std::string_view item,
                                    std::int16_t code, OutputForm form) {
  const std::string itemText(item);
  const bool screen = form == OutputForm::kScreen;
  switch (code) {
    case kNoPotentialForDate:
      if (screen) return {itemText + " - No heliocentric potential in database for this date", ""};
      return {itemText + " - No heliocentric potential in database for this date"};
    case kAirportNotFound:
      if (screen) return {itemText + " - ICAO code not in database", ""};
      return {itemText + " - ICAO code not in database"};
    case kAirportsTooClose:
      return {"Cannot calculate flight dose:", "Origin and destination airports are identical",
              "or less then 10 nautical miles apart.", std::string(kCorrections1),
              std::string(kCorrections2)};
    case kProfileLinesWrong:
      return {itemText + (screen ? "Data" : " Data") + " or formatting errors in file ",
              std::string(kCorrections1), std::string(kCorrections2)};
    case kAltitudeTooHigh:
      if (form == OutputForm::kPrinter) return {" Altitude too  high for program " + itemText};
      return {" Altitude too high for program " + itemText};
    case kShortDate:
      return {flight.date, "Wrong date format.  Correct format is MM/YYYY"};
    default:
      break;
  }
  // Any code without a case of its own still gives one line with its number, so a report is never
  // without a reason.
  return {"Cannot calculate flight dose (error code" +
          platform::PrintNumber(static_cast<float>(code)) + ")"};
}

std::string ErrorBlock(const FlightRunState& flight, std::string_view item, std::int16_t code,
                       OutputForm form) {
  std::string out;
  AddLine(out, "");
  // The title stands in the first column here, whereas ResultLines puts a blank before it.
  AddLine(out, flight.title);
  for (const std::string& line : ErrorLines(flight, item, code, form)) AddLine(out, line);
  AddLine(out, kRule);
  return out;
}

std::string NoAnswerLine(MissingAnswer which) {
  if (which == MissingAnswer::kDistance) {
    return "Cannot calculate flight dose: ARCLEN gave no distance (INVERSE.SAV missing or "
           "incomplete)";
  }
  // Every value other than kDistance gets this text, so a new kind of missing answer needs its own
  // test above.
  return "Cannot calculate flight dose: SUMDOSE gave no dose (SUMDOSE.ANS missing or incomplete)";
}

// Takes no output form, since these lines are the same everywhere.
std::string NoAnswerBlock(const FlightRunState& flight, MissingAnswer which) {
  std::string out;
  AddLine(out, "");
  AddLine(out, flight.title);
  AddLine(out, NoAnswerLine(which));
  AddLine(out, kRule);
  return out;
}

// Empty lines inside a block are kept, but the CR LF at its end adds no extra entry: "A", CR LF,
// CR LF, "B", CR LF gives "A", "" and "B".
std::vector<std::string> BlockLines(std::string_view block) {
  std::vector<std::string> lines;
  while (!block.empty()) {
    const std::size_t end = block.find("\r\n");
    lines.emplace_back(block.substr(0, end));
    // Without a further CR LF the rest has just been stored whole. The loop must stop here,
    // because npos + 2 would wrap round to a small number and the same text would be cut up again.
    if (end == std::string_view::npos) break;
    block.remove_prefix(end + 2);
  }
  return lines;
}

}  // namespace mainprog
