// The BIG file menu for 0 to 30 BIG files, the new-name refusals, and the
// identifications read from a BIG file.
#include "flight-entry/big-file-menu.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "flight-entry/tests/tripedit-fixture.h"
#include "main-program/basic-text.h"
#include "platform/console.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace {

using namespace tripeditfixture;
using flightentry::BigFileChoice;
using flightentry::BigFileMenu;
using testsupport::BlankFrom;
using testsupport::ColoursAre;
using testsupport::CursorIs;
using testsupport::F;
using testsupport::ScreenDump;
using testsupport::ScreenRow;
using testsupport::TextIs;
using testsupport::WriteFileBytes;

// The two-digit number keeps name order and number order the same: 2 gives F02.BIG and 10 gives
// F10.BIG. The menu tests rely on this when they expect item i to show NameOf(i).
std::string NameOf(int i) {
  char name[16];
  std::snprintf(name, sizeof name, "F%02d.BIG", i);
  return name;
}

// Each file holds one complete record, so a file chosen from the menu could also be read.
void WriteBigFiles(int count) {
  for (int i = 1; i <= count; ++i) WriteFileBytes(NameOf(i), BigRecord("A"));
}

class Menu : public TripeditTest {
 protected:
  // A value the menu would not give back, so a check of name_ passes only after the menu has set
  // it.
  std::string name_ = "unset";
  BigFileChoice choice_ = BigFileChoice::kExisting;
  // "(returned)" means that the menu made its choice. "(waiting)" means that the script ran out at
  // a key wait, which leaves the screen as it stood there for the checks that follow.
  std::string Run() {
    return RunToHandOver([&] { BigFileMenu(name_, choice_); });
  }
};

// The item at (row, column) reads "<n> text".
::testing::AssertionResult ItemAt(int row, int column, int n, const std::string& text, int fg) {
  std::string item(1, '<');  // appended: GCC 12 misreads "<" + text (-Wrestrict)
  item += std::to_string(n);
  item += "> ";
  item += text;
  // The text is compared first, so that a wrong item is reported by its text and not by its
  // colours.
  auto shown = TextIs(row, column, item);
  if (!shown) return shown;
  // The colour must cover the number as well as the text: eleven cells for "<1> F01.BIG".
  return ColoursAre(row, column, static_cast<int>(item.size()), fg, 0);
}

TEST_F(Menu, ListsTheBigFilesTwoToARowWithTheCreateItem) {
  struct Case {
    int files;
    int promptRow;
  };
  // The counts lie on both sides of two changes. One and two files give an even and an odd number
  // of items; 15 files leave room for the create item as number 16, and 16 files do not.
  for (const Case c : {Case{1, 15}, Case{2, 15}, Case{15, 22}, Case{16, 22}}) {
    SCOPED_TRACE(c.files);
    testsupport::TempWorkDir dir;
    testsupport::ScriptedKeys keys;
    WriteBigFiles(c.files);
    // No key is scripted, so the run stops at the first wait with the finished menu on the screen.
    EXPECT_EQ(Run(), "(waiting)");
    EXPECT_TRUE(TextIs(1, 1, kBanner));
    EXPECT_TRUE(ColoursAre(1, 1, static_cast<int>(kBanner.size()), 15, 4));
    const bool create = c.files < 16;
    const int items = c.files + (create ? 1 : 0);
    for (int i = 1; i <= items; ++i) {
      // Two items share a row: 1 and 2 stand on row 12, 3 on row 13, 15 and 16 on row 19.
      const int row = 12 + (i - 1) / 2;
      // Odd numbers go left and even ones right. From 10 on an item starts one column earlier, so
      // that the closing brackets line up: "<9>" at 21 and "<11>" at 20 both end at column 23.
      const int column = i % 2 == 1 ? (i <= 9 ? 21 : 20) : (i <= 9 ? 46 : 45);
      const bool isCreate = create && i == items;
      EXPECT_TRUE(ItemAt(row, column, i, isCreate ? "Create new BIG file" : NameOf(i), isCreate ? 10 : 15))
          << i;
    }
    // The first row below the items: 14 for three items, 20 for sixteen.
    EXPECT_TRUE(BlankFrom(12 + (items + 1) / 2, 1));
    EXPECT_TRUE(TextIs(c.promptRow, 20, " Type item number and press <ENTER> ")) << ScreenDump();
    // The prompt takes 36 cells from column 20, so the cursor stands directly after it.
    EXPECT_TRUE(CursorIs(c.promptRow, 56, true));
    if (create) {
      EXPECT_TRUE(TextIs(3, 15, "A BIG file contains multiple flight profiles.  To create"));
      EXPECT_TRUE(TextIs(4, 15, "a new BIG file, type the item number next to the phrase"));
      EXPECT_TRUE(TextIs(5, 15, "\"Create new BIG file\""));
      // The phrase with its quotation marks is 21 cells long and has the colour of the create item
      // in the list.
      EXPECT_TRUE(ColoursAre(5, 15, 21, 10, 0));
      EXPECT_TRUE(BlankFrom(6, 1));
      EXPECT_TRUE(TextIs(7, 15, "To enter a new flight into an existing BIG file, type "));
      EXPECT_TRUE(TextIs(8, 15, "the item number of the BIG file and follow instructions."));
      EXPECT_TRUE(TextIs(9, 15, "Each flight in the same BIG file must have a unique"));
      EXPECT_TRUE(TextIs(10, 15, "name."));
      EXPECT_TRUE(ColoursAre(7, 15, 10, 15, 0));
    } else {
      const char* lines[] = {
          "Individual flight profiles are contained in BIG files.  The program",
          "can handle up to 16 BIG files, each containing 3000 or more flight",
          "profiles.  To add a new BIG file, go to DOS and delete one or more",
          "existing BIG files.  A BIG file has the extension .BIG",
          "",
          "To add a new flight to a BIG file, type the item number of the BIG",
          "file and follow instructions.  Each flight in the same BIG file must",
          "have a unique name.",
      };
      for (int i = 0; i < 8; ++i) {
        const std::string line = lines[i];
        // The whole row is compared, so stray text beside a line fails too. ScreenRow gives a row
        // without its trailing blanks, and an empty row as "".
        EXPECT_EQ(ScreenRow(3 + i), line.empty() ? "" : std::string(7, ' ') + line) << i;
      }
    }
  }
}

