// HUBEDIT's shared state, its open files, the start-up and the FILE-1.V4 MENU.
#include "airport-editor/hubedit.h"

#include <array>

#include "main-program/airport-records.h"
#include "platform/console.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/keyevents.h"
#include "platform/keyboard.h"
#include "platform/numbers.h"
#include "platform/process.h"

namespace hubedit {

std::string F1Flag;
std::string F10Flag;
const std::string ReturnProgram = "KOVAMAIN";
long TargetRecord = 0;
int DataFileNumber = 1;
long FoundRecord = 0;

namespace {

std::optional<mainprog::AirportDataFile> g_file1, g_file3;

}  // namespace

// Any number but 3 selects the slot of file 1. The reference is to the slot itself, so opening and
// closing work by assigning or resetting it.
std::optional<mainprog::AirportDataFile>& DataFile(int number) {
  return number == 3 ? g_file3 : g_file1;
}

void OpenDataFile(int number, std::string_view name) {
  // Closing first means that a missing `name` leaves the slot empty instead of still holding the
  // previous file.
  CloseDataFile(number);
  // Opening never creates a data file: a missing one holds no airport.
  if (platform::FileExists(name)) DataFile(number) = mainprog::AirportDataFile::Open(name);
}

void CloseDataFile(int number) { DataFile(number).reset(); }

void CloseAllFiles() {
  CloseDataFile(1);
  CloseDataFile(3);
}

// A trailing fragment counts as a record from 46 bytes up: 228 / 91 is about 2.51 and gives 3,
// while 227 / 91 is about 2.49 and gives 2.
long RecordCount(std::string_view name) {
  return static_cast<long>(platform::RoundEven(
      static_cast<long double>(platform::FileLength(name)) / mainprog::kAirportRecordLength));
}

void RunReindex() { platform::ChildRun("reindex"); }

// ---------------------------------------------------------------------------

void StartUpF1Handler() {
  platform::ViewPrintAll();
  F1Flag = "F1";
}

int RunHubedit() {
  F1Flag.clear();
  platform::Cls();
  CloseAllFiles();
  platform::RouteKeyEvent(platform::EventKey::kF1, StartUpF1Handler);
  platform::ArmKeyEvent(platform::EventKey::kF1);
  // No return follows, since FileMenu loops by itself too; item 5 gets out of both loops by
  // throwing ProgramEnd.
  for (;;) FileMenu();
}

namespace {

constexpr std::array<std::string_view, 5> kMenuItems = {
    "<1>  Add or change airport data",
    "<2>  View airport(s) in FILE-1.V4",
    "<3>  Delete airport(s) in FILE-1.V4",
    "<4>  Return to MAIN MENU",
    "<5>  Exit program",
};

// Resets the shared state as well as drawing, because a dialogue may come back early:
// ViewAirports, for one, returns on F1 with file 1 still open.
void DrawFileMenu() {
  using namespace platform;
  ViewPrintAll();
  Cls();
  CloseAllFiles();
  F1Flag.clear();
  DataFileNumber = 1;
  Color(15, 9);
  // DrawFrame leaves its inside as it is, so the menu colour is laid down first; 42 blanks from
  // column 19 end at column 60, the frame's right edge (59 + 1).
  for (int row = 4; row <= 15; ++row) {
    Locate(row, 19);
    Print(std::string(42, ' '));
  }
  DrawFrame(4, 19, 15, 59);
  Locate(4, 32);
  Print(" FILE-1.V4 MENU ");
  for (std::size_t i = 0; i < kMenuItems.size(); ++i) {
    Locate(6 + 2 * static_cast<int>(i), 21);
    Print(kMenuItems[i]);
    if (i + 1 < kMenuItems.size()) EndLine();
  }
  Color(15, 0);
  Locate(18, 21);
  Print("Press 1, 2, 3, 4, or 5 and <ENTER> ");
  // InputField keeps waiting keys, so a key left over from the last dialogue could otherwise
  // choose an item.
  DiscardKeys();
}

}  // namespace

void FileMenu() {
  using namespace platform;
  Color(15, 0);
  for (;;) {
    DrawFileMenu();
    std::string answer;
    InputField(18, 56, "", "12345", 5, 1, 1, answer);
    // F1 leaves the menu field as it leaves every dialogue: the menu again,
    // whatever digit the field holds. F10 ends the field with the digit typed,
    // and that digit is the choice.
    if (F1Flag == "F1") continue;
    const long long choice = RoundEven(ValueOf(answer));
    // Checked here although the field has the limits 1 to 5, because F10 can end it before a digit
    // is typed.
    if (choice < 1 || choice > 5) continue;
    Color(15, 0);
    switch (choice) {
      case 1:
        ADDAPORT();
        break;
      case 2:
        ViewAirports();
        break;
      case 3:
        DeleteAirport();
        break;
      case 4:
        CloseAllFiles();
        // No break follows: if HandOver returned, control would run on into the exit branch below.
        HandOver(ReturnProgram);
      default:
        ViewPrintAll();
        CloseAllFiles();
        Cls();
        throw ProgramEnd{0};
    }
  }
}

}  // namespace hubedit
