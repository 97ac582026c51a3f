// Whole screens of KOVAMAIN's menus and dialogues, cell by cell: each
// expectation is drawn on a screen of its own, step by step as the screens
// are described (a plain text screen that wraps at column 80 and scrolls
// its text window), and all 2,000 cells (character, colours) and the cursor
// are compared with the program's screen. Files are compared byte for byte
// after each answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "main-program/kovamain/database-menu.h"
#include "main-program/kovamain/main-menu.h"
#include "main-program/kovamain/tests/kovamain-fixture.h"
#include "main-program/nuport3.h"
#include "main-program/potentials.h"
#include "main-program/util-k.h"
#include "platform/console.h"
#include "platform/errors.h"

namespace {

using kovamaintest::KovamainTest;
using testsupport::ExpectStillWaiting;
using testsupport::F;
using testsupport::kEnter;
using testsupport::PgDn;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

// The expected screen, drawn as the words of each screen say.
class Expected {
 public:
  // A new screen holds blanks in 7 on 0, with the cursor visible at row 1, column 1 and the window
  // over all 25 rows. A test whose program starts in other colours has to call Color before the
  // first Cls, or the blank cells will differ.
  Expected() {
    for (auto& row : cells_)
      for (auto& cell : row) cell = {' ', 7, 0};
  }
  void Color(int fg, int bg) { fg_ = fg, bg_ = bg; }
  void Locate(int row, int column) { row_ = row, column_ = column; }
  // Sets only the rows that Cls clears and EndLine scrolls. It neither moves the cursor nor limits
  // Locate, so text can still be placed outside the window.
  void View(int top, int bottom) { top_ = top, bottom_ = bottom; }
  void ViewAll() { View(1, 25); }
  void Cursor(bool visible) { visible_ = visible; }
  int Row() const { return row_; }
  int Column() const { return column_; }
  // Clears the window's rows only, in the current colours, and puts the cursor at the window's top
  // left. Blank cells carry colours too, so the Color call before a Cls decides how the whole
  // cleared area compares.
  void Cls() {
    for (int r = top_; r <= bottom_; ++r)
      for (int c = 1; c <= 80; ++c) Put(r, c, ' ');
    row_ = top_, column_ = 1;
  }
  void Print(std::string_view text) {
    for (char ch : text) {
      // The cast keeps the frame characters, which lie above 127, from turning negative where char
      // is signed.
      Put(row_, column_, static_cast<std::uint8_t>(ch));
      // The wrap comes as soon as column 80 is filled, not with the next character, so the cursor
      // never rests at column 81. Text that ends exactly at column 80 leaves it at column 1 of the
      // next row, or scrolls if that was the window's bottom row.
      if (++column_ > 80) EndLine();
    }
  }
  void At(int row, int column, std::string_view text) { Locate(row, column), Print(text); }
  void EndLine() {
    column_ = 1;
    // Only the window's bottom row scrolls. A row below the window, such as 24 with a window of 4
    // to 23, just moves down, and row 25 outside the window stays where it is.
    if (row_ == bottom_) {
      // Rows count from 1 and the array from 0, so cells_[r] is the row below r. Copying upward
      // from the top reads each row before it is overwritten.
      for (int r = top_; r < bottom_; ++r) cells_[r - 1] = cells_[r];
      for (int c = 1; c <= 80; ++c) Put(bottom_, c, ' ');
    } else if (row_ < 25) {
      ++row_;
    }
  }
  // A double frame around rows top..top+height-1, columns left..left+width+1.
  void Box(int top, int left, int height, int width) {
    // The inside is width + 2 cells wide. Box(5, 19, 17, 43) puts its borders on rows 4 and 22 and
    // on columns 18 and 64, with columns 19 to 63 between them.
    const std::string bar(static_cast<std::size_t>(width + 2), '\xCD');
    At(top - 1, left - 1, "\xC9" + bar + "\xBB");
    EndLine();
    for (int i = 1; i <= height; ++i) {
      At(top - 1 + i, left - 1, "\xBA" + std::string(static_cast<std::size_t>(width + 2), ' ') + "\xBA");
      EndLine();
    }
    // No EndLine follows the bottom border, so the cursor stays just behind the lower right
    // corner.
    At(top + height, left - 1, "\xC8" + bar + "\xBC");
  }
  // The field input waiting for its first key, after an empty prompt.
  void Field(int row, int column) {
    // The 30 blanks may run past column 80 and clear the start of the next row, in the current
    // colours. This is why they are printed through At and not clipped.
    At(row, column, std::string(30, ' '));
    At(row, column, std::string(15, ' '));
    Locate(row, column);
    Cursor(true);
  }
  // The field's text accepted: the cursor hidden at column 1 of its row.
  void Accepted(int row, int column, std::string_view text) {
    // The text must have at least one character: for an empty one, size() - 1 would wrap round to
    // a huge length.
    At(row, column, std::string(text.size() - 1, ' '));
    At(row, column, text);
    Locate(row, 1);
    Cursor(false);
  }