TEST_F(Menu, ChoosesAFileOrTheNewName) {
  WriteBigFiles(2);
  TypeField(keys_, "2");
  EXPECT_EQ(Run(), "(returned)");
  EXPECT_EQ(name_, "F02.BIG");
  EXPECT_EQ(choice_, BigFileChoice::kExisting);

  // The second run takes its keys from this script. Two files and the create item make three
  // items, so 4 and 0 both fall outside the range and the field asks again until it gets 3.
  testsupport::ScriptedKeys keys;
  TypeField(keys, "4");   // out of range: erased
  TypeField(keys, "0");
  TypeField(keys, "3");   // "Create new BIG file"
  TypeField(keys, "flights.big");
  EXPECT_EQ(Run(), "(returned)");
  EXPECT_EQ(name_, "FLIGHTS.BIG");
  EXPECT_EQ(choice_, BigFileChoice::kNew);
}

// A stored name keeps its case, unlike a typed new name, which comes back in upper case. Where the
// file system tells cases apart, LOWER.BIG would not open this file.
TEST_F(Menu, ANameFoundIsShownAndReturnedAsItIsStored) {
  WriteFileBytes("lower.big", BigRecord("A"));
  TypeField(keys_, "1");
  EXPECT_EQ(Run(), "(returned)");
  EXPECT_TRUE(ItemAt(12, 21, 1, "lower.big", 15));
  EXPECT_EQ(name_, "lower.big");
}

// With nothing to list, the item question is skipped and the name is the first thing asked. The
// question fills columns 15 to 42, which puts the cursor at 43.
TEST_F(Menu, WithoutBigFilesTheNewNameIsAskedAtRowFive) {
  EXPECT_EQ(Run(), "(waiting)");
  EXPECT_TRUE(TextIs(5, 15, " Name of the new BIG file ? "));
  EXPECT_TRUE(TextIs(6, 15, "(1 to 8 characters plus the extension .BIG) "));
  EXPECT_TRUE(CursorIs(5, 43, true));
  for (int row = 2; row <= 4; ++row) EXPECT_TRUE(BlankFrom(row, 1)) << row;
  for (int row = 7; row <= 25; ++row) EXPECT_TRUE(BlankFrom(row, 1)) << row;
}

