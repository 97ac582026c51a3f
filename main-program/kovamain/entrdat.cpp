/*
 * Lets the user review, select and extract flight profiles, and choose the date whose heliocentric
 * potential a dose run uses. FlightProfilesMenu is the hub: ScanBigFiles fills the shared name
 * arrays and counts, which the pickers and BuildShortList read, so a scan has to come before them.
 * F1 is signalled through GoMain, which ends the waits and entries; callers test it before they
 * use what was entered. Profiles picked from a BIG file go onto its Short List, and
 * ExtractShortList later copies them into SHORT, which then serves as the flight file.
 */
#include "main-program/kovamain/entrdat.h"

#include <algorithm>
#include <vector>

#include "main-program/basic-text.h"
#include "main-program/kovamain/main-menu.h"
#include "main-program/potentials.h"
#include "main-program/util-k.h"
#include "platform/console.h"
#include "platform/errors.h"
#include "platform/keyboard.h"
#include "platform/keyevents.h"
#include "platform/numbers.h"
#include "platform/process.h"

namespace kovamain {

// Slots run from 1, matching the numbers shown on the screen; slot 0 stays unused.
std::array<std::string, kMaxBigFiles + 1> BigFileNames;
// Slot i belongs to BigFileNames[i] and is empty when that BIG file has no Short List, so the two
// arrays must be filled together.
std::array<std::string, kMaxBigFiles + 1> ShortListNames;
// The number of BIG files found, which can exceed kMaxBigFiles; loops over the arrays therefore
// cap it with std::min.
float BigFileCount = 0;
float ShortListCount = 0;
float NoBigFiles = mainprog::kFalse;

namespace {

using mainprog::GoMain;
using mainprog::kFalse;
using mainprog::kTrue;
using platform::Color;
using platform::EndLine;
using platform::Locate;
using platform::Print;

constexpr std::string_view kReturnBanner = " To return to the MAIN MENU, press <F1> ";

bool IsTrue(float flag) { return flag != kFalse; }

// The counts are kept as floats, so they are rounded to a whole number before they serve as loop
// limits.
int Count(float value) { return static_cast<int>(platform::RoundEven(value)); }

// The column of the cursor's row.
void AtColumn(int column) { Locate(platform::CursorRow(), column); }

// Waits, reading and dropping keys, until F1 has set GoMain.
void WaitForGoMain() {
  while (!IsTrue(GoMain)) platform::InKey();
}

// Waits for one key, or until GoMain is TRUE.
void WaitKeyOrGoMain() {
  // GoMain is tested before each poll, so the wait ends at once if F1 was already pressed.
  while (!IsTrue(GoMain)) {
    if (!platform::InKey().empty()) return;
  }
}

// A name with its last `count` characters replaced.
std::string WithEnding(std::string_view name, std::size_t count, std::string_view ending) {
  // Taking 4 from "TRIPS.BIG" and adding ".SHT" gives "TRIPS.SHT"; taking 3 and adding "SHT" gives
  // the same. A name no longer than `count` is replaced entirely by the ending.
  const std::size_t keep = name.size() > count ? name.size() - count : 0;
  return std::string(name.substr(0, keep)) + std::string(ending);
}

// The BIG file of a Short List: its name without the last four characters,
// then ".BIG".
std::string ParentBigFile(std::string_view shortListName) {
  return WithEnding(shortListName, 4, ".BIG");
}

// Every whole record of a flight file; a last record cut short by the
// file's end is not one.
std::vector<mainprog::FlightProfile> WholeRecords(platform::TextInput& flightFile) {
  // The records are held in memory so that a caller can search them again for each identification
  // without reopening the file.
  std::vector<mainprog::FlightProfile> records;
  mainprog::FlightProfile profile;
  while (ReadFlightProfile(flightFile, profile) && !profile.cutShort) records.push_back(profile);
  return records;
}

// The profiles copied into SHORT so far, for the F5 handler.
std::string* shortCopied = nullptr;

void WriteShort(std::string_view bytes) { platform::RewriteFile(kShortFile, bytes); }

// One list screen: the banner, the heading, the entries numbered from 1,
// the prompt, and the number typed.
struct ListScreen {
  std::string_view banner;
  bool bannerEndsLine;
  bool emptyLineAfterBanner;
  std::string_view heading;
  std::string_view prompt;
};

// Returns the index (0-based) of the chosen entry, or -1 after F1.
int PickFromList(const ListScreen& screen, const std::vector<std::string>& entries) {
  // `entries` must not be empty, because the entry field's limits are 1 and the number of entries;
  // the callers deal with an empty list before they get here.
  platform::ViewPrintAll();
  platform::Cls();
  Color(15, 4);
  Locate(1, 1);
  Print(screen.banner);
  if (screen.bannerEndsLine) EndLine();
  if (screen.emptyLineAfterBanner) EndLine();
  Color(15, 0);
  Locate(3, 15);
  Print(screen.heading);
  Locate(5, 1);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    AtColumn(20);
    std::string item(1, '<');  // appended: GCC 12 misreads "<" + text (-Wrestrict)
    item += std::to_string(i + 1);
    item += ">  ";
    item += entries[i];
    Print(item);
    EndLine();
  }
  EndLine();
  AtColumn(10);
  Print(screen.prompt);
  std::string typed;
  mainprog::InputField(platform::CursorRow(), platform::CursorColumn(), "", "1234567890",
                       static_cast<float>(entries.size()), 1, 2, typed);
  if (IsTrue(GoMain)) return -1;
  // The screen numbers from 1 and the result from 0: typing 3 returns 2. GoMain is tested first
  // because after F1 the typed text is no choice.
  return static_cast<int>(platform::ValueOf(typed)) - 1;
}

std::vector<std::string> BigFileEntries(float count) {
  std::vector<std::string> entries;
  // The entries are slots 1, 2 and so on without gaps, so entry k is slot k + 1; the pickers rely
  // on this to get back to the name.
  for (int i = 1; i <= std::min(Count(count), kMaxBigFiles); ++i) entries.push_back(BigFileNames[i]);
  return entries;
}

// The review of item 2: every profile of a BIG file, one at a time.
void ReviewBigFile(const std::string& name) {
  platform::TextInput big = platform::TextInput::Open(name);
  mainprog::FlightProfile profile;
  do {
    platform::Cls();
    // The review stops at the end of the file, a record cut short included.
    if (!ReadFlightProfile(big, profile) || profile.cutShort) break;
    ShowFlightProfile(profile);
    WaitAnyKey();
    platform::ViewPrintAll();
    // F1 is tested only after the full screen is restored, so the caller never inherits a partial
    // text window from the review.
    if (IsTrue(GoMain)) break;
    platform::Cls();
  } while (!big.AtEnd() && !profile.identification.empty());
}

// The review of item 5: for each identification of the Short List, every
// profile of its BIG file whose first line holds it.
void ReviewShortList(const std::string& shortListName) {
  platform::TextInput list = platform::TextInput::Open(shortListName);
  platform::TextInput big = platform::TextInput::Open(ParentBigFile(shortListName));
  // The records are read once and scanned from the top for each list entry. Profiles therefore
  // appear in the list's order, and an identification that occurs twice in the BIG file is shown
  // twice.
  const std::vector<mainprog::FlightProfile> records = WholeRecords(big);
  while (!list.AtEnd()) {
    const std::string wanted = list.ReadItemText();
    for (const mainprog::FlightProfile& profile : records) {
      // The match is exact here, whereas ExtractShortList ignores upper and lower case.
      if (profile.identification != wanted) continue;
      platform::Cls();
      ShowFlightProfile(profile);
      WaitAnyKey();
      platform::ViewPrintAll();
      if (IsTrue(GoMain)) return;
    }
  }
}

// The no-BIG-file screens of the items.
void NoBigFilesWaitForF1() {
  platform::Cls();
  Color(15, 4);
  Locate(1, 10);
  Print(kReturnBanner);
  EndLine();
  Color(15, 0);
  Locate(10, 10);
  Print("No BIG files in directory (database?)");
  EndLine();
  EndLine();
  WaitForGoMain();
}

void NoBigFilesAnyKey() {
  // The screen is not cleared, so the message ScanBigFiles left in row 6 stays above this prompt.
  Locate(10, 10);
  EndLine();
  AtColumn(10);
  Print(" To return to the MAIN MENU, press any key ");
  platform::WaitKey();
  // Whatever key was pressed counts as F1, which takes the callers back to the MAIN MENU.
  GoMain = kTrue;
}

void DrawFlightProfilesMenu() {
  // A TRUE left from an earlier screen would make the menu return as soon as its entry field ends.
  GoMain = kFalse;
  platform::ViewPrintAll();
  platform::Cls();
  Color(15, 4);
  Locate(1, 1);
  Print(MainMenuBanner);
  EndLine();
  // The banner in row 1 lies outside this window, so the clearing below does not wipe it.
  // FlightProfilesMenu restores the full screen after the entry.
  platform::ViewPrint(2, 23);
  Color(15, 0);
  platform::Cls();
  Color(15, 1);
  mainprog::DrawBox(6, 14, 13, 2, 51);
  Locate(5, 29);
  Print(" FLIGHT PROFILES MENU ");
  struct Item {
    int row, column;
    bool heading;
    std::string_view text;
  };
  static constexpr Item kItems[] = {
      {7, 29, true, "All flights in database"},
      {9, 14, false, " <1> Enter new flights"},
      {10, 14, false, " <2> Review all flights in database"},
      {11, 14, false, " <3> Radiation received on each flight in database"},
      {13, 21, true, "Selected flights in database (Short List)"},
      {15, 14, false, " <4> Create new Short List"},
      {16, 14, false, " <5> Review flights on Short List"},
      {17, 14, false, " <6> Radiation received on each flight on Short List"},
  };
  for (const Item& item : kItems) {
    Color(item.heading ? 14 : 15, 1);
    Locate(item.row, item.column);
    Print(item.text);
  }
  Color(15, 0);
}

}  // namespace

