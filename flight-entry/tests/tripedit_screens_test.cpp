// Whole screens of the dialogue, cell by cell, against a picture drawn here
// on its own from the screens' wording: every character, the background of
// every cell, the foreground of every character that is not blank, and the
// cursor.
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>

#include "flight-entry/tests/tripedit-fixture.h"
#include "main-program/potentials.h"
#include "platform/console.h"

namespace {

using namespace tripeditfixture;
using testsupport::WriteFileBytes;

// Model of the 25 by 80 text screen, filled through chained calls and then compared with the
// console by Matches(). Each call returns the object itself, so a picture reads as one expression.
// Whatever is not put stays a blank on black, which means text left over from an earlier screen
// fails the comparison.
class ExpectedScreen {
 public:
  ExpectedScreen() {
    // Matches() reads all 2000 cells, so each needs a value before the first Put: a blank,
    // foreground 15 on background 0.
    for (auto& row : cells_) row.fill(platform::Cell{' ', 15, 0});
  }
  // `text` from (row, column), wrapping at column 80 as the console does.
  ExpectedScreen& Put(int row, int column, std::string_view text, int fg = 15, int bg = 0) {
    // Rows and columns count from 1, and the text has to end by row 25, because nothing here
    // checks the index. The hint at (24, 37) in the altitude test is 78 characters long: 44 fill
    // columns 37 to 80, and the other 34 go to row 25, columns 1 to 34.
    for (char c : text) {
      // The wrap waits for the next character, so text that ends exactly in column 80 does not
      // touch the following row.
      if (column > 80) {
        column = 1;
        ++row;
      }
      cells_[row - 1][column - 1] = {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(fg),
                                     static_cast<std::uint8_t>(bg)};
      ++column;
    }
    return *this;
  }
  // Screens that are expected without this call must have a black first row, since the background
  // of blanks is compared too.
  ExpectedScreen& Banner() { return Put(1, 1, kBanner, 15, 4); }
  // The position is compared even when the cursor is hidden. For a question that waits on its own
  // line, the column is the start plus the length of the wording, trailing blanks included: 28
  // characters from column 15 leave the cursor in column 43.
  ExpectedScreen& Cursor(int row, int column, bool visible) {
    cursorRow_ = row;
    cursorColumn_ = column;
    cursorVisible_ = visible;
    return *this;
  }