TEST_F(Menu, MoreThanSixteenFilesShowOnlyTheMessageUntilFOne) {
  // 17 is the first count above the limit of 16; 30 is well beyond it.
  for (int files : {17, 30}) {
    SCOPED_TRACE(files);
    testsupport::TempWorkDir dir;
    testsupport::ScriptedKeys keys;
    flightentry::StartTripedit();
    WriteBigFiles(files);
    // The digit, Enter and the letter must have no effect. F1 makes the menu return kTooMany, not
    // hand over by itself, so the result is "(returned)" and leaving is up to the caller.
    keys.Type("1").Press(testsupport::kEnter).Type("x").Press(F(1));
    EXPECT_EQ(Run(), "(returned)");
    EXPECT_EQ(choice_, BigFileChoice::kTooMany);
    const char* lines[] = {
        "Individual flight profiles are contained in BIG files",
        "(BIG files are files with the extension .BIG).  The program",
        "can handle up to 16 BIG files, each containing 3000 or more",
        "flight profiles.",
        "",
        "Currently, there are more than 16 BIG files in the directory;",
        "remove, delete, or rename some BIG files.",
    };
    for (int i = 0; i < 7; ++i) {
      const std::string line = lines[i];
      EXPECT_EQ(ScreenRow(3 + i), line.empty() ? "" : "    " + line) << i;
    }
    // The message takes rows 3 to 9, and no item or prompt may follow it.
    for (int row = 10; row <= 25; ++row) EXPECT_TRUE(BlankFrom(row, 1)) << row;
    EXPECT_FALSE(platform::CursorVisible());
  }
}

struct Refusal {
  const char* typed;
  bool format;  // the format message; otherwise " already exists "
  // The name as the message shows it, in upper case. It is not looked at when format is true.
  const char* shown;
};

TEST_F(Menu, NewNamesAreRefusedWithTheirMessages) {
  // The format cases lack a name, an extension or the dot, or begin with a dot. The others name
  // F01.BIG or F02.BIG in different cases, which shows that a name is compared with the files
  // without regard to case.
  const std::vector<Refusal> cases = {
      {".big", true, ""},       {"abc", true, ""},        {"abc.bi", true, ""},
      {"abcbig", true, ""},     {".a.big", true, ""},     {"f01.big", false, "F01.BIG"},
      {"F01.BIG", false, "F01.BIG"}, {"f02.Big", false, "F02.BIG"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.typed);
    testsupport::ScriptedKeys keys;
    WriteBigFiles(2);
    TypeField(keys, "3");
    TypeField(keys, c.typed);
    EXPECT_EQ(Run(), "(waiting)");
    const int row = 15;  // the prompt row of three items
    if (c.format) {
      EXPECT_TRUE(TextIs(row, 20, "File name of 1 to 8 characters plus extension .BIG required "));
      EXPECT_TRUE(TextIs(row + 2, 20, "To continue, press any key"));
      EXPECT_TRUE(CursorIs(row + 3, 1, false));  // its line ended
      EXPECT_TRUE(BlankFrom(row + 1, 1));
      // The message is 60 cells long from column 20, so column 80 is the first cell after it.
      EXPECT_TRUE(BlankFrom(row, 80));
      // The rows above the window stay.
      EXPECT_TRUE(TextIs(12, 21, "<1> F01.BIG"));
    } else {
      const std::string exists = std::string(" ") + c.shown + " already exists ";
      EXPECT_TRUE(TextIs(row, 15, exists)) << ScreenDump();
      EXPECT_TRUE(ColoursAre(row, 15, static_cast<int>(exists.size()), 14, 1));
      EXPECT_TRUE(TextIs(row + 1, 15, "To enter another name, press <ENTER> "));
      EXPECT_TRUE(ColoursAre(row + 1, 15, 10, 15, 0));
    }
    // Any key: the question again, empty.
    testsupport::ScriptedKeys again;
    // The first run left the menu by an exception and can't be resumed. The same keys are
    // therefore typed from the start, with one more to clear the message.
    WriteBigFiles(2);
    TypeField(again, "3");
    TypeField(again, c.typed);
    again.Type("x");
    EXPECT_EQ(Run(), "(waiting)");
    EXPECT_TRUE(TextIs(row, 15, " Name of the new BIG file ? "));
    // The refused name must be gone from the field, not offered again for correction.
    EXPECT_TRUE(BlankFrom(row, 43));
    EXPECT_TRUE(TextIs(row + 1, 15, "(1 to 8 characters plus the extension .BIG) "));
    EXPECT_TRUE(CursorIs(row, 43, true));
  }
}