bool ReadFlightProfile(platform::TextInput& flightFile, FlightProfile& profile,
                       bool withIdentification) {
  return mainprog::ReadFlightProfileItems(flightFile, profile, withIdentification,
                                          mainprog::RecordBounds::kRecordLines);
}

void ShowFlightProfile(const FlightProfile& profile, const ProfileShowForm& form) {
  using platform::PrintNumber;
  if (form.banner) {
    Color(15, 4);
    Locate(1, 2);
    Print(kMainMenuBanner);
    Color(15, 0);
  }
  // Row 1 is left out of the window so that paging and clearing do not touch the banner.
  platform::ViewPrint(2, 25);
  Locate(3, 20);
  Print(profile.identification);
  EndLine();
  const std::pair<std::string_view, std::string> lines[] = {
      {"Date                                        ", profile.date},
      {"Origin airport code                         ", profile.origin},
      {"Destination airport code                    ", profile.destination},
      {"Minutes climbing to first en route altitude ", PrintNumber(profile.climbMinutes)},
  };
  for (const auto& [label, value] : lines) {
    AtColumn(20);
    Print(std::string(label) + value);
    EndLine();
  }
  AtColumn(35);
  Print("  Feet");
  AtColumn(45);
  Print("Minutes");
  EndLine();
  // Every altitude line the record holds is shown, however many: the
  // lower rows are paged.
  for (const mainprog::AltitudeLeg& leg : profile.legs) {
    // With the heading lines in rows 3 to 8, leg k stands in row 8 + k. Legs 1 to 13 fill rows 9
    // to 21, and leg 14 finds the cursor in row 22 and asks for a key first.
    if (platform::CursorRow() > 21) {
      Locate(24, 20);
      Print(form.pagingPrompt);
      WaitKeyOrGoMain();
      // F1 ends the showing: the rest of the profile is not shown.
      if (IsTrue(GoMain)) {
        platform::ViewPrintAll();
        return;
      }
      // Only rows 10 to 25 are cleared, so the heading and the first leg stay visible. A later
      // page holds 12 legs, in rows 10 to 21.
      platform::ViewPrint(10, 25);
      platform::Cls();
    }
    AtColumn(35);
    Print(PrintNumber(leg.feet));
    AtColumn(46);
    Print(PrintNumber(leg.minutes));
    EndLine();
  }
  AtColumn(20);
  Print("Minutes descending from last en route altitude " + PrintNumber(profile.descentMinutes));
  EndLine();
  platform::ViewPrintAll();
}

