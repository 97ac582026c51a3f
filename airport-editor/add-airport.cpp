// Adding or changing an airport of FILE-1.V4: the code and its search, the
// name and city, the coordinate block, the confirmation and the save.
#include "airport-editor/hubedit.h"

#include "main-program/airport-lookup.h"
#include "main-program/airport-records.h"
#include "main-program/basic-text.h"
#include "platform/console.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/keyevents.h"
#include "platform/numbers.h"

namespace hubedit {
namespace {

constexpr std::string_view kCodeCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::string_view kNameCharacters =
    " ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890abcdefghijklmnopqrstuvwxyz.',-()/\\";
constexpr std::string_view kCityCharacters =
    " ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890abcdefghijklmnopqrstuvwxyz.',-/\\()";

bool F1Pressed() { return F1Flag == "F1"; }

void AddaportF1Handler() { F1Flag = "F1"; }

void DrawBanner() {
  using namespace platform;
  ViewPrintAll();
  Locate(1, 1);
  Print(std::string(79, ' '));
  Color(15, 12);
  Locate(1, 2);
  Print(" To return to previous menu, press <F1> ");
  Color(15, 0);
  ViewPrint(3, 24);
  Cls();
}

std::string AskMore(int column, bool endLine) {
  using namespace platform;
  ViewPrintAll();
  Cls();
  Locate(10, column);
  Print("More airports to add or changes to make <Y/N> ?  ");
  if (endLine) EndLine();
  std::string mode = "N";
  return AskYesNo(mode);
}

// A text field of its own row: asked again, blanked, while the answer begins
// with a blank.
void EnterText(int row, std::string_view prompt, int column, std::string_view allowed,
               std::string& text) {
  using namespace platform;
  Locate(row, 20);
  Print(prompt);
  EndLine();
  for (;;) {
    LineEntry(row, column, 30, allowed, text);
    if (F1Pressed() || text.empty() || text[0] != ' ') return;
    Locate(row, column);
    Print(std::string(30, ' '));
  }
}

// The first record of the open FILE-1.V4 whose code, without its trailing
// blanks, is `code`; 0 when none is.
long FirstRecordWithCode(std::string_view code, long n) {
  auto& file = DataFile(1);
  if (!file) return 0;
  for (long i = 1; i <= n; ++i) {
    const std::string record = file->Get(i);
    const std::string_view field =
        std::string_view(record).substr(mainprog::kAirportCodeOffset, mainprog::kAirportCodeWidth);
    if (mainprog::TrimTrailingBlanks(field) == code) return i;
  }
  return 0;
}

// One 91-byte write. A FILE-1.V4 that this save creates is gone again when
// the write fails; a failed append is cut back by the record file.
void SaveRecord(long recordNumber, const std::string& bytes) {
  const bool creates = platform::FindExisting(kUserAirportFile).empty();
  try {
    platform::RecordFile file =
        platform::RecordFile::OpenReadWrite(kUserAirportFile, mainprog::kAirportRecordLength);
    file.Put(recordNumber, bytes);
    file.Close();
  } catch (const platform::BasicError&) {
    if (creates) platform::RemoveIfExists(kUserAirportFile);
    throw;
  }
}

}  // namespace

bool FindAirportCode(std::string_view code) {
  if (DataFileNumber != 3) DataFileNumber = 1;
  FoundRecord = 0;
  auto& file = DataFile(DataFileNumber);
  // A missing file holds no airport; an empty code is never found.
  if (!file || code.empty()) return false;
  std::string probed;
  FoundRecord = mainprog::FindAirportCode(file->Records(), code, {file->RecordsAsReal(), false}, probed);
  return FoundRecord > 0;
}

void EnterCode(std::string& code, bool& found, bool& inReferenceFile, std::string& databaseCode) {
  using namespace platform;
  const long n = DataFile(1) ? RecordCount(kUserAirportFile) : 0;
  Cls();
  Locate(4, 10);
  Print("Airport code (ICAO or other, up to 6 characters) ? ");
  LineEntry(4, 61, 6, kCodeCharacters, code);
  databaseCode = code;
  if (F1Pressed()) return;
  if (n == 0) {
    // Nothing to search; still an alias is stored under its database code,
    // which every look-up finds. Without records no codes file is required.
    if (FileExists(mainprog::kCodeAliasFile)) {
      if (auto target = mainprog::FindCodeAlias(code)) databaseCode = *target;
    }
    return;
  }
  const std::optional<std::string> target = mainprog::FindCodeAlias(code);
  const bool aliasFlag = target.has_value();
  databaseCode = aliasFlag ? *target : code;

  inReferenceFile = false;
  bool hit = false;
  for (std::string_view name : mainprog::kAirportDataFiles) {
    OpenDataFile(3, name);
    DataFileNumber = 3;
    inReferenceFile = name != kUserAirportFile;
    if (FindAirportCode(databaseCode)) {
      hit = true;
      break;
    }
  }
  found = false;
  if (hit) {
    found = true;
    Locate(10, 22);
    Print(" This airport is already in database ");
    Locate(11, 1);
    ShowRecord(FoundRecord, aliasFlag, code);
    DrawFrame(9, 18, 17, 65);
    SetCursorVisible(false);
    Locate(CursorRow() + 3, 23);
    Print("Do you wish to make corrections <Y/N> ?  ");
    std::string mode = "N";
    if (AskYesNo(mode) == "Y") {
      TargetRecord = inReferenceFile
                         ? static_cast<long>(RoundEven(
                               static_cast<long double>(FileLength(kUserAirportFile)) /
                                   mainprog::kAirportRecordLength +
                               1))
                         : FoundRecord;
      Cls();
    }
  }
  CloseDataFile(3);
}

void EnterAirportName(std::string& name) {
  EnterText(platform::CursorRow() + 2, "Airport name ? ", 35, kNameCharacters, name);
}

void EnterCity(std::string& city) {
  if (F1Pressed()) return;
  EnterText(platform::CursorRow() + 1, "City, State and/or Country ? ", 49, kCityCharacters, city);
}

void ADDAPORT() {
  using namespace platform;
  bool anyChange = false;
  for (;;) {
    OpenDataFile(1, kUserAirportFile);
    const long n = RecordCount(kUserAirportFile);
    const long appendRecord = n + 1;
    DisarmKeyEvent(EventKey::kF1);
    RouteKeyEvent(EventKey::kF1, AddaportF1Handler);
    ArmKeyEvent(EventKey::kF1);
    Cls();
    DrawBanner();
    TargetRecord = 0;
    if (F1Pressed()) break;

    std::string code, databaseCode;
    bool found = false, inReferenceFile = false;
    EnterCode(code, found, inReferenceFile, databaseCode);
    if (F1Pressed()) break;

    std::string more;
    if (n >= 1 && found && TargetRecord == 0) {
      more = AskMore(20, true);
    } else {
      if (n >= 1 && found) {
        Cls();
        DrawBanner();
        Locate(5, 20);
        Print("Airport code:  " + code);
      }
      mainprog::AirportRecord airport;
      EnterAirportName(airport.name);
      if (F1Pressed()) break;
      EnterCity(airport.city);
      if (F1Pressed()) break;
      // The coordinate block, started again from the latitude after F10.
      for (;;) {
        F10Flag.clear();
        EnterLatitude(airport.latitude);
        if (F1Pressed()) break;
        if (F10Flag == "F10") continue;
        EnterLongitude(airport.longitude);
        if (F1Pressed()) break;
        if (F10Flag == "F10") continue;
        EnterElevation(airport.elevation);
        if (F1Pressed() || F10Flag != "F10") break;
      }
      if (F1Pressed()) break;

      const int row = CursorRow();
      ViewPrintAll();
      Locate(1, 43);
      Print(std::string(36, ' '));
      Locate(row + 3, 34);
      Print("   Is this information correct <Y/N> ?  ");
      std::string mode = "N";
      const std::string correct = AskYesNo(mode);
      if (F1Pressed()) break;
      if (correct == "N") continue;

      ViewPrint(3, 24);
      Cls();
      // Stored under the database code, so that an alias typed at the prompt
      // corrects the airport every look-up finds.
      if (const long first = FirstRecordWithCode(databaseCode, n); first > 0) TargetRecord = first;
      airport.code = databaseCode;
      CloseDataFile(1);
      SaveRecord(TargetRecord == 0 ? appendRecord : TargetRecord, airport.Encode());
      anyChange = true;
      more = AskMore(18, false);
    }
    if (F1Pressed() || more == "N") break;
  }
  CloseDataFile(1);
  if (anyChange) {
    SortFile();
    RunReindex();
  }
  ViewPrintAll();
}

}  // namespace hubedit
