/*
 * Turns a typed airport code into a confirmed airport with position and elevation, and decides
 * whether two airports are far enough apart. EnterAirportCode drives the dialogue: each pass reads
 * a code, hands it to LookupAirport, and goes on to ShowAirport when a record was found or to
 * NotFoundMenu when not. PositionOf turns the stored coordinates into the signed degrees that
 * GreatCircleDistance works on. The steps share GoMain, which tells callers to leave, and F5Flag,
 * which asks for a new pass. F1 is disarmed while the confirmation and the menus are up and must
 * be armed again on the way out.
 */
#include "flight-entry/airport-entry.h"

#include <cmath>

#include "flight-entry/entry-fields.h"
#include "main-program/airport-browser.h"
#include "main-program/airport-lookup.h"
#include "main-program/basic-text.h"
#include "main-program/goback.h"
#include "main-program/util-k.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/keyevents.h"
#include "platform/numbers.h"
#include "platform/process.h"

namespace flightentry {
namespace {

using LD = long double;
using platform::StoreSingle;

constexpr double kEarthRadius = 3440.0372;  // nautical miles
constexpr double kPi = 3.141592653589793;
constexpr double kDegreesToRadians = kPi / 180;


void ArmF1() { platform::ArmKeyEvent(platform::EventKey::kF1); }
void DisarmF1() { platform::DisarmKeyEvent(platform::EventKey::kF1); }

enum class MenuAnswer { kAnotherCode, kLeave };

// The rest of the two small menus, from "You may" on the cursor's row: the
// items, the one-character choice at column 25, and items 2 and 3. Item 2
// hands over to HUBEDIT, writing goback first when asked.
MenuAnswer AirportMenu(std::string_view returnItem, bool writeGoback) {
  using namespace platform;
  PrintLineAt(20, "You may");
  EndLine();
  PrintLineAt(25, "<1> Enter another ICAO code");
  PrintLineAt(25, "<2> Add or change airport data");
  PrintLineAt(25, returnItem);
  EndLine();
  Locate(CursorRow(), 25);
  Print("Press 1, 2, or 3 and <ENTER> ");
  std::string item;
  // The field takes one character from 1 to 3; whatever is neither 2 nor 3 falls through to the
  // last return and means another code.
  InputField(CursorRow(), CursorColumn(), "123", 3, 1, 1, item);
  if (item == "2") {
    Cls();
    // goback has to be written before HandOver passes control to hubedit.
    if (writeGoback) mainprog::WriteGoback("TRIPEDIT");
    HandOver("hubedit");
  }
  if (item == "3") {
    // GoMain is what the callers further up test, so it is set as well as returning kLeave. Both
    // callers of this menu disarmed F1, hence the arming here; after item 1 the top of the loop in
    // EnterAirportCode does it.
    mainprog::GoMain = mainprog::kTrue;
    ArmF1();
    return MenuAnswer::kLeave;
  }
  return MenuAnswer::kAnotherCode;
}

MenuAnswer NotFoundMenu(std::string_view code) {
  using namespace platform;
  DisarmF1();
  ViewPrintAll();
  Cls();
  Locate(6, 20);
  Print(std::string(code) + " is not in database");
  EndLine();
  EndLine();
  EndLine();
  return AirportMenu("<3> Return to MAIN MENU", false);
}

}  // namespace

FoundAirport LookupAirport(std::string_view typed) {
  FoundAirport found;
  found.code = std::string(mainprog::TrimLeadingBlanks(mainprog::TrimTrailingBlanks(typed)));
  found.codeShown = found.code;
  if (platform::FileExists(mainprog::kCodeAliasFile)) {
    if (auto databaseCode = mainprog::FindCodeAlias(found.code)) {
      // codeShown must be built before the next line overwrites the code, which still holds the
      // alias here. Alias ABC for database code WXYZ gives "WXYZ/ABC" to show and WXYZ to search
      // for.
      found.codeShown = *databaseCode + "/" + found.code;
      found.code = *databaseCode;
    }
  }
  // An empty code would match the empty key of a file without records.
  if (found.code.empty()) return found;
  for (std::string_view name : mainprog::kAirportDataFiles) {
    if (!platform::FileExists(name)) continue;
    mainprog::AirportDataFile file = mainprog::AirportDataFile::Open(name);
    std::string probed;
    // A result above 0 is a hit, and probed then holds the text of the record to be parsed. The
    // return inside the loop makes the order of kAirportDataFiles decide when two files hold the
    // same code.
    if (mainprog::FindAirportCode(file.Records(), found.code, {file.RecordsAsReal(), false},
                                  probed) > 0) {
      found.found = true;
      found.record = mainprog::AirportRecord::Parse(probed);
      return found;
    }
  }
  return found;
}

// Degrees and minutes are kept apart for the screen, while latitude and longitude combine them for
// the distance.
AirportPosition PositionOf(const mainprog::AirportRecord& record) {
  AirportPosition p;
  const mainprog::CoordParts latitude = mainprog::DecodeCoordParts(record.latitude, 2);
  const mainprog::CoordParts longitude = mainprog::DecodeCoordParts(record.longitude, 3);
  p.latitudeDegrees = static_cast<float>(latitude.degrees);
  p.longitudeDegrees = static_cast<float>(longitude.degrees);
  // A minute has 600 tenths of seconds. For 40 degrees, 38 minutes and 300 tenths this gives 38.5
  // minutes, and the next line gives 40 + 38.5 / 60, about 40.6417 degrees. Each sum is formed in
  // long double and rounded to single once, when stored.
  p.latitudeMinutes = StoreSingle(LD(latitude.minutes) + LD(latitude.tenthsOfSeconds) / 600);
  p.latitude = StoreSingle(LD(latitude.degrees) + LD(p.latitudeMinutes) / 60);
  p.longitudeMinutes = StoreSingle(LD(longitude.minutes) + LD(longitude.tenthsOfSeconds) / 600);
  p.longitude = StoreSingle(LD(longitude.degrees) + LD(p.longitudeMinutes) / 60);
  // At exactly 0 the hemisphere is ignored and the word stays empty.
  if (p.latitude != 0) {
    p.latitudeWord = latitude.southOrEast ? "South" : "North";
    if (latitude.southOrEast) p.latitude = -p.latitude;
  }
  // Without this test a west longitude of 0 would become 360 instead of staying 0.
  if (p.longitude != 0) {
    p.longitudeWord = longitude.southOrEast ? "East" : "West";
    // Longitudes count eastward, so 73.5 degrees west becomes 360 - 73.5 = 286.5, while east
    // values stay as they are.
    if (!longitude.southOrEast) p.longitude = StoreSingle(360.0L - p.longitude);
  }
  return p;
}

AirportAnswer ShowAirport(const FoundAirport& airport, std::string_view title, int row,
                          EnteredAirport& result) {
  using namespace platform;
  const mainprog::AirportRecord& record = airport.record;
  DisarmF1();
  Cls();
  Locate(row + 2, 20);
  Print(std::string(title) + ":");
  EndLine();
  EndLine();
  PrintLineAt(20, std::string(mainprog::TrimTrailingBlanks(record.name)) + " (" +
                      airport.codeShown + ")");
  PrintLineAt(20, record.city);
  EndLine();

  const AirportPosition position = PositionOf(record);
  PrintLineAt(20, "Latitude" + PrintNumber(position.latitudeDegrees) + " degrees " +
                      FormatPicture("##.## minutes \\    \\",
                                    {double(position.latitudeMinutes), position.latitudeWord}));
  PrintLineAt(20, "Longitude" + PrintNumber(position.longitudeDegrees) + " degrees " +
                      FormatPicture("##.## minutes \\   \\",
                                    {double(position.longitudeMinutes), position.longitudeWord}));
  const float elevation = mainprog::DecodeElevation(record.elevation, mainprog::ElevationUnit::kFeet);
  PrintLineAt(20, "Elevation " + PrintNumber(elevation) + "feet");
  EndLine();
  EndLine();
  PrintLineAt(40, "Is this the correct airport ?  <Y/N> ");

  // The position is stored before the question is answered, the code and elevation only after "Y";
  // result therefore describes one whole airport only when kConfirmed is returned.
  result.latitude = position.latitude;
  result.longitude = position.longitude;
  if (AskYesNo("n") == "Y") {
    ViewPrintAll();
    Color(15, 0);
    result.code = airport.code;
    result.elevation = elevation;
    ArmF1();
    return AirportAnswer::kConfirmed;
  }

  // The N menu.
  DisarmF1();
  ViewPrintAll();
  Cls();
  EndLine();
  EndLine();
  return AirportMenu("<3> Return to Main Menu", true) == MenuAnswer::kLeave
             ? AirportAnswer::kLeave
             : AirportAnswer::kAnotherCode;
}

void EnterAirportCode(int row, std::string_view title, EnteredAirport& result) {
  using namespace platform;
  for (;;) {
    ViewPrintAll();
    Cls();
    Locate(1, 1);
    ShowBanner(true);
    ArmF1();
    // The field stops waiting as long as F5Flag is not FALSE. Left set from the previous pass, it
    // would end the new field at once and the loop would never get a code.
    F5Flag = mainprog::kFalse;
    // All rows hang on `row`: with kAirportRow, 9, the title is on row 7, the question on 9 and
    // this hint on 12.
    Locate(row + 3, 15);
    Print("To search for airport code, press <F5> ");
    Locate(row - 2, 15);
    Print(title);
    Locate(row, 15);
    Print("Airport ICAO code ?  ");
    std::string code;
    // F5 is taken only while this field waits: elsewhere it would end
    // every later field at once.
    ArmKeyEvent(EventKey::kF5);
    InputField(CursorRow(), CursorColumn(), kCodeCharacters, 999999, 0, 6, code);
    DisarmKeyEvent(EventKey::kF5);
    // After F5 whatever stood in the field is dropped and the whole screen is drawn again, since
    // the airport list has been over it.
    if (F5Flag != mainprog::kFalse) continue;
    if (GoMainSet()) return;

    const FoundAirport found = LookupAirport(code);
    if (!found.found) {
      if (NotFoundMenu(found.code) == MenuAnswer::kLeave) return;
      continue;
    }
    Color(15, 0);
    const AirportAnswer answer = ShowAirport(found, title, row, result);
    // Leaving through item 3 needs no test of its own because AirportMenu has set GoMain by then;
    // kAnotherCode goes round again.
    if (GoMainSet() || answer == AirportAnswer::kConfirmed) return;
  }
}

// Uses the spherical law of cosines on the triangle formed with the north pole: a and b are the
// angular distances of the two places from the pole, c is the angle between their meridians, and u
// is the cosine of the angle wanted. Longitudes of 350 and 10 differ by 340 degrees, whose cosine
// equals that of 20, so the difference needs no folding.
float GreatCircleDistance(float latitude1, float latitude2, float longitude1, float longitude2) {
  const float a = StoreSingle((90.0L - latitude1) * LD(kDegreesToRadians));
  const float b = StoreSingle((90.0L - latitude2) * LD(kDegreesToRadians));
  const float c = StoreSingle(std::fabs(LD(longitude1) - longitude2) * LD(kDegreesToRadians));
  float u = StoreSingle(std::cos(LD(a)) * std::cos(LD(b)) +
                        std::sin(LD(a)) * std::sin(LD(b)) * std::cos(LD(c)));
  // Rounding can take the cosine past 1 for two close or equal positions;
  // its square root would be no number and pass every distance test.
  if (u > 1) u = 1;
  if (u < -1) u = -1;
  float angle;
  // Near a cosine of 0 the quotient below would divide by almost nothing, so the angle is set to
  // 90 degrees, about 5403.6 nautical miles.
  if (std::fabs(u) < 1e-7f) {
    angle = StoreSingle(LD(kDegreesToRadians) * 90);
  } else {
    // The arc tangent of sine over cosine yields 0 to 90 degrees because the cosine is taken
    // without its sign. A u of 0.5 gives 60 degrees; for -0.5 the line after the branch turns 60
    // into 180 - 60 = 120.
    angle = StoreSingle(std::atan(std::sqrt(1 - LD(u) * u) / std::fabs(LD(u))));
  }
  if (u < 0) angle = StoreSingle(LD(kPi) - angle);
  return StoreSingle(LD(angle) * kEarthRadius);
}

bool AirportsTooClose(const EnteredAirport& origin, const EnteredAirport& destination) {
  if (destination.code == origin.code) return true;
  // Two places on one meridian 8 minutes of latitude apart are about 8 nautical miles apart and
  // too close; 12 minutes pass.
  return GreatCircleDistance(origin.latitude, destination.latitude, origin.longitude,
                             destination.longitude) < kShortestDistance;
}

void ShowIdenticalAirports() {
  using namespace platform;
  Cls();
  Locate(10, 10);
  Print("Origin and destination airports are identical");
  EndLine();
  PrintLineAt(10, "or too close to calculate the radiation dose.");
  Color(15, 12);
  Locate(14, 30);
  SetCursorVisible(false);
  Print("to enter new data, press <F1>");
  EndLine();
  Color(15, 0);
  // F1 must be disarmed here so that the press arrives through InKey as an ordinary key, which the
  // loop waits for, and not as the key event that asks to leave.
  DisarmF1();
  while (InKey() != ExtendedKey(kScanF1)) {
  }
  ArmF1();
}

}  // namespace flightentry