  ::testing::AssertionResult Matches() const {
    // Gathers the differences instead of stopping at the first, so that one failure shows the
    // pattern, such as a whole line shifted by a column.
    std::ostringstream out;
    int wrong = 0;
    for (int r = 1; r <= 25; ++r) {
      for (int c = 1; c <= 80; ++c) {
        const platform::Cell want = cells_[r - 1][c - 1];
        const platform::Cell got = platform::CellAt(r, c);
        // The foreground of a blank cannot be seen, so it is left out, but its background still
        // counts. That is how the coloured padding around a message gets checked.
        const bool same = want.ch == got.ch && want.bg == got.bg &&
                          (want.ch == ' ' || want.fg == got.fg);
        // The increment runs only for a differing cell, so `wrong` counts them all while no more
        // than the first 12 are written out.
        if (!same && wrong++ < 12) {
          // int() makes the colours print as numbers; a byte-sized value would go to the stream as
          // a character.
          out << "(" << r << "," << c << ") wants '" << want.ch << "' " << int(want.fg) << "/"
              << int(want.bg) << ", has '" << got.ch << "' " << int(got.fg) << "/" << int(got.bg)
              << "\n";
        }
      }
    }
    // Row 0 does not exist on the screen and stands for "Cursor() was not called", in which case
    // the cursor is not compared at all.
    if (cursorRow_ != 0 &&
        (platform::CursorRow() != cursorRow_ || platform::CursorColumn() != cursorColumn_ ||
         platform::CursorVisible() != cursorVisible_)) {
      // A wrong cursor adds one to the total, however many of its three properties differ.
      ++wrong;
      out << "cursor wants (" << cursorRow_ << "," << cursorColumn_ << ","
          << (cursorVisible_ ? "shown" : "hidden") << "), has (" << platform::CursorRow() << ","
          << platform::CursorColumn() << "," << (platform::CursorVisible() ? "shown" : "hidden")
          << ")\n";
    }
    if (wrong == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong << " cells differ:\n"
                                         << out.str() << testsupport::ScreenDump();
  }

 private:
  std::array<std::array<platform::Cell, 80>, 25> cells_;
  // Stays 0 until Cursor() is called, which switches the cursor check off.
  int cursorRow_ = 0;
  int cursorColumn_ = 0;
  bool cursorVisible_ = false;
};

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class Screens : public TripeditTest {};

// Items run left to right and then down, in columns 21 and 46. The create entry takes the number
// after the last file, here 4 for three files, and is the only item in colour 10.
TEST_F(Screens, TheBigFileMenuWithThreeFiles) {
  for (const char* name : {"A.BIG", "B.BIG", "C.BIG"}) WriteFileBytes(name, "");
  EXPECT_EQ(RunProgram(), "(waiting)");
  ExpectedScreen want;
  want.Banner()
      .Put(3, 15, "A BIG file contains multiple flight profiles.  To create")
      .Put(4, 15, "a new BIG file, type the item number next to the phrase")
      .Put(5, 15, "\"Create new BIG file\"", 10)
      .Put(7, 15, "To enter a new flight into an existing BIG file, type ")
      .Put(8, 15, "the item number of the BIG file and follow instructions.")
      .Put(9, 15, "Each flight in the same BIG file must have a unique")
      .Put(10, 15, "name.")
      .Put(12, 21, "<1> A.BIG")
      .Put(12, 46, "<2> B.BIG")
      .Put(13, 21, "<3> C.BIG")
      .Put(13, 46, "<4> Create new BIG file", 10)
      .Put(16, 20, " Type item number and press <ENTER> ")
      .Cursor(16, 56, true);
  EXPECT_TRUE(want.Matches());
}

TEST_F(Screens, TheMonthQuestionAndTheIdentificationAfterIt) {
  WriteFileBytes("A.BIG", "");
  TypeField(keys_, "1");
  EXPECT_EQ(RunProgram(), "(waiting)");
  ExpectedScreen month;
  month.Banner()
      .Put(4, 15, "Date of flight (MM/YYYY) ?  ")
      .Put(6, 1, "         Examples:")
      .Put(8, 1, "         If 03/1990 is entered, average radiation levels for the")
      .Put(9, 1, "         month March 1990 will be used.")
      .Put(11, 1, "         If 00/1990 is entered, average radiation levels for the")
      .Put(12, 1, "         year 1990 will be used.")
      .Cursor(4, 43, true);
  EXPECT_TRUE(month.Matches());

  // The second run starts the program from the beginning, so the script has to repeat the earlier
  // answers before it adds the new one.
  testsupport::ScriptedKeys keys;
  TypeField(keys, "1");
  TypeField(keys, "03/1990");
  EXPECT_EQ(RunProgram(), "(waiting)");
  // The examples under the month question are not put here, so the test also requires that they
  // are gone once the date is accepted.
  ExpectedScreen id;
  id.Banner()
      .Put(4, 15, "Date of flight (MM/YYYY) ?  03/1990")
      .Put(6, 15, "Flight identification ?  ")
      .Cursor(6, 40, true);
  EXPECT_TRUE(id.Matches());
}

// No BIG file is written first, so the first field typed is already the name of the new file and
// no item number comes before it. The identification is typed in lower case and must be shown in
// capitals.
TEST_F(Screens, TheConfirmationOfDateAndIdentification) {
  TypeField(keys_, "new.big");
  TypeField(keys_, "03/1990");
  TypeField(keys_, "ab 1");
  EXPECT_EQ(RunProgram(), "(waiting)");
  ExpectedScreen want;
  want.Banner()
      .Put(10, 35, "Date of flight:  03/1990")
      .Put(11, 35, "Flight identification:  AB 1")
      .Put(16, 35, "IS THIS INFORMATION CORRECT ?  <Y/N> ")
      .Cursor(17, 1, false);
  EXPECT_TRUE(want.Matches());
}

TEST_F(Screens, TheAirportCodeQuestionAndTheAirportShown) {
  TypeField(keys_, "new.big");
  TypeField(keys_, "03/1990");
  TypeField(keys_, "AB 1");
  keys_.Type("y");
  EXPECT_EQ(RunProgram(), "(waiting)");
  // The search hint stands below the question, yet the cursor has to be back on row 9, behind the
  // question: 15 + 21 = 36.
  ExpectedScreen code;
  code.Banner()
      .Put(7, 15, "ORIGIN AIRPORT")
      .Put(9, 15, "Airport ICAO code ?  ")
      .Put(12, 15, "To search for airport code, press <F5> ")
      .Cursor(9, 36, true);
  EXPECT_TRUE(code.Matches());

  testsupport::ScriptedKeys keys;
  TypeField(keys, "new.big");
  TypeField(keys, "03/1990");
  TypeField(keys, "AB 1");
  keys.Type("y");
  // The three-letter code in lower case must find the airport that is shown with both codes,
  // KJFK/JFK.
  TypeField(keys, "jfk");
  EXPECT_EQ(RunProgram(), "(waiting)");
  ExpectedScreen shown;
  shown.Put(11, 20, "ORIGIN AIRPORT:")
      .Put(13, 20, "JOHN F KENNEDY INTL (KJFK/JFK)")
      .Put(14, 20, "NEW YORK")
      .Put(16, 20, "Latitude 40  degrees 38.39 minutes North")
      .Put(17, 20, "Longitude 73  degrees 46.67 minutes West")
      .Put(18, 20, "Elevation  13 feet")
      .Put(21, 40, "Is this the correct airport ?  <Y/N> ")
      .Cursor(22, 1, false);
  EXPECT_TRUE(shown.Matches());
}

// This menu resembles the one in TheMenuAfterNo but starts lower and writes MAIN MENU in capitals;
// the two wordings must not be merged.
TEST_F(Screens, TheNotFoundMenu) {
  TypeField(keys_, "new.big");
  TypeField(keys_, "03/1990");
  TypeField(keys_, "AB 1");
  keys_.Type("y");
  TypeField(keys_, "zzzz");
  EXPECT_EQ(RunProgram(), "(waiting)");
  ExpectedScreen want;
  want.Put(6, 20, "ZZZZ is not in database")
      .Put(9, 20, "You may")
      .Put(11, 25, "<1> Enter another ICAO code")
      .Put(12, 25, "<2> Add or change airport data")
      .Put(13, 25, "<3> Return to MAIN MENU")
      .Put(15, 25, "Press 1, 2, or 3 and <ENTER> ")
      .Cursor(15, 54, true);
  EXPECT_TRUE(want.Matches());
}

// Three runs stop at successive points of the same dialogue. Each begins with new.big as a new
// name, which works only while no BIG file exists, so the run that enters the complete flight
// comes last.
TEST_F(Screens, TheAltitudeQuestionsAndTheReview) {
  FlightKeys f;
  TypeField(keys_, "new.big");
  TypeFlightStart(keys_, f);
  TypeField(keys_, "2");
  TypeField(keys_, "20");
  TypeField(keys_, "35000");
  TypeField(keys_, "300");
  TypeField(keys_, "37000");
  EXPECT_EQ(RunProgram(), "(waiting)");
  ExpectedScreen altitudes;
  altitudes.Banner()
      .Put(3, 15, "1st en route altitude ?  35000")
      .Put(4, 15, "Minutes at this altitude (1-2000) ?  300")
      .Put(6, 15, "2nd en route altitude ?  37000")
      .Put(7, 15, "Minutes climbing or descending from previous altitude")
      .Put(8, 15, "plus minutes at this altitude (1-2000) ?  ")
      .Put(24, 37, "PERMITTED RANGE OF EN ROUTE ALTITUDES:  1000 TO 60000 FEET (Use whole numbers)")
      .Cursor(8, 57, true);
  EXPECT_TRUE(altitudes.Matches());

  testsupport::ScriptedKeys keys;
  TypeField(keys, "new.big");
  TypeFlightStart(keys, f);
  TypeAltitudes(keys, f);
  EXPECT_EQ(RunProgram(), "(waiting)");
  // The total is the sum of all parts: 20 + 300 + 100 + 25 = 445 minutes, shown as 7 hours 25
  // minutes.
  ExpectedScreen review;
  review.Banner()
      .Put(3, 10, "Takeoff to first en route altitude:  20 minutes")
      .Put(5, 10, "1st en route altitude:  35000 feet  300 minutes")
      .Put(6, 10, "2nd en route altitude:  37000 feet  100 minutes")
      .Put(8, 10, "Descent to destination airport:  25 minutes")
      .Put(10, 10, "Total air time:  7 hours  25 minutes")
      .Put(12, 40, "IS THIS INFORMATION CORRECT ?  <Y/N>")
      .Cursor(12, 76, false);
  EXPECT_TRUE(review.Matches());

  testsupport::ScriptedKeys more;
  TypeField(more, "new.big");
  TypeFlight(more, f);
  EXPECT_EQ(RunProgram(), "(waiting)");
  ExpectedScreen question;
  question.Put(10, 16, "More flights to enter ?  <Y/N> ").Cursor(11, 1, false);
  EXPECT_TRUE(question.Matches());
}

// The number of altitudes is answered before either question. With a single altitude, the descent
// question follows directly after the minutes at that altitude.
TEST_F(Screens, TheClimbAndDescentQuestions) {
  FlightKeys f;
  TypeField(keys_, "new.big");
  TypeFlightStart(keys_, f);
  TypeField(keys_, "2");
  EXPECT_EQ(RunProgram(), "(waiting)");
  ExpectedScreen climb;
  climb.Banner()
      .Put(2, 29, "(Whole numbers only)")
      .Put(6, 11, "Minutes from takeoff to first en route altitude (1-99) ?  ")
      .Cursor(6, 69, true);
  EXPECT_TRUE(climb.Matches());

  testsupport::ScriptedKeys keys;
  TypeField(keys, "new.big");
  TypeFlightStart(keys, f);
  TypeField(keys, "1");
  TypeField(keys, "20");
  TypeField(keys, "35000");
  TypeField(keys, "300");
  EXPECT_EQ(RunProgram(), "(waiting)");
  ExpectedScreen descent;
  descent.Banner()
      .Put(5, 6, "Minutes descending from en route altitude to touchdown (1-99) ?  ")
      .Cursor(5, 71, true);
  EXPECT_TRUE(descent.Matches());
}

TEST_F(Screens, ADuplicateIdentification) {
  // The file needs a record with this identification for the clash. Typing "ab 1" shows that the
  // comparison is made after the change to capitals.
  WriteFileBytes("DEMO.BIG", BigRecord("AB 1"));
  TypeField(keys_, "1");
  TypeField(keys_, "03/1990");
  TypeField(keys_, "ab 1");
  EXPECT_EQ(RunProgram(), "(waiting)");
  ExpectedScreen want;
  want.Banner()
      .Put(4, 15, "Date of flight (MM/YYYY) ?  03/1990")
      .Put(6, 15, "Flight identification ?  AB 1")
      .Put(8, 15, "This flight identification is already used in database DEMO.BIG")
      .Put(9, 15, "To enter a different flight identification, press any key.")
      .Cursor(10, 1, false);
  EXPECT_TRUE(want.Matches());
}

TEST_F(Screens, TheNewNameRefusals) {
  WriteFileBytes("A.BIG", "");
  // With one file present the create entry is item 2.
  TypeField(keys_, "2");
  TypeField(keys_, "x.txt");
  EXPECT_EQ(RunProgram(), "(waiting)");
  // No Cursor() call, so this picture leaves the cursor unchecked. The menu must still stand above
  // the message.
  ExpectedScreen format;
  format.Banner()
      .Put(3, 15, "A BIG file contains multiple flight profiles.  To create")
      .Put(4, 15, "a new BIG file, type the item number next to the phrase")
      .Put(5, 15, "\"Create new BIG file\"", 10)
      .Put(7, 15, "To enter a new flight into an existing BIG file, type ")
      .Put(8, 15, "the item number of the BIG file and follow instructions.")
      .Put(9, 15, "Each flight in the same BIG file must have a unique")
      .Put(10, 15, "name.")
      .Put(12, 21, "<1> A.BIG")
      .Put(12, 46, "<2> Create new BIG file", 10)
      .Put(15, 20, "File name of 1 to 8 characters plus extension .BIG required ")
      .Put(17, 20, "To continue, press any key");
  EXPECT_TRUE(format.Matches());

  testsupport::ScriptedKeys keys;
  TypeField(keys, "2");
  // The lower-case name must be recognised as the existing A.BIG. The blanks at both ends of the
  // message carry background 1 and are compared with it.
  TypeField(keys, "a.big");
  EXPECT_EQ(RunProgram(), "(waiting)");
  ExpectedScreen exists;
  exists.Banner()
      .Put(3, 15, "A BIG file contains multiple flight profiles.  To create")
      .Put(4, 15, "a new BIG file, type the item number next to the phrase")
      .Put(5, 15, "\"Create new BIG file\"", 10)
      .Put(7, 15, "To enter a new flight into an existing BIG file, type ")
      .Put(8, 15, "the item number of the BIG file and follow instructions.")
      .Put(9, 15, "Each flight in the same BIG file must have a unique")
      .Put(10, 15, "name.")
      .Put(12, 21, "<1> A.BIG")
      .Put(12, 46, "<2> Create new BIG file", 10)
      .Put(15, 15, " A.BIG already exists ", 14, 1)
      .Put(16, 15, "To enter another name, press <ENTER> ")
      .Cursor(17, 1, false);
  EXPECT_TRUE(exists.Matches());
}

TEST_F(Screens, IdenticalAirports) {
  FlightKeys f;
  // Gives the destination the same airport as the origin. The refusal comes right after the
  // airports, before the number of altitudes is asked, so the script ends with TypeFlightStart.
  f.destination = "KJFK";
  TypeField(keys_, "new.big");
  TypeFlightStart(keys_, f);
  EXPECT_EQ(RunProgram(), "(waiting)");
  ExpectedScreen want;
  want.Put(10, 10, "Origin and destination airports are identical")
      .Put(11, 10, "or too close to calculate the radiation dose.")
      .Put(14, 30, "to enter new data, press <F1>", 15, 12)
      .Cursor(15, 1, false);
  EXPECT_TRUE(want.Matches());
}

TEST_F(Screens, AltitudesBelowAnAirport) {
  FlightKeys f;
  f.origin = "HIGH";
  TypeField(keys_, "new.big");
  TypeFlightStart(keys_, f);
  TypeField(keys_, "1");
  TypeField(keys_, "20");
  // 1000 feet is the lowest altitude in the permitted range, so the entry itself is accepted and
  // the refusal comes from the comparison with the airport heights. It appears before the descent
  // question.
  TypeField(keys_, "1000");
  TypeField(keys_, "30");
  EXPECT_EQ(RunProgram(), "(waiting)");
  ExpectedScreen want;
  want.Banner()
      .Put(5, 5, "Origin or destination airports are higher than first")
      .Put(6, 5, "or last enroute altitudes")
      .Put(9, 5, "TO CORRECT ALTITUDE DATA, PRESS <C>")
      .Cursor(9, 40, false);
  EXPECT_TRUE(want.Matches());
}

TEST_F(Screens, TheMenuAfterNo) {
  TypeField(keys_, "new.big");
  TypeField(keys_, "03/1990");
  TypeField(keys_, "AB 1");
  keys_.Type("y");
  TypeField(keys_, "KJFK");
  // Answering no to the airport shown leads to this menu, on a screen without the banner.
  keys_.Type("n");
  EXPECT_EQ(RunProgram(), "(waiting)");
  ExpectedScreen want;
  want.Put(3, 20, "You may")
      .Put(5, 25, "<1> Enter another ICAO code")
      .Put(6, 25, "<2> Add or change airport data")
      .Put(7, 25, "<3> Return to Main Menu")
      .Put(9, 25, "Press 1, 2, or 3 and <ENTER> ")
      .Cursor(9, 54, true);
  EXPECT_TRUE(want.Matches());
}

TEST_F(Screens, TheReviewPausesBeforeTheTenthAltitude) {
  FlightKeys f;
  f.n = "10";
  // The default legs must go first, and `n` has to agree with the number of legs pushed. The
  // altitudes run from 30000 to 30900 in steps of 100, so a swapped or repeated line shows up.
  f.legs.clear();
  for (int i = 0; i < 10; ++i) f.legs.push_back({std::to_string(30000 + 100 * i), "10"});
  TypeField(keys_, "new.big");
  TypeFlightStart(keys_, f);
  TypeAltitudes(keys_, f);
  EXPECT_EQ(RunProgram(), "(waiting)");
  ExpectedScreen pause;
  pause.Banner().Put(3, 10, "Takeoff to first en route altitude:  20 minutes");
  const char* words[] = {"1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th", "9th"};
  // Nine altitudes fill rows 5 to 13; the tenth must not be on the screen yet.
  for (int i = 0; i < 9; ++i) {
    pause.Put(5 + i, 10,
              std::string(words[i]) + " en route altitude:  " + std::to_string(30000 + 100 * i) +
                  " feet  10 minutes");
  }
  pause.Put(15, 10, "EXAMINE THE DATA FOR ERRORS:  TO CONTINUE, PRESS <C>").Cursor(16, 1, false);
  EXPECT_TRUE(pause.Matches());

  testsupport::ScriptedKeys keys;
  TypeField(keys, "new.big");
  TypeFlightStart(keys, f);
  TypeAltitudes(keys, f);
  keys.Type("c");
  EXPECT_EQ(RunProgram(), "(waiting)");
  // After <C> the list goes on at row 1 of a cleared screen without the banner. The total covers
  // all ten legs, not just the one shown: 20 + 10 * 10 + 25 = 145 minutes, or 2 hours 25 minutes.
  ExpectedScreen after;
  after.Put(1, 10, "10th en route altitude:  30900 feet  10 minutes")
      .Put(3, 10, "Descent to destination airport:  25 minutes")
      .Put(5, 10, "Total air time:  2 hours  25 minutes")
      .Put(7, 40, "IS THIS INFORMATION CORRECT ?  <Y/N>")
      .Cursor(7, 76, false);
  EXPECT_TRUE(after.Matches());
}

// The date is refused at once, before any identification is asked. The two address lines come from
// the main program's constants, so a change there needs no change here, while the other wording is
// spelled out.
TEST_F(Screens, AMonthWithoutPotential) {
  TypeField(keys_, "new.big");
  TypeField(keys_, "05/2030");
  EXPECT_EQ(RunProgram(), "(waiting)");
  ExpectedScreen want;
  want.Banner()
      .Put(8, 10, "A heliocentric potential for 05/2030 is not in the database.")
      .Put(10, 20, " To choose another date press any key ", 15, 1)
      .Put(12, 10, "To enter a heliocentric potential into the database, go to the ")
      .Put(13, 10, "MAIN MENU and select item <5>, then select item <1> on the ")
      .Put(14, 10, "DATABASE MENU.")
      .Put(16, 10, "For heliocentric potentials of recent dates, see our Web site.")
      .Put(17, 10, mainprog::kPotentialWebAddress[0])
      .Put(18, 10, mainprog::kPotentialWebAddress[1])
      .Cursor(20, 1, false);
  EXPECT_TRUE(want.Matches());
}

}  // namespace
