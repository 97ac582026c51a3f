/*
 * Finds out which BIG file is to receive new flights and reads the flight names that file already
 * holds. BigFileMenu lists the directory and ends with a listed name, a new name from
 * NewBigFileName, or the notice that there are too many files. For an existing file, LoadFlightIds
 * then fills the list against which new names can be checked. GoMain cuts the dialogue short, and
 * the results do not count after that.
 */
#include "flight-entry/big-file-menu.h"

#include "flight-entry/entry-fields.h"
#include "main-program/basic-text.h"
#include "main-program/flight-file.h"
#include "main-program/util-k.h"
#include "platform/console.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/keyboard.h"

namespace flightentry {
namespace {

constexpr std::string_view kCreateItem = "Create new BIG file";

void ShowTooManyBigFiles() {
  platform::Locate(3, 1);
  platform::SetCursorVisible(false);
  platform::ViewPrint(3, 24);
  for (std::string_view line :
       {"Individual flight profiles are contained in BIG files",
        "(BIG files are files with the extension .BIG).  The program",
        "can handle up to 16 BIG files, each containing 3000 or more", "flight profiles. "}) {
    PrintLineAt(5, line);
  }
  platform::EndLine();
  PrintLineAt(5, "Currently, there are more than 16 BIG files in the directory;");
  PrintLineAt(5, "remove, delete, or rename some BIG files.");
}

// Either text fills rows 3 to 10, which leaves the item list, starting on row 12, untouched. A
// longer text would overwrite the items, since the list is printed first.
void ShowHelpText(bool withCreateItem) {
  platform::Locate(3, 1);
  if (withCreateItem) {
    platform::SetCursorVisible(false);
    PrintLineAt(15, "A BIG file contains multiple flight profiles.  To create");
    PrintLineAt(15, "a new BIG file, type the item number next to the phrase");
    platform::Color(10, 0);
    PrintLineAt(15, "\"" + std::string(kCreateItem) + "\"");
    platform::Color(15, 0);
    platform::EndLine();
    for (std::string_view line : {"To enter a new flight into an existing BIG file, type ",
                                  "the item number of the BIG file and follow instructions.",
                                  "Each flight in the same BIG file must have a unique", "name."}) {
      PrintLineAt(15, line);
    }
    return;
  }
  for (std::string_view line :
       {"Individual flight profiles are contained in BIG files.  The program",
        "can handle up to 16 BIG files, each containing 3000 or more flight",
        "profiles.  To add a new BIG file, go to DOS and delete one or more",
        "existing BIG files.  A BIG file has the extension .BIG", "",
        "To add a new flight to a BIG file, type the item number of the BIG",
        "file and follow instructions.  Each flight in the same BIG file must",
        "have a unique name."}) {
    PrintLineAt(8, line);
  }
}

// Names in the directory come as stored, in any case, while the new name is upper case; comparing
// without regard to case keeps trip.big and TRIP.BIG from counting as two files.
bool SameName(std::string_view a, std::string_view b) {
  return mainprog::UpperCase(a) == mainprog::UpperCase(b);
}

}  // namespace

std::string NewBigFileName(int row, const std::vector<std::string>& namesFound) {
  using namespace platform;
  for (;;) {
    // Blanks wipe what the previous pass left on the prompt row.
    Locate(row, 1);
    Print(std::string(70, ' '));
    EndLine();
    Locate(row + 1, 15);
    Print("(1 to 8 characters plus the extension .BIG) ");
    Locate(row, 15);
    SetCursorVisible(true);
    Print(" Name of the new BIG file ? ");
    std::string name;
    InputField(CursorRow(), CursorColumn(), kNewNameCharacters, 99999, 0, 12, name);
    if (GoMainSet()) return name;
    // Upper case comes before the checks, so "trip.big" passes as TRIP.BIG. The field takes at
    // most 12 characters, which leaves 8 in front of the extension; the lower bound of 5 refuses
    // ".BIG" alone.
    name = mainprog::UpperCase(name);

    // A name beginning with "." would never be listed again.
    if (!name.ends_with(".BIG") || name.size() < 5 || name.front() == '.') {
      ViewPrint(row, 25);
      Cls();
      Locate(row, 20);
      Print("File name of 1 to 8 characters plus extension .BIG required ");
      Locate(row + 2, 20);
      Print("To continue, press any key");
      EndLine();
      // When F1 ends this wait, the loop still goes round once: the next field ends at once
      // because GoMain is TRUE, and the test after it returns.
      WaitKeyOrGoMain();
      Cls();
      continue;
    }
    bool exists = false;
    for (const std::string& found : namesFound) exists = exists || SameName(found, name);
    if (exists) {
      Locate(row, 15);
      Print(std::string(64, ' '));
      Locate(row + 1, 15);
      Print(std::string(64, ' '));
      Locate(row, 15);
      Color(14, 1);
      Print(" " + name + " already exists ");
      Color(15, 0);
      EndLine();
      PrintLineAt(15, "To enter another name, press <ENTER> ");
      WaitKeyOrGoMain();
      continue;
    }
    return name;
  }
}

void BigFileMenu(std::string& fileName, BigFileChoice& choice) {
  using namespace platform;
  Cls();
  Locate(1, 1);
  ShowBanner(true);

  std::vector<std::string> names;
  for (std::string name = FirstFile("*.big"); !name.empty(); name = NextFile()) {
    names.push_back(std::move(name));
  }
  // An empty directory skips the menu and goes straight to the question for a name, with nothing
  // to compare it with.
  if (names.empty()) {
    fileName = NewBigFileName(5, names);
    choice = BigFileChoice::kNew;
    return;
  }
  if (names.size() > kMostBigFiles) {
    ShowTooManyBigFiles();
    // fileName keeps its old value here. Other keys are read and dropped until GoMain is TRUE, so
    // F1 has to be armed by the caller.
    choice = BigFileChoice::kTooMany;
    while (!GoMainSet()) InKey();
    return;
  }

  // Five files give six items, the last one for creating; sixteen files give sixteen items and no
  // way to add one.
  const bool withCreateItem = names.size() < kMostBigFiles;
  const int items = static_cast<int>(names.size()) + (withCreateItem ? 1 : 0);
  Locate(12, 1);
  SetCursorVisible(true);
  for (int i = 1; i <= items; ++i) {
    const bool create = i > static_cast<int>(names.size());
    const bool odd = i % 2 == 1;
    // Odd items go left and even ones right. From 10 on an item starts one column earlier, which
    // puts the closing ">" of <9> and <11> both in column 23.
    Locate(CursorRow(), odd ? (i <= 9 ? 21 : 20) : (i <= 9 ? 46 : 45));
    Color(create ? 10 : 15, 0);
    // Appended: GCC 12 misreads "<" + text for an overlapping copy (-Wrestrict).
    std::string item(1, '<');
    item += std::to_string(i);
    item += "> ";
    item += create ? std::string(kCreateItem) : names[static_cast<std::size_t>(i - 1)];
    Print(item);
    Color(15, 0);
    // Only the right-hand item ends the row; after an odd number of items the EndLine behind the
    // loop does it.
    if (!odd) EndLine();
  }
  EndLine();
  // The row must be saved now because ShowHelpText moves the cursor up to row 3. With five items
  // the list ends on row 14, and the prompt goes to row 16.
  const int promptRow = CursorRow() + 1;

  ShowHelpText(withCreateItem);

  Locate(promptRow, 20);
  Print(" Type item number and press <ENTER> ");
  if (GoMainSet()) return;
  std::string item;
  InputField(CursorRow(), CursorColumn(), kDigits, static_cast<float>(items), 1, 2, item);
  if (GoMainSet()) return;
  // The field admits 1 to items, so chosen is at least 1 and chosen - 1 below is valid. With four
  // files, item 2 is names[1] and item 5, beyond the list, is the one for a new file.
  const auto chosen = static_cast<std::size_t>(RoundEven(ValueOf(item)));
  if (chosen > names.size()) {
    fileName = NewBigFileName(promptRow, names);
    choice = BigFileChoice::kNew;
    return;
  }
  fileName = names[chosen - 1];
  choice = BigFileChoice::kExisting;
}

void LoadFlightIds(std::string_view fileName, FlightIdList& list) {
  // Cleared first, so that names from a file chosen earlier do not count as used in this one.
  list.Clear();
  platform::TextInput in = platform::TextInput::Open(fileName);
  mainprog::FlightProfile profile;
  while (mainprog::ReadFlightProfileItems(in, profile, true, mainprog::RecordBounds::kRecordLines)) {
    // Tested before Add, so an incomplete record never puts its name into the list.
    if (profile.cutShort) {
      platform::Fail(platform::kInputPastEndOfFile,
                     std::string(fileName) + ": the last flight profile is incomplete");
    }
    list.Add(profile.identification);
  }
}

}  // namespace flightentry