// The cursor position is saved so that the prompt in row 24 leaves the caller's next output where
// it was; it is put back only when a key ends the wait, not when GoMain does.
void WaitAnyKey() {
  const int row = platform::CursorRow();
  const int column = platform::CursorColumn();
  Color(15, 1);
  Locate(24, 50);
  Print(" Press any key to continue ");
  Color(15, 0);
  // F1 may already have ended a paged profile in ShowFlightProfile, and then no second key is
  // asked for.
  if (IsTrue(GoMain)) return;
  std::string key;
  while (key.empty()) {
    key = platform::InKey();
    if (IsTrue(GoMain)) return;
  }
  // F1 can also arrive as an ordinary key instead of an event; both ways end with GoMain TRUE.
  if (key == platform::ExtendedKey(platform::kScanF1)) GoMain = kTrue;
  Locate(24, 50);
  // The 27 blanks match the length of the prompt.
  Print(std::string(27, ' '));
  Locate(row, column);
}

void ShortListAbort() {
  // What was copied before F5 is kept whole; before the first copy there
  // is no SHORT.
  if (shortCopied) {
    // Nothing copied yet means SHORT is removed, so an earlier run's profiles cannot be taken for
    // this one's. With no extraction under way the pointer is null and SHORT is left alone.
    if (shortCopied->empty()) {
      platform::RemoveIfExists(kShortFile);
    } else {
      WriteShort(*shortCopied);
    }
  }
  shortCopied = nullptr;
  platform::Cls();
  mainprog::ShowMessageBox(" User aborts program ", 12);
  throw platform::ProgramEnd{0};
}

