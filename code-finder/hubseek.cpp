/*
 * Runs the airport list browser, then asks for codes and shows each airport's place until the
 * answer is N. RunHubseek drives the loop: a code read through the shared field input is padded to
 * full width and passed to ShowCoordinates, which looks through the data files with
 * FindAirportCode and prints what it finds. The parts meet through the screen cursor: the lookup
 * prints below wherever the input left it, and the next question is placed relative to where the
 * printing ended.
 */
#include "code-finder/hubseek.h"

#include <algorithm>
#include <optional>

#include "main-program/airport-lookup.h"
#include "main-program/airport-records.h"
#include "main-program/basic-text.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/numbers.h"

namespace codefinder {

float FieldEndedByKey = mainprog::kFalse;

namespace {

using mainprog::CoordParts;
using mainprog::DecodeCoordParts;

// Text at `column` of the cursor's row, then the line end.
void PrintLineAt(int column, std::string_view text) {
  platform::Locate(platform::CursorRow(), column);
  platform::Print(text);
  platform::EndLine();
}

// Both halves share a row only while the left text stays on it and ends before rightColumn:
// "Latitude South" fills columns 20 to 33, ahead of 40.
void PrintPairAt(int leftColumn, std::string_view left, int rightColumn, std::string_view right) {
  platform::Locate(platform::CursorRow(), leftColumn);
  platform::Print(left);
  platform::Locate(platform::CursorRow(), rightColumn);
  platform::Print(right);
  platform::EndLine();
}

std::string Numbered(std::string_view label, double value) {
  return std::string(label) + platform::PrintNumber(value);
}

}  // namespace

void BrowseAirports() { mainprog::BrowseAirports(kHubseekBrowserPrompts); }

const mainprog::FieldForm& HubseekFieldForm() {
  static const mainprog::FieldForm form = [] {
    mainprog::FieldForm f;
    f.atEntry = [] { FieldEndedByKey = mainprog::kFalse; };
    f.discardWaitingKeys = false;
    auto ended = [] { FieldEndedByKey = mainprog::kTrue; };
    f.endKeys = {{platform::ExtendedKey(platform::kScanF1), ended},
                 {platform::ExtendedKey(platform::kScanF10), ended}};
    return f;
  }();
  return form;
}

long FindAirportCode(platform::RecordFile& file, std::string_view code, long count,
                     std::string& recordBuffer) {
  return mainprog::FindAirportCode(file, code, {static_cast<double>(count), true}, recordBuffer);
}

void ShowCoordinates(std::string_view code) {
  std::string recordBuffer;
  std::optional<mainprog::AirportRecord> airport;
  for (std::string_view name : mainprog::kAirportDataFiles) {
    if (!platform::FileExists(name)) continue;
    platform::RecordFile file =
        platform::RecordFile::OpenReadOnly(name, mainprog::kAirportRecordLength);
    // With 91-byte records, 910 bytes give 10, and one stray byte at the end (911, about 10.01)
    // still rounds to 10.
    const long count = static_cast<long>(platform::RoundEven(
        static_cast<long double>(platform::FileLength(name)) / mainprog::kAirportRecordLength));
    // The search stops at the first file with a match, so a code that stands in two files is shown
    // from the earlier one.
    const long recordNo = FindAirportCode(file, code, count, recordBuffer);
    if (recordNo > 0) {
      airport = mainprog::AirportRecord::Parse(file.Get(recordNo));
      break;
    }
  }

  platform::EndLine();
  platform::EndLine();
  if (!airport) {
    PrintLineAt(20, std::string(mainprog::TrimTrailingBlanks(code)) + " is not in database");
    return;
  }
  // Latitude texts carry two degree digits, longitude texts three: 4530000{ starts with 45,
  // 18000000{ with 180.
  const CoordParts latitude = DecodeCoordParts(airport->latitude, 2);
  const CoordParts longitude = DecodeCoordParts(airport->longitude, 3);
  PrintLineAt(20, mainprog::TrimTrailingBlanks(airport->name));
  PrintLineAt(20, mainprog::TrimTrailingBlanks(airport->city));
  PrintLineAt(20, airport->code);
  PrintPairAt(20, std::string("Latitude ") + (latitude.southOrEast ? "South" : "North"), 40,
              std::string("Longitude ") + (longitude.southOrEast ? "East" : "West"));
  PrintPairAt(23, Numbered("Degrees ", latitude.degrees), 43,
              Numbered("Degrees ", longitude.degrees));
  PrintPairAt(23, Numbered("minutes ", latitude.minutes), 43,
              Numbered("minutes ", longitude.minutes));
  PrintPairAt(23, Numbered("seconds ", latitude.seconds()), 43,
              Numbered("seconds ", longitude.seconds()));
}

int RunHubseek() {
  platform::Cls();
  BrowseAirports();

  platform::Color(15, 0);
  platform::Cls();
  platform::Locate(10, 20);
  platform::Print("Need coordinates for an airport ? <Y/N> ");
  for (;;) {
    const std::string key = mainprog::UpperCase(platform::WaitKey());
    if (key == "N") return 0;
    if (key == "Y") break;
  }

  for (;;) {
    platform::Locate(12, 20);
    platform::Print("Enter Airport code ");
    std::string code;
    mainprog::InputField(HubseekFieldForm(), platform::CursorRow(), platform::CursorColumn(), "",
                         kCodeAlphabet, 999999, 0, 6, code);
    // Stored codes are compared blanks included, so K1 must become K1 and four blanks. An empty
    // entry after F1 or F10 turns into six blanks and is looked up like any other.
    code.resize(std::max<std::size_t>(code.size(), mainprog::kAirportCodeWidth), ' ');
    ShowCoordinates(code);

    std::string answer;
    // After a hit entered on row 12 the block fills rows 14 to 20, so the cursor stands on 21 and
    // this question goes on row 23.
    mainprog::InputField(HubseekFieldForm(), platform::CursorRow() + 2, 20, "ANOTHER ? <Y/N> ",
                         "YN", 1, 0, 1, answer);
    platform::Cls();
    // An empty answer (F1 or F10) asks for the next code too.
    if (answer == "N") return 0;
  }
}

}  // namespace codefinder