  ::testing::AssertionResult Matches() const {
    // Collects differences instead of stopping at the first, so that one failure shows the
    // pattern, such as a whole row in the wrong colour. It changes nothing and can be called on a
    // saved copy at any moment, even while the program sleeps.
    std::ostringstream diff;
    int differences = 0;
    for (int r = 1; r <= 25; ++r) {
      for (int c = 1; c <= 80; ++c) {
        const platform::Cell got = platform::CellAt(r, c);
        const platform::Cell& want = cells_[r - 1][c - 1];
        if (got.ch != want.ch || got.fg != want.fg || got.bg != want.bg) {
          // Each difference is counted, but only the first 12 are written out, which keeps a
          // wholly different screen readable.
          if (++differences <= 12) {
            diff << "\n  (" << r << "," << c << ") got '" << static_cast<char>(got.ch) << "' "
                 << int(got.fg) << "/" << int(got.bg) << ", want '" << static_cast<char>(want.ch)
                 << "' " << int(want.fg) << "/" << int(want.bg);
          }
        }
      }
    }
    // The cursor counts as one more difference, whether its row, column or visibility is wrong. A
    // helper that draws the right cells but ends in the wrong place therefore still fails.
    if (platform::CursorRow() != row_ || platform::CursorColumn() != column_ ||
        platform::CursorVisible() != visible_) {
      ++differences;
      diff << "\n  cursor got (" << platform::CursorRow() << "," << platform::CursorColumn() << ") "
           << (platform::CursorVisible() ? "visible" : "hidden") << ", want (" << row_ << ","
           << column_ << ") " << (visible_ ? "visible" : "hidden");
    }
    if (differences == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differences << " differences:" << diff.str() << "\n"
                                         << testsupport::ScreenDump();
  }

 private:
  void Put(int row, int column, std::uint8_t ch) {
    // There is no range check here: callers must keep to rows 1 to 25 and columns 1 to 80.
    cells_[row - 1][column - 1] = {ch, static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)};
  }
  std::array<std::array<platform::Cell, 80>, 25> cells_;
  int fg_ = 7, bg_ = 0, row_ = 1, column_ = 1, top_ = 1, bottom_ = 25;
  bool visible_ = true;
};

void MainMenu(Expected& e) {
  e.ViewAll();
  e.Color(15, 0);
  e.Cls();
  e.At(1, 1, "KOVAMAIN");
  e.At(1, 24, " Valtrane");
  e.At(2, 1, "June 22, 2011");
  e.At(2, 25, " Kelvane");
  e.Color(15, 1);
  e.Box(5, 19, 17, 43);
  // The title lies on the frame's top border, row 5 - 1 = 4, so it has to be printed after the
  // box.
  e.At(4, 36, " MAIN MENU ");
  e.At(6, 20, "<1>  HELP file (Read me)");
  e.At(8, 20, "<2>  Galactic radiation received on flights");
  e.At(10, 20, "<3>  ICAO airport codes ");
  e.At(12, 20, "<4>  Radiation level at user-specified");
  e.At(13, 20, "     altitude and geographic coordinates");
  e.At(15, 20, "<5>  Update heliocentric potential");
  e.At(16, 20, "     database and/or airport database ");
  e.At(18, 20, "<6>  Printer access");
  e.At(20, 20, "<7>  Exit program");
  e.Color(15, 0);
  e.Locate(24, 20);
  e.Cursor(true);
  e.Print("Type 1, 2, 3, 4, 5, 6, or 7 and press <ENTER> ");
  // The prompt is 46 characters long, so the field starts at column 20 + 46 = 66. Of its 30
  // blanks, 15 fill row 24 up to column 80 and 15 go to columns 1 to 15 of row 25. Field then
  // returns the cursor to column 66, where callers read it with Column() for Accepted.
  e.Field(24, e.Column());
}

void DatabaseMenuScreen(Expected& e) {
  e.ViewAll();
  // No colour is set before this Cls: the screen outside the box takes whatever colours the caller
  // left. Callers set 15 on 0 first, or leave the green of a refusal on purpose.
  e.Cls();
  e.Color(15, 9);
  e.Box(5, 23, 8, 33);
  e.At(4, 34, " DATABASE MENU ");
  e.At(6, 23, " <1>  Add date and heliocentric");
  e.At(7, 23, "      potential from Web site");
  e.At(9, 23, " <2>  Add or change airport data");
  e.At(11, 23, " <3>  Return to MAIN MENU");
  e.Color(15, 0);
  e.Locate(15, 23);
  e.Cursor(true);
  e.Print("Type 1, 2, or 3 and press <ENTER> ");
  e.Field(15, e.Column());
}

const std::string kAddress0(mainprog::kPotentialWebAddress[0]);
const std::string kAddress1(mainprog::kPotentialWebAddress[1]);

// From the explanation to the month field waiting.
void MonthQuestion(Expected& e) {
  const std::vector<std::string> lines = {
      "",
      "Examples:                                                    ",
      "",
      "If you enter 03/2021, you will be asked to enter the heliocentric",
      "potential associated with the mean radiation level for the month of  ",
      "March in the year 2021.",
      "",
      "If you enter 00/2021, you will be asked to enter the heliocentric",
      "potential associated with the mean radiation level for the year 2021",
      "(This heliocentric potential will be different from the mean of the ",
      "12 monthly heliocentric potentials.)",
      "",
      "You may look up heliocentric potentials currently available to the",
      "program by entering the date.",
      "",
      "For heliocentric potentials of recent dates, see our Web site. ",
      kAddress0,
      "       " + kAddress1,
  };
  // The 18 lines fill rows 6 to 23 in the colours in force. An empty line prints nothing, so the
  // cells already on its row stay as they are.
  e.Locate(6, 6);
  for (const std::string& line : lines) {
    // EndLine goes back to column 1, so the indent to column 6 has to be set again for each line.
    e.Locate(e.Row(), 6);
    e.Print(line);
    e.EndLine();
  }
  // Wipes columns 10 to 59 before the question is printed, which also removes a refused date when
  // the question is asked again.
  e.At(5, 10, std::string(50, ' '));
  e.At(5, 15, "Date (MM/YYYY):  ");
  // The question is 17 characters long from column 15, so the field is at column 32, the column
  // that the tests give to Accepted.
  e.Field(5, 15 + 17);
}

void AddPotentialStart(Expected& e) {
  e.Color(15, 0);
  e.Cls();
  e.Locate(1, 1);
  e.Color(15, 4);
  e.Print(" To return to the MAIN MENU, press <F1> ");
  e.Color(15, 0);
  MonthQuestion(e);
}

void ClearRows6To25(Expected& e) {
  // Narrowing the window protects rows 1 to 5, where the banner and the date stand. The window
  // must be opened again afterwards, or later line ends at row 25 would scroll rows 6 to 25 only.
  e.View(6, 25);
  e.Cls();
  e.ViewAll();
}

void PotentialEntry(Expected& e) {
  ClearRows6To25(e);
  e.At(8, 18, "(Enter whole number, no decimal point)");
  e.At(10, 15, "For recent heliocentric potentials see our Web site.");
  e.At(11, 15, kAddress0);
  e.At(12, 15, kAddress1);
  // Printed after the rows below it because the field must follow it. The 47 characters end at
  // column 61, the field starts at 62, and 11 of its 30 blanks spill onto columns 1 to 11 of row
  // 8, left of the hint at column 18.
  e.At(7, 15, "Heliocentric potential in megavolts <0-2000> ? ");
  e.Field(7, e.Column());
}

class WholeScreens : public KovamainTest {
 protected:
  // Queues the keys and runs nothing. The tests call it before they start the program, so the
  // calls must stand in the order in which the menus and questions read their answers.
  void Enter(const std::string& typed) { keys.Type(typed).Press(kEnter); }
};

TEST_F(WholeScreens, TheMainMenu) {
  StartUntilWaiting();
  Expected e;
  MainMenu(e);
  EXPECT_TRUE(e.Matches());
}

TEST_F(WholeScreens, TheDatabaseMenu) {
  Enter("5");
  StartUntilWaiting();
  Expected e;
  // Needed because DatabaseMenuScreen clears in the current colours, and a new Expected starts at
  // 7 on 0.
  e.Color(15, 0);
  DatabaseMenuScreen(e);
  EXPECT_TRUE(e.Matches());
}

TEST_F(WholeScreens, TheMonthQuestionAndEachRefusal) {
  {
    Enter("5");
    Enter("1");
    StartUntilWaiting();
    Expected e;
    AddPotentialStart(e);
    EXPECT_TRUE(e.Matches());
  }
  struct Case {
    const char* typed;
    std::string message;
  };
  // One date for each refusal: a month with one digit, the last year before 1958, and the first
  // number after month 12.
  const Case cases[] = {
      {"3/2021", "     Use format"},
      {"03/1957", "     No years before 1958 accepted                            "},
      {"13/2021", "     No such month                                              "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    testsupport::ScriptedKeys script;
    testsupport::FakeClock waits;
    mainprog::RouteAndArmGoMain();
    Expected e;
    AddPotentialStart(e);
    e.Accepted(5, 32, c.typed);
    e.Locate(6, 20);
    e.Color(10, 0);
    e.Print(c.message);
    // A copy, since e is drawn on to the final state before the program runs, while the callback
    // needs the screen as it is with the message still up.
    const Expected during = e;
    bool shown = false;
    waits.onSleep = [&] {
      // Only the first sleep is compared; the flag also proves, after the run, that the message
      // was held on the screen at all.
      if (!shown) {
        EXPECT_TRUE(during.Matches()) << "while the message is shown";
      }
      shown = true;
    };
    // Blanks columns 2 to 61 in the message's colours; the rest of row 6 keeps what the message
    // left there.
    e.At(6, 2, std::string(60, ' '));
    MonthQuestion(e);
    script.Type(c.typed).Press(kEnter);
    EXPECT_TRUE(ExpectStillWaiting([] { kovamain::AddPotential(); }));
    EXPECT_TRUE(shown);
    EXPECT_TRUE(e.Matches()) << "asked again";
  }
}

TEST_F(WholeScreens, EachScreenAfterTheMonthAndTheLineAppended) {
  // Only 05/2021 is in this file. The month 03/2021 is known without it and is shown with no offer
  // to change it, 05/2021 brings the Y/N question, and 06/2021 is unknown and goes straight to the
  // entry.
  WriteFileBytes("MORDATES.2K", "05/2021,  700\r\n");
  struct Case {
    const char* month;
    std::string known;  // the potential the lists hold, shown on row 8
    bool question;
  };
  const Case cases[] = {
      {"03/2021", "For 03/2021 the database contains heliocentric potential  560  MV", false},
      {"05/2021", "For 05/2021 the database contains heliocentric potential  700  MV", true},
      {"06/2021", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.month);
    testsupport::ScriptedKeys script;
    mainprog::RouteAndArmGoMain();
    Expected e;
    AddPotentialStart(e);
    e.Accepted(5, 32, c.month);
    // With 79 blanks the cursor stops at column 80, so no line end is triggered.
    for (int r = 6; r <= 21; ++r) e.At(r, 1, std::string(79, ' '));
    ClearRows6To25(e);
    if (!c.known.empty()) {
      e.At(8, 5, c.known);
      if (c.question) {
        e.EndLine();
        e.EndLine();
        // The cursor is still hidden from Accepted, so the question waits without a visible one.
        e.Print("    Do you want to change the heliocentric potential <Y/N> ? ");
      }
    } else {
      PotentialEntry(e);
    }
    script.Type(c.month).Press(kEnter);
    EXPECT_TRUE(ExpectStillWaiting([] { kovamain::AddPotential(); }));
    EXPECT_TRUE(e.Matches());
    if (c.question) {
      testsupport::ScriptedKeys again;
      mainprog::RouteAndArmGoMain();
      // The x must be passed over and the small y taken as yes, without Enter.
      again.Type(c.month).Press(kEnter).Type("xy");
      EXPECT_TRUE(ExpectStillWaiting([] { kovamain::AddPotential(); }));
      Expected entry = e;
      PotentialEntry(entry);
      EXPECT_TRUE(entry.Matches()) << "after Y";
    }
  }
  // A value typed as a whole number after one with a point.
  testsupport::ScriptedKeys script;
  mainprog::RouteAndArmGoMain();
  // The entry "12." is refused and asked again, then 0640 is accepted. The value is stored as
  // typed, with its leading zero, behind the line already in the file.
  script.Type("06/2021").Press(kEnter).Type("12.").Press(kEnter).Type("0640").Press(kEnter);
  kovamain::AddPotential();
  EXPECT_EQ(ReadFileBytes("MORDATES.2K"), "05/2021,  700\r\n06/2021,  0640\r\n");
}

void PortMenu(Expected& e, const std::string& port) {
  e.Cls();
  e.Locate(8, 35);
  e.Color(15, 4);
  e.Print(" Current port is " + port);
  e.EndLine();
  e.Color(15, 0);
  e.At(10, 35, "Printer port ?");
  e.EndLine();
  e.EndLine();
  for (const char* item : {"<1> LPT1", "<2> LPT2", "<3> LPT3", "<4> Make no change"}) {
    e.Locate(e.Row(), 37);
    e.Print(item);
    e.EndLine();
  }
  e.EndLine();
  // The items stand on rows 12 to 15 and two line ends follow, so r is 17 and the printer reminder
  // is on row 19. The prompt is printed last because the key field starts where it ends.
  const int r = e.Row();
  e.Color(15, 1);
  e.At(r + 2, 25, " Be sure printer is connected and turned <ON> ");
  e.Color(15, 0);
  e.At(r, 35, "Type 1, 2, 3, or 4 and press <ENTER> ");
}

// The key field after `typed` and Enter, at the cursor where it began.
void KeyFieldAnswered(Expected& e, const std::string& typed) {
  const int row = e.Row(), column = e.Column();
  std::string result;
  for (char key : typed + "\r") {
    // Each key, Enter included, redraws the field: five blanks, then the text so far, twice. For
    // "2" this leaves a 2 at the field's start and the cursor one column behind it, not hidden at
    // column 1 as Accepted leaves it.
    e.At(row, column, std::string(1 + 4, ' '));
    if (key != '\r' && result.size() < 1) result += key;
    e.At(row, column, result);
    e.EndLine();
    e.At(row, column, result);
  }
}

void CommandMenu(Expected& e, const std::string& command) {
  e.Cls();
  e.Locate(7, 30);
  e.Color(15, 4);
  e.Print(" Current command is " + command + " ");
  e.EndLine();
  e.Color(15, 0);
  e.At(9, 33, "Print Command ");
  e.At(11, 32, "<1> TYPE");
  e.At(12, 32, "<2> TXT2PS");
  e.At(13, 32, "<3> Make no change");
  e.EndLine();
  e.EndLine();
  e.Locate(e.Row(), 32);
  e.Print("Type 1, 2, or 3 and press <ENTER> ");
}

TEST_F(WholeScreens, BothPrinterMenusAndTheirFiles) {
  // From the MAIN MENU: the field left the cursor hidden.
  Enter("6");
  Enter("2");
  StartUntilWaiting();
  Expected e;
  e.Color(15, 0);
  e.Cursor(false);
  PortMenu(e, "LPT1:");
  KeyFieldAnswered(e, "2");
  CommandMenu(e, "TYPE");
  EXPECT_TRUE(e.Matches());
  // The port is already saved while the command menu still waits for its answer.
  EXPECT_EQ(ReadFileBytes("PRINTER"), "LPT2:\r\n");
  for (int k = 1; k <= 3; ++k) {
    // SetPrinterPort cuts the last five characters, such as "LPT1:", and adds the port with the
    // file's own number. Choosing LPT2 therefore does not send all three files to port 2.
    EXPECT_EQ(ReadFileBytes("PRINT" + std::to_string(k) + ".BAT"),
              "TYPE KOVA-OUT.TXT > LPT" + std::to_string(k) + ":\r\n");
  }
  {
    testsupport::ScriptedKeys script;
    script.Type("2").Press(kEnter);
    std::string port = "LPT2:";
    mainprog::SetPrintCommand(port);
    for (int k = 1; k <= 3; ++k) {
      EXPECT_EQ(ReadFileBytes("PRINT" + std::to_string(k) + ".BAT"),
                "TXT2PS KOVA-OUT.TXT > LPT" + std::to_string(k) + ":\r\n");
    }
    Expected c;
    // The screen still names TYPE although the files now hold TXT2PS: the current command is read
    // before the answer and is not drawn again.
    CommandMenu(c, "TYPE");
    KeyFieldAnswered(c, "2");
    EXPECT_TRUE(c.Matches());
  }
}

// The OUTPUT MENU's draw, from the whole screen made the text window.
void OutputMenuScreen(Expected& e, const std::string& port, const std::string& command) {
  // The window must be whole before the Cls, or rows outside a window left by the help viewer
  // would keep their old text.
  e.ViewAll();
  e.Color(15, 0);
  e.Cls();
  e.Color(15, 12);
  e.At(1, 1, " To return to MAIN MENU, press <F1> ");
  e.Color(15, 1);
  e.At(22, 17, " Computer will attempt to access the printer via " + port + " ");
  e.At(23, 17, " and print command " + command + ".  To change printer access,   ");
  e.At(24, 17, " return to MAIN MENU and select item <6>.             ");
  e.Color(15, 0);
  e.View(4, 23);
  e.Color(15, 1);
  e.Box(5, 17, 12, 53);
  e.At(4, 38, " OUTPUT MENU ");
  e.At(6, 18, "<1> Screen ");
  e.At(8, 18, "<2> Printer (will display only current results) ");
  e.At(10, 18, "<3> File KOVAMAIN.RPT (will contain previous and ");
  e.At(11, 18, "    current results; access with text editor.  For ");
  e.At(12, 18, "    additional information, see page 11 of HELP file.)");
  e.At(14, 18, "<4> Printer and file KOVAMAIN.RPT ");
  e.At(16, 18, "<5> HELP file");
  e.Color(15, 0);
  e.At(19, 18, "Type 1, 2, 3, 4, or 5 and press <ENTER> ");
  e.ViewAll();
  e.Field(19, 58);
}

TEST_F(WholeScreens, TheOutputMenu) {
  WriteFileBytes("PRINTER", "LPT3:\r\n");
  // The port comes from PRINTER and the command from PRINT1.BAT, even with LPT3 chosen. Values
  // other than LPT1 and TYPE show that both files are really read.
  WriteFileBytes("PRINT1.BAT", "TXT2PS KOVA-OUT.TXT > LPT1:\r\n");
  platform::Color(15, 0);
  std::int16_t choice = 0;
  EXPECT_TRUE(ExpectStillWaiting([&] { mainprog::OutputMenu(choice); }));
  Expected e;
  e.Color(15, 0);
  e.Cls();
  // Given without its colon, as the menu prints only the first four characters of the port.
  OutputMenuScreen(e, "LPT3", "TXT2PS");
  EXPECT_TRUE(e.Matches());
}

TEST_F(WholeScreens, AHelpPage) {
  WriteFileBytes("KOVAMAIN.HLP",
                 "Guide, pages 10\r\nfront line\r\n2\r\nPage 1 of 10\r\nfirst page\r\n\r\n"
                 "  indented\r\n2\r\nPage 2 of 10\r\nsecond page\r\n2\r\n3\r\nafter the end\r\n");
  platform::Color(7, 1);
  // One PAGE DOWN reaches page 2, so the viewer opens at page 1 and not at the front line.
  keys.Press(PgDn());
  EXPECT_TRUE(ExpectStillWaiting([] { mainprog::ShowHelpPages(); }));
  Expected e;
  e.Color(7, 1);
  e.ViewAll();
  // Rows 1 and 25 keep these blanks in 7 on 1 around their messages, since the later clearing in
  // 15 on 0 covers rows 2 to 24 only.
  e.Cls();
  e.Color(15, 12);
  e.At(1, 10, " To change page, press <PAGE DOWN> or <PAGE UP> ");
  e.At(25, 10, " To return to the previous menu, press <F1> ");
  e.Cursor(false);
  e.Color(15, 0);
  e.View(2, 24);
  e.Cls();
  e.Cls();
  for (const char* line : {"Page 2 of 10", "second page"}) {
    e.Print(line);
    e.EndLine();
  }
  EXPECT_TRUE(e.Matches());
}

}  // namespace

namespace {

TEST_F(WholeScreens, TwoMissingFiles) {
  std::filesystem::remove("VORN");
  std::filesystem::remove("CODES");
  EXPECT_THROW(kovamain::StartUp(list), platform::ProgramEnd);
  // The box of " Please wait " leaves 15 on 0, and the check clears it.
  Expected e;
  e.Color(15, 0);
  e.Cls();
  for (const char* name : {"VORN", "CODES"}) {
    e.Locate(e.Row(), 15);
    e.Print(name);
    e.EndLine();
  }
  // The two names take rows 1 and 2, so the cursor is on row 3 and row is 4: the frame covers rows
  // 3 to 5. Its middle text is printed last and leaves the cursor at column 48, on the right
  // border.
  const int row = e.Row() + 1;
  e.At(row - 1, 32, "\xC9" + std::string(15, '\xCD') + "\xBB");
  e.EndLine();
  e.At(row, 32, "\xBA" + std::string(15, ' ') + "\xBA");
  e.EndLine();
  e.At(row + 1, 32, "\xC8" + std::string(15, '\xCD') + "\xBC");
  e.Color(31, 0);
  e.Cursor(false);
  e.At(row, 33, " MISSING FILES ");
  EXPECT_TRUE(e.Matches());
}

TEST_F(WholeScreens, TheHelpItemWithoutItsFile) {
  std::filesystem::remove("KOVAMAIN.HLP");
  std::vector<std::string_view> without(list.begin(), list.end());
  // The name is taken off the list as well as the disk, so the start-up check does not end the
  // program and the menu item can be reached. The list must contain it, because erasing end() is
  // undefined.
  without.erase(std::find(without.begin(), without.end(), std::string_view("KOVAMAIN.HLP")));
  Enter("1");
  EXPECT_TRUE(ExpectStillWaiting([&] { kovamain::StartUp(without); }));
  Expected e;
  MainMenu(e);
  e.Accepted(24, e.Column(), "1");
  e.Cls();
  e.At(5, 20, "HELP file missing");
  e.EndLine();
  e.EndLine();
  e.Locate(e.Row(), 20);
  e.Print(" To return to the MAIN MENU, press any key ");
  EXPECT_TRUE(e.Matches());
}

TEST_F(WholeScreens, TheHelpFileFromTheOutputMenuAndBack) {
  platform::Color(15, 0);
  std::int16_t choice = 0;
  keys.Type("5").Press(kEnter).Press(F(1));
  EXPECT_TRUE(ExpectStillWaiting([&] { mainprog::OutputMenu(choice); }));
  // The viewer's screen stays under the menu's draw, which clears it.
  Expected e;
  e.Color(15, 0);
  OutputMenuScreen(e, "LPT1", "TYPE");
  EXPECT_TRUE(e.Matches());
  // Item 5 is handled inside the menu's loop and never stored, so choice keeps its starting value.
  EXPECT_EQ(choice, 0);
}

}  // namespace

namespace {

// After a refusal nothing sets the colours back: the rest of the dialogue
// and the menu's clearing are in the message's green.
TEST_F(WholeScreens, AfterARefusalTheDialogueAndTheMenuClearingStayGreen) {
  mainprog::RouteAndArmGoMain();
  Enter("1");
  Enter("13/2021");
  Enter("06/2021");
  Enter("640");
  platform::Color(15, 0);
  EXPECT_TRUE(ExpectStillWaiting([] { kovamain::DatabaseMenu(); }));
  Expected e;
  e.Color(15, 0);
  DatabaseMenuScreen(e);
  e.Accepted(15, e.Column(), "1");
  AddPotentialStart(e);
  e.Accepted(5, 32, "13/2021");
  e.Color(10, 0);
  e.At(6, 20, "     No such month                                              ");
  e.At(6, 2, std::string(60, ' '));
  MonthQuestion(e);
  e.Accepted(5, 32, "06/2021");
  for (int r = 6; r <= 21; ++r) e.At(r, 1, std::string(79, ' '));
  ClearRows6To25(e);
  PotentialEntry(e);
  EXPECT_EQ(ReadFileBytes("MORDATES.2K"), "06/2021,  640\r\n");
  e.Accepted(7, e.Column(), "640");
  // Cells outside the box are blanks in 10 on 0 here. They look the same as on the first menu, and
  // only the comparison of colours tells them apart.
  DatabaseMenuScreen(e);
  EXPECT_TRUE(e.Matches());
}

}  // namespace