// After F1 `name` keeps its old value, so the caller has to test GoMain before using it. The + 1
// turns the 0-based choice into an array slot.
void PickBigFile(float count, std::string& name) {
  const int chosen = PickFromList({"To return to the MAIN MENU, press <F1> ", true, true,
                                   "Available BIG Files",
                                   "Type item number of BIG file to be examined and press <ENTER> "},
                                  BigFileEntries(count));
  if (chosen >= 0) name = BigFileNames[chosen + 1];
}

void PickBigFileForDose(float count, std::string& name) {
  const int chosen =
      PickFromList({" ***To return to the MAIN MENU, press <F1> ", false, false,
                    "Available BIG Files", "To calculate doses, type item number and press <ENTER> "},
                   BigFileEntries(count));
  if (chosen >= 0) name = BigFileNames[chosen + 1];
}

void PickShortList(float /*count: the non-empty slots are counted here*/, std::string& name,
                   std::string_view mode, float bigCount) {
  std::vector<std::string> entries;
  for (int i = 1; i <= std::min(Count(bigCount), kMaxBigFiles); ++i) {
    // Empty slots are skipped, so the screen numbers are not slot numbers. With slot 1 empty,
    // "B.SHT" in slot 2 and "C.SHT" in slot 3, typing 2 picks "C.SHT"; that is why the name is
    // taken from `entries` and not from ShortListNames.
    if (!ShortListNames[i].empty()) entries.push_back(ShortListNames[i]);
  }
  if (entries.empty()) {
    platform::ViewPrintAll();
    platform::Cls();
    Color(15, 4);
    Locate(1, 1);
    Print(kReturnBanner);
    EndLine();
    Color(15, 0);
    Locate(3, 1);
    Print("No Short Lists in database");
    // Only F1 ends this wait, so the caller finds GoMain TRUE and does not use the unchanged
    // `name`.
    WaitForGoMain();
    return;
  }
  const std::string_view prompt =
      mode == "View" ? "Type item number of Short List to be examined and press <ENTER> "
                     : "Type item number of file to be used for calculating dose and press <ENTER> ";
  const int chosen =
      PickFromList({kReturnBanner, true, false, "Available Short Lists", prompt}, entries);
  if (chosen >= 0) name = entries[chosen];
}