TEST_F(Menu, NewNamesAcceptedAreUpperCase) {
  // The shortest and the longest name, some punctuation, and a dot inside the name: "a.b.big"
  // passes, since the extension is taken from the end.
  for (const char* typed : {"a.big", "abcdefgh.big", "x_1-{}.BIG", "a.b.big"}) {
    SCOPED_TRACE(typed);
    // The directory has no BIG file, so the name question comes at once. As the menu creates none,
    // this still holds for the next name.
    testsupport::ScriptedKeys keys;
    TypeField(keys, typed);
    EXPECT_EQ(Run(), "(returned)");
    EXPECT_EQ(name_, mainprog::UpperCase(typed));
    EXPECT_EQ(choice_, BigFileChoice::kNew);
    EXPECT_FALSE(testsupport::FileIsThere(name_));  // created by the first append only
  }
  // A name beginning with a number above 99999 is erased by the field.
  testsupport::ScriptedKeys keys;
  TypeField(keys, "123456.big");
  TypeField(keys, "B.BIG");
  EXPECT_EQ(Run(), "(returned)");
  EXPECT_EQ(name_, "B.BIG");
}

// --- LoadFlightIds -----------------------------------------------------------

class LoadIds : public ::testing::Test {
 protected:
  testsupport::TempWorkDir dir_;
  // One list serves several loads in a test, and each load must leave just the identifications of
  // its own file.
  flightentry::FlightIdList ids_;
  std::vector<std::string> Load(const std::string& bytes) {
    WriteFileBytes("X.BIG", bytes);
    flightentry::LoadFlightIds("X.BIG", ids_);
    return ids_.Ids();
  }
};

TEST_F(LoadIds, ReadsEveryRecordsIdentificationFromItsOwnLines) {
  // A record ends at its underscore line, not after N altitudes. Counting to 3 here would take the
  // 25 as an altitude and the underscores as the descent, and so run on into the next record.
  const std::string bad =  // N says 3, two altitude lines follow
      "BAD N\r\n03/1990\r\nKJFK\r\nEGLL\r\n3\r\n20\r\n35000,  300\r\n37000,  100\r\n25\r\n"
      "___________\r\n";
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> ids;
  };
  // Outer blanks are dropped from an identification. After the last record, blank lines make no
  // further record, and nothing behind a Ctrl-Z is read.
  const std::vector<Case> cases = {
      {"empty", "", {}},
      {"one", BigRecord("A 1"), {"A 1"}},
      {"leading blanks", BigRecord("   LEAD") + BigRecord("B"), {"LEAD", "B"}},
      {"altitude lines not N", BigRecord("A") + bad + BigRecord("C"), {"A", "BAD N", "C"}},
      {"empty lines after", BigRecord("A") + "\r\n\r\n  \r\n", {"A"}},
      {"Ctrl-Z after", BigRecord("A") + "\x1a" + "junk", {"A"}},
      {"LF lines", "A\n03/1990\nKJFK\nEGLL\n1\n20\n35000,  300\n25\n___________\n", {"A"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Load(c.bytes), c.ids);
  }
}

TEST_F(LoadIds, ALastRecordCutShortEndsTheProgram) {
  // The cuts fall after the origin, inside the first line, and before the altitudes. Even a lone
  // identification without a line end counts as a record begun.
  for (const std::string& tail : {std::string("CUT\r\n03/1990\r\nKJFK\r\n"), std::string("CUT"),
                                  std::string("CUT\r\n03/1990\r\nKJFK\r\nEGLL\r\n1\r\n20\r\n")}) {
    try {
      Load(BigRecord("A") + tail);
      ADD_FAILURE() << "read without error: " << tail;
    } catch (const platform::BasicError& e) {
      EXPECT_EQ(e.number(), platform::kInputPastEndOfFile);
    }
  }
}

TEST_F(LoadIds, FiveThousandFlightsLoadAndTheLastIsRefused) {
  std::string bytes;
  for (int i = 1; i <= 5000; ++i) bytes += BigRecord("FLIGHT " + std::to_string(i));
  EXPECT_EQ(Load(bytes).size(), 5000u);
  // Holds ignores case and outer blanks, but the rest must match in full.
  EXPECT_TRUE(ids_.Holds("flight 5000"));
  EXPECT_TRUE(ids_.Holds(" FLIGHT 1 "));
  EXPECT_FALSE(ids_.Holds("FLIGHT 5001"));
}

}  // namespace
