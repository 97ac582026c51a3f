// The lines of a flight's result and report on the three outputs: the
// picture tables of the dose line, and the report lines where the forms
// differ.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main-program/flight-blocks.h"

namespace {

using mainprog::DoseLine;
using mainprog::OutputForm;

// Checks, character by character, the result and error texts that a flight gives on the report
// file, the screen and the printer. The first test sends doses in microrem to DoseLine. The two
// others take the fixed flight from Flight() and compare whole blocks or lists of lines with
// literals, so a changed blank or line end fails just as a changed number does. The tests share no
// state, because Flight() returns a new value on each call.
TEST(DoseLine, EachOutputHasItsOwnPictureTable) {
  // One dose with its line on each output. The dose is a float because the rounding cases depend
  // on single-precision values.
  struct Case {
    float microrem;
    std::string report, screen, printer;
  };
  // The dose is divided by 100 for microsieverts and by 1000 more for millisievert: 12800 gives
  // 128.0 and 0.1280. Neighbours such as 9995 and 9994 stand on the two sides of a step: inside
  // the bracket the screen goes from two blanks to one, the printer from one to none. A moved
  // limit therefore fails on one side.
  const std::vector<Case> cases = {
      // Too wide for ###.#: "%" and the number in full.
      {123456, " Effective dose %1234.6 microsieverts (1.2346 millisievert)",
       " Effective dose %1234.6 microsieverts (  1.2346 millisievert)",
       " Effective dose %1234.6 microsieverts ( 1.235 millisievert)"},
      {12800, " Effective dose 128.0 microsieverts (0.1280 millisievert)",
       " Effective dose 128.0 microsieverts (  0.1280 millisievert)",
       " Effective dose 128.0 microsieverts ( 0.128 millisievert)"},
      // 99.95, the screen's and the printer's first step, compared as singles.
      // E / 1000 is stored as a single before its picture: 0.0999500006.
      {9995, " Effective dose  99.9 microsieverts (0.1000 millisievert)",
       " Effective dose  99.9 microsieverts (  0.1000 millisievert)",
       " Effective dose  99.9 microsieverts ( 0.100 millisievert)"},
      {9994, " Effective dose  99.9 microsieverts (0.0999 millisievert)",
       " Effective dose 99.9 microsieverts ( 0.0999 millisievert)",
       " Effective dose 99.9 microsieverts (0.0999 millisievert)"},
      {1600, " Effective dose  16.0 microsieverts (0.0160 millisievert)",
       " Effective dose 16.0 microsieverts ( 0.0160 millisievert)",
       " Effective dose 16.0 microsieverts (0.0160 millisievert)"},
      {995, " Effective dose   9.9 microsieverts (0.0099 millisievert)",
       " Effective dose  9.9 microsieverts ( 0.0099 millisievert)",
       " Effective dose  9.9 microsieverts (0.0099 millisievert)"},
      {150, " Effective dose 1.50 microsieverts (0.0015 millisievert)",
       " Effective dose 1.5 microsieverts (0.0015 millisievert)",
       " Effective dose 1.50 microsieverts (0.0015 millisievert)"},
      // Just above 1, then exactly 1 (singular).
      {101, " Effective dose 1.01 microsieverts (0.0010 millisievert)",
       " Effective dose 1.0 microsieverts (0.0010 millisievert)",
       " Effective dose 1.01 microsieverts (0.0010 millisievert)"},
      {100, " Effective dose 1.00 microsievert (0.0010 millisievert)",
       " Effective dose 1.0 microsievert (0.0010 millisievert)",
       " Effective dose 1.00 microsievert (0.0010 millisievert)"},
      {50, " Effective dose 0.50 microsievert (0.00050 millisievert)",
       " Effective dose 0.50 microsievert (0.00050 millisievert)",
       " Effective dose 0.50 microsievert (0.00050 millisievert)"},
      {3, " Effective dose 0.030 microsievert (0.000030 millisievert)",
       " Effective dose 0.03000 microsievert (0.00003 millisievert)",
       " Effective dose 0.030 microsievert (0.00003 millisievert)"},
      {0.3f, " Effective dose 0.0030 microsievert (0.0000030 millisievert)",
       " Effective dose 0.003000 microsievert (0.0000030 millisievert)",
       " Effective dose 0.0030 microsievert (0.0000030 millisievert)"},
      // Halves of the last digit shown go to the even digit (E = 12.25, 1.125
      // and 0.125 are exact singles; E / 1000 is not: 0.01224999968).
      {1225, " Effective dose  12.2 microsieverts (0.0122 millisievert)",
       " Effective dose 12.2 microsieverts ( 0.0122 millisievert)",
       " Effective dose 12.2 microsieverts (0.0122 millisievert)"},
      {112.5f, " Effective dose 1.12 microsieverts (0.0011 millisievert)",
       " Effective dose 1.1 microsieverts (0.0011 millisievert)",
       " Effective dose 1.12 microsieverts (0.0011 millisievert)"},
      {12.5f, " Effective dose 0.12 microsievert (0.00013 millisievert)",
       " Effective dose 0.12 microsievert (0.00013 millisievert)",
       " Effective dose 0.12 microsievert (0.00013 millisievert)"},
      // Below 0.001 microsievert: the last row of each table.
      {0.05f, " Effective dose 0.0005 microsievert (0.0000005 millisievert)",
       " Effective dose 0.000500 microsievert (0.0000005 millisievert)",
       " Effective dose 0.0005 microsievert (0.0000005 millisievert)"},
      {0, " Effective dose 0.0000 microsievert (0.0000000 millisievert)",
       " Effective dose 0.000000 microsievert (0.0000000 millisievert)",
       " Effective dose 0.0000 microsievert (0.0000000 millisievert)"},
  };
  for (const Case& c : cases) {
    // Four comparisons share these lines, so the trace tells which dose a failure belongs to.
    SCOPED_TRACE(c.microrem);
    // The form is left out here; together with the next line this holds the default to the report
    // file's text.
    EXPECT_EQ(DoseLine(c.microrem), c.report);
    EXPECT_EQ(DoseLine(c.microrem, OutputForm::kReportFile), c.report);
    EXPECT_EQ(DoseLine(c.microrem, OutputForm::kScreen), c.screen);
    EXPECT_EQ(DoseLine(c.microrem, OutputForm::kPrinter), c.printer);
  }
}

// The flight that the block tests print. The total is in microrem, as DoseLine takes it: 4180
// shows as 41.8 microsieverts and 0.0418 millisievert.
mainprog::FlightRunState Flight() {
  mainprog::FlightRunState flight;
  flight.title = "NEW YORK-LONDON";
  flight.date = "01/2009";
  flight.originText = "New York (KJFK)";
  flight.destinationText = "London (EGLL)";
  flight.potential = 764;
  flight.total = 4180;
  return flight;
}

TEST(ResultBlock, EachOutputEndsItsBlockWithItsOwnRule) {
  // The lines above the dose, which the report file and the printer have in common.
  const std::string lines =
      " NEW YORK-LONDON\r\n"
      " Origin  New York (KJFK)\r\n"
      " Destination  London (EGLL)\r\n"
      " Date 01/2009\r\n"
      " Heliocentric potential 764 MV\r\n";
  // The report file closes with 50 hyphens starting in the first column, and its dose keeps two
  // blanks before 41.8.
  EXPECT_EQ(mainprog::ResultBlock(Flight(), OutputForm::kReportFile),
            lines + " Effective dose  41.8 microsieverts (0.0418 millisievert)\r\n" +
                std::string(50, '-') + "\r\n");
  // The printer's rule is 30 hyphens after one blank. That blank follows the CR LF in the literal,
  // so it belongs to the rule and not to the dose line.
  EXPECT_EQ(mainprog::ResultBlock(Flight(), OutputForm::kPrinter),
            lines + " Effective dose 41.8 microsieverts (0.0418 millisievert)\r\n " +
                std::string(30, '-') + "\r\n");
  const std::vector<std::string> screen = mainprog::ResultLines(Flight(), OutputForm::kScreen);
  // An ASSERT, because screen[5] would lie outside a shorter vector. Five head lines and the dose
  // make six: the screen's list has no rule.
  ASSERT_EQ(screen.size(), 6u);
  EXPECT_EQ(screen[5], " Effective dose 41.8 microsieverts ( 0.0418 millisievert)");
}

TEST(ErrorLines, TheScreenAndThePrinterDifferWhereTheirFormsDo) {
  mainprog::FlightRunState flight = Flight();
  // Code 8 gets an empty item and prints the flight's own date, so a date without its leading zero
  // is put here.
  flight.date = "7/2009";
  // The item appears in the lines of codes 1 and 2; for code 3 it is passed but is not part of the
  // expected text.
  struct Case {
    std::int16_t code;
    std::string item;
    std::vector<std::string> file, screen, printer;
  };
  // The text of code 3, the same on the three outputs. Code 6 borrows its last two lines through
  // three[3] and three[4], so a change of order here also changes code 6.
  const std::vector<std::string> three = {
      "Cannot calculate flight dose:", "Origin and destination airports are identical",
      "or less then 10 nautical miles apart.", "(Make corrections in appropriate .BIG file",
      "with text editor)"};
  // The differences are small: codes 1 and 2 add an empty line on the screen, code 6 drops its
  // leading blank there, and code 7 has two blanks before "high" on the printer.
  const std::vector<Case> cases = {
      {1, "05/1980", {"05/1980 - No heliocentric potential in database for this date"},
       {"05/1980 - No heliocentric potential in database for this date", ""},
       {"05/1980 - No heliocentric potential in database for this date"}},
      {2, "ZZZZ", {"ZZZZ - ICAO code not in database"}, {"ZZZZ - ICAO code not in database", ""},
       {"ZZZZ - ICAO code not in database"}},
      {3, "NEW YORK-LONDON", three, three, three},
      {6, "",
       {" Data or formatting errors in file ", three[3], three[4]},
       {"Data or formatting errors in file ", three[3], three[4]},
       {" Data or formatting errors in file ", three[3], three[4]}},
      {7, "", {" Altitude too high for program "}, {" Altitude too high for program "},
       {" Altitude too  high for program "}},
      {8, "", {"7/2009", "Wrong date format.  Correct format is MM/YYYY"},
       {"7/2009", "Wrong date format.  Correct format is MM/YYYY"},
       {"7/2009", "Wrong date format.  Correct format is MM/YYYY"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // Whole vectors are compared, so an extra empty line fails too.
    EXPECT_EQ(mainprog::ErrorLines(flight, c.item, c.code, OutputForm::kReportFile), c.file);
    EXPECT_EQ(mainprog::ErrorLines(flight, c.item, c.code, OutputForm::kScreen), c.screen);
    EXPECT_EQ(mainprog::ErrorLines(flight, c.item, c.code, OutputForm::kPrinter), c.printer);
  }
  // ErrorBlock adds an empty line and the title in front and closes with 50 hyphens, on the
  // printer too, where ResultBlock's rule has 30.
  EXPECT_EQ(mainprog::ErrorBlock(flight, "", 7, OutputForm::kPrinter),
            "\r\nNEW YORK-LONDON\r\n Altitude too  high for program \r\n" + std::string(50, '-') +
                "\r\n");
}

}  // namespace