// False means too many BIG files, and comes only after F1. An empty directory still returns true,
// so callers have to look at BigFileCount or NoBigFiles as well.
bool ScanBigFiles() {
  std::string name = platform::FirstFile("*.BIG");
  if (name.empty()) {
    platform::Cls();
    Color(15, 4);
    Locate(6, 20);
    Print(" No flights in database ");
    EndLine();
    Color(15, 0);
    Locate(10, 20);
    NoBigFiles = kTrue;
    // The count is always the last scan's.
    BigFileCount = 0;
    return true;
  }
  int count = 0;
  for (; !name.empty(); name = platform::NextFile()) {
    ++count;
    // Files beyond the array's size are counted but not stored, which lets the test below notice
    // them without writing past the end.
    if (count <= kMaxBigFiles) BigFileNames[count] = name;
  }
  BigFileCount = static_cast<float>(count);
  if (count > kMaxBigFiles) {
    platform::Cls();
    platform::ViewPrintAll();
    Color(15, 4);
    Locate(1, 1);
    Print(kReturnBanner);
    Color(15, 0);
    platform::ViewPrint(3, 20);
    Locate(4, 1);
    for (std::string_view line : {
             "Individual flight profiles are contained in BIG files",
             "(BIG files are files with the extension .BIG).  The program",
             "can handle up to 16 BIG files, each containing 3000 or more",
             "flight profiles.",
             "",
             "Currently, there are more than 16 BIG files in the program;",
             "remove, delete, or rename some BIG files.",
         }) {
      AtColumn(8);
      Print(line);
      EndLine();
    }
    WaitForGoMain();
    return false;
  }
  ShortListCount = 0;
  for (int i = 1; i <= count; ++i) {
    const std::string list = WithEnding(BigFileNames[i], 4, ".SHT");
    if (platform::FileExists(list)) {
      ShortListNames[i] = list;
      ShortListCount += 1;
    } else {
      // Clears what an earlier scan put here, since the list may have been deleted or the slot may
      // now belong to another BIG file.
      ShortListNames[i].clear();
    }
  }
  return true;
}

// Returns with GoMain TRUE for the MAIN MENU, or FALSE when `flightFileName` names a file ready
// for a dose run, which happens only through items 3 and 6. Items 2, 4 and 5 come back to this
// menu when they finish without F1.
void FlightProfilesMenu(std::string& flightFileName) {
  for (;;) {
    DrawFlightProfilesMenu();
    std::string choice;
    mainprog::InputField(21, 14, "Press 1, 2, 3, 4, 5, or 6 and <ENTER> ", "123456", 10, 0, 1,
                         choice);
    platform::ViewPrintAll();
    if (IsTrue(GoMain)) return;
    if (choice == "1") platform::HandOver("TRIPEDIT");
    platform::Cls();
    if (!ScanBigFiles() || !ScanBigFiles()) return;

    if (choice == "2") {
      platform::Cls();
      if (BigFileCount == 0) {
        NoBigFilesWaitForF1();
        return;
      }
      platform::Cls();
      PickBigFile(BigFileCount, flightFileName);
      if (IsTrue(GoMain)) return;
      ReviewBigFile(flightFileName);
      if (IsTrue(GoMain)) return;
    } else if (choice == "3") {
      if (BigFileCount == 0) {
        NoBigFilesAnyKey();
        return;
      }
      for (;;) {
        PickBigFileForDose(BigFileCount, flightFileName);
        if (IsTrue(GoMain)) return;
        // The file is checked again because it may have gone since the scan; if so, the user is
        // told and picks once more.
        if (platform::FileExists(flightFileName)) return;
        platform::Cls();
        Locate(10, 20);
        Print("FLIGHT FILE NOT AVAILABLE");
        WaitAnyKey();
      }
    } else if (choice == "4") {
      if (IsTrue(GoMain)) return;
      BuildShortList(2, flightFileName);
      if (IsTrue(GoMain)) return;
    } else if (choice == "5") {
      if (IsTrue(GoMain)) return;
      if (IsTrue(NoBigFiles)) {
        Locate(4, 10);
        WaitAnyKey();
        GoMain = kTrue;
        return;
      }
      PickShortList(ShortListCount, flightFileName, "View", BigFileCount);
      if (IsTrue(GoMain)) return;
      ReviewShortList(flightFileName);
      if (IsTrue(GoMain)) return;
    } else if (choice == "6") {
      if (IsTrue(GoMain)) return;
      // No separate test for missing BIG files is needed: with a count of 0 PickShortList finds no
      // entries and waits for F1.
      PickShortList(ShortListCount, flightFileName, "Calc", BigFileCount);
      if (IsTrue(GoMain)) return;
      ExtractShortList(flightFileName);
      // The dose run reads the extracted SHORT, not the Short List, which holds identifications
      // only.
      flightFileName = std::string(kShortFile);
      return;
    }
  }
}

