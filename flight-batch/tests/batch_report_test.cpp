// The pieces of TRIPDOSE that are plain functions: the command words, the
// report name, the dose line pictures and the blocks of the report file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flight-batch/batch-report.h"
#include "flight-batch/batch-run.h"
#include "platform/files.h"
#include "testsupport/temp-work-dir.h"

namespace {

using flightbatch::DoseLine;
using flightbatch::ErrorBlock;
using flightbatch::FormReportName;
using flightbatch::SplitCommandLine;

// The vector comes back with exactly maxWords entries, padded with empty strings, while count
// tells how many words were found. With a limit of 2, one word gives count 1 and an empty second
// entry. Words beyond the limit are dropped and not counted.
TEST(SplitCommandLine, TakesUpToMaxWordsInUpperCase) {
  struct Case {
    std::string tail;
    float maxWords;
    float count;
    std::vector<std::string> words;
  };
  const std::vector<Case> cases = {
      {"", 2, 0, {"", ""}},
      {"   ", 2, 0, {"", ""}},
      {"flights.big", 2, 1, {"FLIGHTS.BIG", ""}},
      {"FLIGHTS.BIG 07/1999", 2, 2, {"FLIGHTS.BIG", "07/1999"}},
      {"  a.big \t\t 07/1999  extra words", 2, 2, {"A.BIG", "07/1999"}},
      {"a.big\t07/1999", 2, 2, {"A.BIG", "07/1999"}},
      {"one two three", 3, 3, {"ONE", "TWO", "THREE"}},
      {"one two", 1, 1, {"ONE"}},
      // The tail ends at a carriage return; only a to z change case.
      {"dir/x.big 00/2021\rignored", 2, 2, {"DIR/X.BIG", "00/2021"}},
      {"\xe9t\xe9.big", 2, 1, {"\xe9T\xe9.BIG", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    // Both results start with leftovers, so a count that is not set, or a vector that is not
    // cleared and resized, fails the case. The vector starts with two entries, while the cases ask
    // for one, two or three.
    float count = -5;
    std::vector<std::string> words = {"left", "over"};
    SplitCommandLine(c.tail, count, words, c.maxWords);
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(words, c.words);
  }
}

// An empty argument list gives an empty tail, which SplitCommandLine takes as no words at all.
TEST(CommandTail, JoinsTheArgumentsWithBlanks) {
  EXPECT_EQ(flightbatch::CommandTail({}), "");
  EXPECT_EQ(flightbatch::CommandTail({"A.BIG"}), "A.BIG");
  EXPECT_EQ(flightbatch::CommandTail({"A.BIG", "07/1999"}), "A.BIG 07/1999");
}

// Only a dot inside the last part of the path starts an extension: DIR.X/FLIGHTS keeps its
// directory and gains .ANS, and .BIG, whose dot comes first, is kept whole. The own name needs
// three characters, extension included, so A.B passes while AB and DIR/AB are refused. A name
// already ending in .ANS, in any case of letters, is refused because report and flights would be
// one file.
TEST(FormReportName, ReplacesTheExtensionOfTheOwnName) {
  testsupport::TempWorkDir dir;
  struct Case {
    std::string flight;
    std::string report;  // empty: refused
  };
  const std::vector<Case> cases = {
      {"FLIGHTS.BIG", "FLIGHTS.ANS"},
      {"FLIGHTS", "FLIGHTS.ANS"},
      {"FLIGHTS.B", "FLIGHTS.ANS"},
      {"FLIGHTS.", "FLIGHTS.ANS"},
      {"ABC", "ABC.ANS"},
      {"A.B", "A.ANS"},
      {"DIR.X/FLIGHTS", "DIR.X/FLIGHTS.ANS"},
      {"../TRIPS/F.BIG", "../TRIPS/F.ANS"},
      {"/DATA/2021.BIG", "/DATA/2021.ANS"},
      {".BIG", ".BIG.ANS"},
      {"X.ANS", ""},
      {"x.Ans", ""},
      {"DIR/Y.ANS", ""},
      {"AB", ""},
      {"A", ""},
      {"", ""},
      {"DIR/AB", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flight);
    // Declared anew for each case, so the message of an earlier refusal cannot pass for this one.
    std::string refusal;
    const auto report = FormReportName(c.flight, refusal);
    if (c.report.empty()) {
      EXPECT_FALSE(report.has_value());
      EXPECT_NE(refusal, "");
    } else {
      ASSERT_TRUE(report.has_value()) << refusal;
      EXPECT_EQ(*report, c.report);
    }
  }
}

// The stored name is in lower case and the typed one in upper case, yet they count as the same
// file. The report name for TRIPS.BIG comes back in upper case although trips.ans is on the disk.
TEST(FormReportName, ComparesWithTheFileAsItIsStored) {
  testsupport::TempWorkDir dir;
  testsupport::WriteFileBytes("trips.ans", "flights");
  std::string refusal;
  EXPECT_FALSE(FormReportName("TRIPS.ANS", refusal).has_value());
  EXPECT_EQ(refusal, "TRIPS.ANS would be its own report file; rename it to another extension");
  EXPECT_EQ(FormReportName("TRIPS.BIG", refusal), "TRIPS.ANS");
}

// The dose in microrem is divided by 100 for microsieverts and by 100000 for millisieverts. The
// cases sit close to the changes of picture: 995 is 9.95 microsieverts and already gets one
// decimal, while 994 gets two; 101 takes the plural and 100 the singular.
TEST(DoseLine, ThePictureFollowsTheSizeOfTheDose) {
  struct Case {
    float microrem;
    std::string line;
  };
  const std::vector<Case> cases = {
      {4000, " Effective dose  40.0 microsieverts (0.0400 millisievert)"},
      {1234, " Effective dose  12.3 microsieverts (0.0123 millisievert)"},
      {995, " Effective dose   9.9 microsieverts (0.0099 millisievert)"},
      {994, " Effective dose 9.94 microsieverts (0.0099 millisievert)"},
      {101, " Effective dose 1.01 microsieverts (0.0010 millisievert)"},
      {100, " Effective dose 1.00 microsievert (0.0010 millisievert)"},
      {99, " Effective dose 0.99 microsievert (0.00099 millisievert)"},
      {10, " Effective dose 0.10 microsievert (0.00010 millisievert)"},
      {9, " Effective dose 0.090 microsievert (0.000090 millisievert)"},
      {1, " Effective dose 0.010 microsievert (0.000010 millisievert)"},
      {0.5f, " Effective dose 0.0050 microsievert (0.0000050 millisievert)"},
      {0.1f, " Effective dose 0.0010 microsievert (0.0000010 millisievert)"},
      // Below the smallest step: its pictures still serve.
      {0.05f, " Effective dose 0.0005 microsievert (0.0000005 millisievert)"},
      {0, " Effective dose 0.0000 microsievert (0.0000000 millisievert)"},
      // Too wide for ###.#: written in full behind "%".
      {123456, " Effective dose %1234.6 microsieverts (1.2346 millisievert)"},
      {1234567, " Effective dose %12345.7 microsieverts (%12.3457 millisievert)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.microrem);
    EXPECT_EQ(DoseLine(c.microrem), c.line);
  }
}

mainprog::FlightRunState FlightNamed(const std::string& title, const std::string& date) {
  mainprog::FlightRunState flight;
  flight.title = title;
  flight.date = date;
  return flight;
}

// Codes 1 and 2 print the item they are given, here a date or an airport code, while code 8 prints
// the flight's own date. The other codes have fixed texts, so their item is empty.
TEST(BatchReport, ErrorBlocksOfEveryCode) {
  const std::string rule(50, '-');
  const std::string corrections =
      "(Make corrections in appropriate .BIG file\r\nwith text editor)\r\n";
  const mainprog::FlightRunState flight = FlightNamed("Trip one", "7/1999");
  struct Case {
    std::int16_t code;
    std::string item;
    std::string lines;
  };
  const std::vector<Case> cases = {
      {1, "05/1980", "05/1980 - No heliocentric potential in database for this date\r\n"},
      {2, "ZZZZ", "ZZZZ - ICAO code not in database\r\n"},
      {3, "",
       "Cannot calculate flight dose:\r\nOrigin and destination airports are identical\r\n"
       "or less then 10 nautical miles apart.\r\n" +
           corrections},
      {6, "", " Data or formatting errors in file \r\n" + corrections},
      {7, "", " Altitude too high for program \r\n"},
      {8, "", "7/1999\r\nWrong date format.  Correct format is MM/YYYY\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // The frame is the same for each code: an empty line, the title without a leading blank, and
    // the rule of 50 hyphens at the end.
    EXPECT_EQ(ErrorBlock(flight, c.item, c.code), "\r\nTrip one\r\n" + c.lines + rule + "\r\n");
  }
}

// The total is in microrem, so 4180 / 100 gives 41.8 microsieverts. Unlike an error block, this
// one has no empty line in front and sets a blank before the title. TripLine returns no line end,
// so its caller has to add one.
TEST(BatchReport, ResultBlockAndTripLine) {
  mainprog::FlightRunState flight = FlightNamed("NEW YORK-LONDON", "01/2009");
  flight.originText = "New York (KJFK)";
  flight.destinationText = "London (EGLL)";
  flight.potential = 764;
  flight.total = 4180;
  EXPECT_EQ(flightbatch::ResultBlock(flight),
            " NEW YORK-LONDON\r\n"
            " Origin  New York (KJFK)\r\n"
            " Destination  London (EGLL)\r\n"
            " Date 01/2009\r\n"
            " Heliocentric potential 764 MV\r\n"
            " Effective dose  41.8 microsieverts (0.0418 millisievert)\r\n" +
                std::string(50, '-') + "\r\n");
  EXPECT_EQ(flightbatch::TripLine(1), "Trip # 1 ");
  EXPECT_EQ(flightbatch::TripLine(1234), "Trip # 1234 ");
}

}  // namespace
