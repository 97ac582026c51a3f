// Deleting airports of FILE-1.V4 by code; the reference files are never
// touched.
#include "airport-editor/hubedit.h"

#include "main-program/airport-records.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/keyevents.h"

namespace hubedit {
namespace {

constexpr std::string_view kCodeCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890";

// Callers compare the result with "Y" alone, so "N" and the empty text that AskYesNo gives after
// F1 both count as a refusal.
std::string Ask(int row, std::string_view question) {
  using namespace platform;
  Locate(row, 20);
  SetCursorVisible(false);
  Print(question);
  EndLine();
  std::string mode = "N";
  return AskYesNo(mode);
}

}  // namespace

void DeleteAirport() {
  using namespace platform;
  bool anyChange = false;
  DisarmKeyEvent(EventKey::kF1);
  ViewPrint(2, 24);
  for (;;) {
    Cls();
    // Each pass opens and counts again, because the previous one closed the file and may have
    // rewritten it with fewer records.
    OpenDataFile(1, kUserAirportFile);
    const long n = RecordCount(kUserAirportFile);
    if (n == 0) {
      Locate(10, 25);
      Print("NO AIRPORTS IN FILE-1.V4");
      Locate(23, 45);
      SetCursorVisible(false);
      Print("To return to previous menu, press any key");
      WaitKey();
      Cls();
      break;
    }
    ViewPrintAll();
    Color(15, 12);
    Locate(1, 1);
    Print(" To return to previous menu, press <F1> ");
    SetCursorVisible(false);
    Color(15, 0);
    ViewPrint(2, 24);
    ArmKeyEvent(EventKey::kF1);

    Locate(8, 20);
    Print(std::string(50, ' '));
    Locate(8, 20);
    Print("Code of airport to be deleted ? ");
    EndLine();
    std::string code;
    LineEntry(8, 53, 6, kCodeCharacters, code);
    // The whole 6-character code field must match.
    std::string keyText = code;
    // Blanks fill the code to the field width because the comparison below takes the full field:
    // "ABC" becomes "ABC   " and cannot match a record coded "ABCD".
    keyText.resize(mainprog::kAirportCodeWidth, ' ');
    EndLine();
    // FindAirportCode and ShowRecord keep a 3 they find here, so 1 has to be set before either
    // runs.
    DataFileNumber = 1;
    DisarmKeyEvent(EventKey::kF1);
    if (F1Flag == "F1") {
      F1Flag.clear();
      break;
    }

    if (!FindAirportCode(code)) {
      Cls();
      DrawFrame(7, 23, 8, 54);
      Locate(8, 25);
      Print(code + " not found in FILE-1.V4 ");
      CloseDataFile(1);
    } else {
      std::string kept;
      bool deleted = false;
      // The search has shown that the code exists and that file 1 is open; this loop still reads
      // all n records, so that duplicates of the code are offered one by one.
      for (long i = 1; i <= n; ++i) {
        const std::string record = DataFile(1)->Get(i);
        if (record.compare(mainprog::kAirportCodeOffset, mainprog::kAirportCodeWidth, keyText) != 0) {
          kept += record;
          continue;
        }
        ShowRecord(i, false, "");
        ViewPrintAll();
        Locate(1, 1);
        Print(std::string(50, ' '));
        Locate(23, 45);
        Print(std::string(34, ' '));
        SetCursorVisible(false);
        if (Ask(18, "Delete this airport <Y/N> ?  ") == "Y") {
          deleted = anyChange = true;
        } else {
          kept += record;
        }
      }
      // Closed before RewriteFile replaces it; `kept` already holds the records that stay, 182
      // bytes when one of three 91-byte records goes.
      CloseAllFiles();
      Cls();
      // Records keep their order, so the file stays sorted; an unchanged file
      // is not written again.
      if (deleted) RewriteFile(kUserAirportFile, kept);
    }

    Locate(1, 1);
    Print(std::string(60, ' '));
    if (Ask(12, "DELETE ANOTHER <Y/N> ?  ") != "Y") break;
  }
  // Reached after F1 or an emptied file too, so earlier deletions still get their reindex, once
  // for all passes.
  if (anyChange) RunReindex();
  ArmKeyEvent(EventKey::kF1);
  std::string message = " PLEASE WAIT ";
  ShowMessageBox(message);
}

}  // namespace hubedit