void BuildShortList(int /*mode, not used*/, std::string& flightFileName) {
  platform::ArmKeyEvent(platform::EventKey::kF1);
  Color(15, 0);
  platform::Cls();
  Color(15, 4);
  Locate(1, 1);
  Print("To return to the MAIN MENU, press <F1> ");
  EndLine();
  Color(15, 0);
  if (IsTrue(NoBigFiles)) {
    platform::ViewPrintAll();
    platform::Cls();
    Color(15, 4);
    Locate(8, 12);
    Print(" There are no flights in the database ");
    Color(15, 0);
    WaitAnyKey();
    GoMain = kTrue;
    return;
  }
  Color(14, 0);
  Locate(3, 20);
  Print("Flight database         Short List");
  EndLine();
  Color(15, 0);
  for (int i = 1; i <= std::min(Count(BigFileCount), kMaxBigFiles); ++i) {
    AtColumn(20);
    Print(platform::FormatPicture("<##> \\             \\",
                                  {static_cast<double>(i), BigFileNames[i]}));
    AtColumn(44);
    Print(ShortListNames[i].empty() ? "-----" : ShortListNames[i]);
    EndLine();
  }
  const int r = platform::CursorRow();
  Locate(r + 2, 20);
  Print("To create or modify a Short List, type the item  ");
  std::string typed;
  mainprog::InputField(r + 3, 20, "number of its parent BIG file and press <ENTER> ", "1234567890",
                       BigFileCount, 1, 2, typed);
  if (IsTrue(GoMain)) return;

  // The typed number is itself the array slot, as the table above numbers the files from 1.
  flightFileName = BigFileNames[static_cast<int>(platform::ValueOf(typed))];
  const std::string listName = WithEnding(flightFileName, 3, "SHT");
  platform::TextInput big = platform::TextInput::Open(flightFileName);
  std::string chosen;
  bool answered = false;
  mainprog::FlightProfile profile;
  while (!big.AtEnd()) {
    platform::ViewPrint(2, 25);
    platform::Cls();
    // A record cut short by the file's end is the end of the list.
    if (!ReadFlightProfile(big, profile) || profile.cutShort) break;
    ShowFlightProfile(profile, {false, "To continue, press any key"});
    // A long profile can leave the cursor near the bottom, so the question's row is held to 25 at
    // most.
    const int s = std::min(platform::CursorRow() + 1, 25);
    platform::ViewPrintAll();
    Locate(s, 15);
    Print("Add ");
    Color(14, 0);
    Print(profile.identification);
    Color(15, 0);
    Print(" to Short List ?  <Y/N>  ");
    std::string mode = "n";
    const std::string answer = mainprog::AskYesNo(mode);
    // F1 after at least one answer stops the questions but still stores the flights accepted so
    // far.
    if (IsTrue(GoMain)) break;
    answered = true;
    if (answer == "Y") chosen += profile.identification + "\r\n";
  }
  platform::ViewPrintAll();
  // F1 before the first answer leaves the list as it was.
  if (!answered && IsTrue(GoMain)) return;
  // The list is replaced, not extended: a flight on the old list stays only if it was accepted
  // again. If none was accepted, the list file is deleted, so the next scan shows no Short List
  // for this BIG file.
  if (chosen.empty()) {
    if (platform::FileExists(listName)) platform::DeleteFile(listName);
  } else {
    platform::RewriteFile(listName, chosen);
  }
}

