// The coordinate block: latitude, longitude and elevation typed as numbers
// and turned into the texts of the airport record.
#include <algorithm>
#include <cmath>

#include "airport-editor/hubedit.h"
#include "main-program/airport-records.h"
#include "platform/console.h"
#include "platform/keyevents.h"
#include "platform/numbers.h"

namespace hubedit {
namespace {

constexpr std::string_view kDegreeCharacters = ".1234567890";

bool BlockLeft() { return F1Flag == "F1" || F10Flag == "F10"; }

// Degrees on the row below the cursor and, for whole degrees short of
// `highest`, minutes on the row after; each field asked again on its own row
// while BadNumber refuses it. False when F1 or F10 ended a field.
bool EnterDegreesAndMinutes(std::string_view degreesPrompt, float highest, int degreeLength,
                            float& degrees, float& minutes) {
  using namespace platform;
  const int degreesRow = CursorRow() + 1;
  std::string answer;
  do {
    Locate(degreesRow, 23);
    Print(degreesPrompt);
    InputField(degreesRow, CursorColumn(), "", kDegreeCharacters, highest, 0, degreeLength, answer);
    if (BlockLeft()) return false;
  } while (BadNumber(answer));
  degrees = StoreSingle(ValueOf(answer));
  minutes = 0;
  // A decimal degree carries its fraction itself.
  if (degrees == highest || degrees != std::floor(degrees)) return true;
  const int minutesRow = degreesRow + 1;
  do {
    Locate(minutesRow, 23);
    SetCursorVisible(true);
    Print("Minutes <0-59.99> ? ");
    InputField(minutesRow, CursorColumn(), "", kDegreeCharacters, 59.99f, 0, 5, answer);
    if (BlockLeft()) return false;
  } while (BadNumber(answer));
  minutes = StoreSingle(ValueOf(answer));
  return true;
}

float SecondsOfArc(float degrees, float minutes) {
  return platform::StoreSingle(static_cast<long double>(degrees) * 3600 +
                               static_cast<long double>(minutes) * 60);
}

// What the latitude and the longitude dialogues differ in.
struct Axis {
  std::string_view title, hemispherePrompt;
  int hemisphereColumn;
  std::string_view hemisphereLetters;
  float hemisphereHi;
  std::string_view degreesPrompt;
  float highestDegrees;
  int degreeLength, degreeDigits;
};

constexpr Axis kLatitudeAxis{"Geographic latitude:", "North or South <N/S> ? ", 46, "NnSs", 10,
                             "Degrees <0-90> ? ", 90, 7, 2};
constexpr Axis kLongitudeAxis{"Geographic longitude:", "East or West <E/W> ? ", 44, "EeWw", 100,
                              "Degrees <0-180> ? ", 180, 8, 3};

// The title at `row`, the hemisphere on the next row, then the degrees and
// minutes below it.
void EnterCoordinate(const Axis& axis, int row, std::string& text) {
  using namespace platform;
  Locate(row, 20);
  Print(axis.title);
  EndLine();
  Locate(CursorRow(), 23);
  Print(axis.hemispherePrompt);
  std::string hemisphere;
  InputField(CursorRow(), axis.hemisphereColumn, "", axis.hemisphereLetters, axis.hemisphereHi, 0,
             1, hemisphere);
  if (BlockLeft()) return;
  float degrees = 0, minutes = 0;
  if (!EnterDegreesAndMinutes(axis.degreesPrompt, axis.highestDegrees, axis.degreeLength, degrees,
                              minutes)) {
    return;
  }
  text = CoordText(SecondsOfArc(degrees, minutes), hemisphere[0], axis.degreeDigits);
}

}  // namespace

void EnterLatitude(std::string& latitude) {
  using namespace platform;
  ArmKeyEvent(EventKey::kF1);
  ViewPrintAll();
  Cls();
  Color(15, 4);
  Locate(1, 2);
  Print(" To return to previous menu, press <F1> ");
  Locate(1, 47);
  Print(" To change entries, press <F10> ");
  Color(15, 0);
  ViewPrint(2, 23);
  Cls();
  ViewPrintAll();
  EnterCoordinate(kLatitudeAxis, CursorRow() + 3, latitude);
}

void EnterLongitude(std::string& longitude) {
  using namespace platform;
  ArmKeyEvent(EventKey::kF1);
  EndLine();
  EndLine();
  EnterCoordinate(kLongitudeAxis, CursorRow(), longitude);
}

void EnterElevation(std::string& elevation) {
  using namespace platform;
  const int row = CursorRow() + 2;
  for (;;) {
    std::string answer;
    Locate(row + 1, 20);
    Print("(Enter whole number -30 to 60000)");
    Locate(row, 20);
    Print(std::string(50, ' '));
    Locate(row, 20);
    Print("Elevation <feet> ? ");
    InputField(row, CursorColumn(), "", "-1234567890.", 60000, -30, 5, answer);
    if (BlockLeft()) return;
    const float feet = StoreSingle(ValueOf(answer));
    if (BadNumber(answer) || feet != std::floor(feet)) continue;
    elevation = mainprog::EncodeElevationField(static_cast<long>(feet));
    return;
  }
}

bool BadNumber(std::string_view text) {
  if (text.size() >= 2 && text[0] == '0' && text[1] != '.') return true;
  if (text == ".") return true;
  return std::count(text.begin(), text.end(), '.') > 1;
}

std::string CoordText(float t, char hemisphere, int degreeDigits) {
  using platform::StoreSingle;
  const long d = static_cast<long>(std::floor(t / 3600.0L));
  const float r = StoreSingle(t - d * 3600.0L);
  const long m = static_cast<long>(std::floor(r / 60.0L));
  const float s = StoreSingle(r - m * 60.0L);
  const long wholeSeconds = static_cast<long>(std::floor(s));
  // The first decimal digit of the fraction as it is, not rounded.
  const int tenths = static_cast<int>(std::floor((s - wholeSeconds) * 10.0L));
  // "{" for south or east, "0" for every other letter. The encoder pads each
  // part with zeros to its width.
  const char mark = hemisphere == 'S' || hemisphere == 'E' ? mainprog::kSouthEastMark
                                                           : mainprog::kNorthWestMark;
  return mainprog::CoordFieldWithMark(
      degreeDigits == 2 ? mainprog::CoordAxis::kLatitude : mainprog::CoordAxis::kLongitude,
      static_cast<int>(d), static_cast<int>(m), static_cast<int>(wholeSeconds), tenths, mark);
}

std::string PadZeros(std::string& digits, int length) {
  digits = mainprog::PadZeros(digits, static_cast<std::size_t>(std::max(length, 0)));
  return digits;
}

}  // namespace hubedit
