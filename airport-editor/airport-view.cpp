// One airport record in words, and the view of FILE-1.V4 two airports a page.
#include <cmath>

#include "airport-editor/hubedit.h"
#include "main-program/airport-records.h"
#include "platform/console.h"
#include "platform/errors.h"
#include "platform/keyboard.h"
#include "platform/keyevents.h"
#include "platform/numbers.h"

namespace hubedit {
namespace {

constexpr int kRecordColumn = 23;

void PrintLine(std::string_view text) {
  platform::Locate(platform::CursorRow(), kRecordColumn);
  platform::Print(text);
  platform::EndLine();
}

// The seconds field's last character as the digit it stands for ("{", "|",
// "}" for 0, "J" to "R" for 1 to 9); anything else stays as it is.
char DecodedMark(char mark) {
  if (mark == '{' || mark == '|' || mark == '}') return '0';
  if (mark >= 'J' && mark <= 'R') return static_cast<char>('1' + (mark - 'J'));
  return mark;
}

std::string Part(std::string_view field, std::size_t offset, std::size_t width) {
  return offset < field.size() ? std::string(field.substr(offset, width)) : std::string();
}

// Degrees and decimal minutes with their words and the hemisphere text, by
// the picture of the axis. `degreesWidth` is 2 for latitude, 3 for longitude.
std::string CoordinateLine(std::string_view field, std::size_t degreesWidth,
                           std::string hemisphereText) {
  const float d = platform::StoreSingle(platform::ValueOf(Part(field, 0, degreesWidth)));
  float m = platform::StoreSingle(platform::ValueOf(Part(field, degreesWidth, 2)));
  std::string seconds = Part(field, degreesWidth + 2, 4);
  // Whole seconds, tenths and the hundredths that the mark stands for.
  if (seconds.size() == 4) seconds[3] = DecodedMark(seconds[3]);
  m = platform::StoreSingle(m + platform::ValueOf(seconds) / 6000.0L);
  const char* minuteWord = m <= 1 && m != 0 ? "minute" : "minutes";
  if (platform::StoreSingle(static_cast<long double>(d) + m) == 0) hemisphereText.clear();
  const char* degreeWord = d <= 1 && d != 0 ? "degree" : "degrees";
  const std::string_view picture = degreesWidth == 2 ? "## \\     \\ ##.## \\     \\\\    \\"
                                                     : "### \\     \\ ##.## \\     \\\\    \\";
  return platform::FormatPicture(picture, {static_cast<double>(d), std::string(degreeWord),
                                           static_cast<double>(m), std::string(minuteWord),
                                           hemisphereText});
}

char Mark(std::string_view field, std::size_t at) { return at < field.size() ? field[at] : ' '; }

std::string ElevationLine(std::string elevation) {
  // A negative elevation keeps its "-" behind the padding zeros: "00-300".
  if (elevation.find('-') != std::string::npos) {
    elevation.erase(0, elevation.find_first_not_of('0'));
  }
  const float e = platform::StoreSingle(platform::ValueOf(elevation) / 10.0L);
  const char* unit = std::fabs(e) <= 1 && e != 0 ? "foot" : "feet";
  return "Elevation " + platform::PrintNumber(e) + unit;
}

// Waits for a key; false, at once, when F1Flag is or becomes "F1".
bool KeyOrF1() {
  for (;;) {
    if (F1Flag == "F1") return false;
    if (!platform::InKey().empty()) return true;
  }
}

}  // namespace

void ShowRecord(long recordNumber, bool aliasFlag, std::string_view alias) {
  using namespace platform;
  SetCursorVisible(false);
  if (F1Flag == "F1") {
    SetCursorVisible(true);
    return;
  }
  if (DataFileNumber != 3) DataFileNumber = 1;
  auto& file = DataFile(DataFileNumber);
  if (!file) Fail(kFileNotFound, "airport data file " + std::to_string(DataFileNumber));
  const mainprog::AirportRecord r = mainprog::AirportRecord::Parse(file->Get(recordNumber));
  EndLine();
  PrintLine("ICAO code  " + (aliasFlag ? std::string(alias) + "/" + r.code : r.code));
  if (F1Flag == "F1") return;
  PrintLine("Airport name  " + r.name);
  PrintLine("Location  " + r.city);
  // Characters compare by their code, 0 to 255.
  const auto latitudeMark = static_cast<unsigned char>(Mark(r.latitude, 7));
  PrintLine("Latitude " +
            CoordinateLine(r.latitude, 2, latitudeMark > '9' ? " South" : " North"));
  const auto longitudeMark = static_cast<unsigned char>(Mark(r.longitude, 8));
  PrintLine("Longitude " + CoordinateLine(r.longitude, 3, longitudeMark > 58 ? " East" : " West"));
  PrintLine(ElevationLine(r.elevation));
  SetCursorVisible(true);
}

void ViewAirports() {
  using namespace platform;
  ArmKeyEvent(EventKey::kF1);
  SetCursorVisible(false);
  Cls();
  OpenDataFile(1, kUserAirportFile);
  const long n = RecordCount(kUserAirportFile);
  if (n == 0) {
    Cls();
    Locate(15, 20);
    Print("FILE-1.V4 IS EMPTY");
    Locate(23, 50);
    Print("To continue, press any key");
    WaitKey();
    return;
  }
  ViewPrintAll();
  Color(15, 12);
  Locate(1, 3);
  Print(" To return to previous menu, press <F1> ");
  Locate(21, 50);
  Print(" To continue, press any key ");
  Color(15, 0);
  if (F1Flag == "F1") return;
  ViewPrint(3, 20);
  Locate(3, 1);
  for (long record = 1; record <= n; ++record) {
    ShowRecord(record, false, "");
    if (record % 2 == 0) {
      if (!KeyOrF1()) return;
      Cls();
      Locate(3, 1);
    }
  }
  if (n % 2 == 1) {
    if (!KeyOrF1()) return;
    Cls();
  }
  ViewPrintAll();
  CloseDataFile(1);
  SetCursorVisible(true);
}

}  // namespace hubedit