void ExtractShortList(std::string_view shortListName) {
  platform::RouteKeyEvent(platform::EventKey::kF5, ShortListAbort);
  platform::ArmKeyEvent(platform::EventKey::kF5);
  Color(15, 4);
  Locate(1, 50);
  Print(" Press <F5> to abort program ");
  Color(15, 0);

  // From here on an abort leaves SHORT with only what this extraction
  // copied, never an earlier run's.
  std::string copied;
  // The F5 handler takes no arguments, so it reaches the copied text through this pointer.
  shortCopied = &copied;
  // Clears the pointer on every way out, exceptions included. Being declared after `copied`, it is
  // destroyed first, so the pointer never outlives the string.
  struct Forget {
    ~Forget() { shortCopied = nullptr; }
  } forget;
  platform::TextInput list = platform::TextInput::Open(shortListName);
  platform::TextInput big = platform::TextInput::Open(ParentBigFile(shortListName));
  const std::vector<mainprog::FlightProfile> records = WholeRecords(big);
  // Each identification is sought after the profile copied last; one not
  // found there is passed over.
  std::size_t next = 0;
  while (!list.AtEnd()) {
    const std::string wanted = mainprog::UpperCase(list.ReadItemText());
    // The search only moves forward. With A, B, C in the BIG file, the list A, C copies both, but
    // C, A copies only C, because after C `next` is 3 and no record is left. A failed search
    // leaves `next` unchanged.
    for (std::size_t i = next; i < records.size(); ++i) {
      Locate(23, 50);
      Print(records[i].identification);
      if (mainprog::UpperCase(records[i].identification) != wanted) continue;
      mainprog::FlightProfile profile = records[i];
      // SHORT gets the identification in upper case, however the BIG file spells it.
      profile.identification = wanted;
      platform::ViewPrint(2, 25);
      platform::Cls();
      Locate(3, 1);
      copied += mainprog::FormatFlightProfile(profile, mainprog::FlightFileForm::kShort);
      platform::ViewPrintAll();
      next = i + 1;
      break;
    }
  }
  // With the pointer cleared, an F5 from here on neither rewrites nor removes SHORT.
  shortCopied = nullptr;
  WriteShort(copied);
}

std::string DefaultPotentialLine(float potential) {
  return platform::PrintNumber(potential) + "is default heliocentric potential \r\n";
}

// With "1" the potentials are left to the dose run, which looks up each flight's date. Otherwise
// one date is asked for until the database has a potential for it. After F1 the outputs may be
// half set, so the caller must test GoMain first.
void DateMenu(float& useProfileDates, std::string& dateMode, std::string& commonDate,
              float& currentPotential) {
  GoMain = kFalse;
  Color(15, 0);
  platform::ViewPrintAll();
  platform::Cls();
  Color(15, 4);
  Locate(1, 2);
  Print(kReturnBanner);
  EndLine();
  Color(15, 1);
  mainprog::DrawBox(9, 20, 5, 2, 38);
  Locate(8, 34);
  Print(" DATE MENU ");
  Locate(10, 22);
  Print("<1>  Dates given with flight profiles");
  Locate(12, 22);
  Print("<2>  Same date for all flights");
  Color(15, 0);
  Locate(16, 22);
  Print(std::string(50, ' '));
  mainprog::InputField(16, 22, "Type 1 or 2 and press <ENTER> ", "12", 100, 0, 1, dateMode);
  if (IsTrue(GoMain)) return;
  commonDate.clear();
  if (dateMode == "1") {
    useProfileDates = kTrue;
    return;
  }
  platform::Cls();
  commonDate.clear();
  useProfileDates = kFalse;
  for (;;) {
    platform::Cls();
    int row = 5;
    mainprog::EnterMonthYear(commonDate, row, 20);
    if (IsTrue(GoMain)) return;
    float status = 0;
    mainprog::PotentialLookup(commonDate, currentPotential, status);
    // The potential found is also stored in default.mv; a date without one leaves that file as it
    // was and leads to the explanation below.
    if (currentPotential != mainprog::kNoPotential) {
      platform::RewriteFile("default.mv", DefaultPotentialLine(currentPotential));
      return;
    }
    platform::Cls();
    GoMain = kFalse;
    Color(15, 4);
    Locate(1, 1);
    Print(kReturnBanner);
    EndLine();
    Color(15, 0);
    Locate(7, 10);
    Print(" A heliocentric potential for " + commonDate + " is not in the database.");
    EndLine();
    EndLine();
    Color(15, 1);
    AtColumn(20);
    Print(" To choose another date, press any key ");
    EndLine();
    EndLine();
    Color(15, 0);
    for (std::string_view line : {
             "          To enter a heliocentric potential into the database, go to the",
             "          MAIN MENU and select item <5>, then select item <1> on the",
             "          DATABASE MENU.",
             "",
             "          For recent heliocentric potentials see our Web site.",
         }) {
      Print(line);
      EndLine();
    }
    for (std::string_view line : mainprog::kPotentialWebAddress) {
      AtColumn(10);
      Print(line);
      EndLine();
    }
    // Any key but F1 goes round the loop and asks for another date.
    WaitKeyOrGoMain();
    if (IsTrue(GoMain)) return;
  }
}

}  // namespace kovamain
