// KOVAMAIN's flight-dose run with scripted children: the report file, the
// port and the print file byte for byte, the screens of the reports and
// results, and the end of the run.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "flight-batch/tests/batch-fixture.h"
#include "main-program/altitude-depth.h"
#include "main-program/kovamain/dose-run.h"
#include "main-program/util-k.h"
#include "platform/console.h"
#include "platform/errors.h"
#include "platform/keyevents.h"
#include "testsupport/fake-process-runner.h"
#include "testsupport/scoped-env.h"
#include "testsupport/screen-script.h"
#include "testsupport/temp-work-dir.h"

namespace {

using batchfixture::Flight;
using kovamain::DoseRunChoices;
using mainprog::FlightProfile;
using testsupport::ColoursAre;
using testsupport::CursorIs;
using testsupport::ReadFileBytes;
using testsupport::TextIs;
using testsupport::WriteFileBytes;

// Closes an entry in the report file, and an error report sent to the printer. A printed result
// ends in a shorter rule of 30 dashes.
const std::string kRule = std::string(50, '-') + "\r\n";

// The defaults describe a flight that the run can compute, so a test changes just the argument
// that should provoke a report, for example 61000 feet for an altitude that is too high.
FlightProfile Trip(std::string title, std::string origin = "KAAA", std::string destination = "EBBB",
                   std::string date = "01/1999", float feet = 35000) {
  return Flight(title, date, origin, destination, 20, {{feet, 300}}, 25);
}

// Runs FlightDoseRun on a small F.BIG in a temporary directory, with the calculating programs
// replaced by scripted children. These answer as the run expects it, through files: arclen leaves
// INVERSE.SAV and sumdose leaves SUMDOSE.ANS. The tests then compare the report file, port, print
// file and screen with the expected text.
class DoseRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    batchfixture::WriteDataDirectory(false);
    mainprog::LoadTables();
    WriteFileBytes("PRINTER", "LPT1:\r\n");
    for (int k = 1; k <= 3; ++k) {
      WriteFileBytes("PRINT" + std::to_string(k) + ".BAT",
                     "TYPE KOVA-OUT.TXT > LPT" + std::to_string(k) + ":\r\n");
    }
    // The distance stands on the fifth line, after four empty ones. It is the same for every pair
    // of airports, so the tests do not depend on real distances.
    children_.Script("arclen", [](const std::vector<std::string>&, std::string&) {
      WriteFileBytes("INVERSE.SAV", "\r\n\r\n\r\n\r\n 5000000 \r\n");
      return 0;
    });
    // Hands out one total per call, in the order of the computed flights. With no total left it
    // still reports success but writes no answer, which is how a test gets a child that gives no
    // dose.
    children_.Script("sumdose", [this](const std::vector<std::string>&, std::string&) {
      if (totals.empty()) return 0;
      // Totals are in microrem, of which 100 make one microsievert: 4180 stands for 41.8
      // microsieverts.
      WriteFileBytes("SUMDOSE.ANS", " " + totals.front() + " total microrem\r\n");
      totals.pop_front();
      return 0;
    });
    choices.flightFileName = "F.BIG";
    choices.useProfileDates = mainprog::kTrue;
    choices.dateMode = "1";
  }

  // The run to its end: the hand-over to kovamain.
  void Run(const std::string& big) {
    // The end of a run starts kovamain again, which arrives here as an exception. Only that one is
    // caught; the ProgramEnd of an abort passes through to the test.
    WriteFileBytes("F.BIG", big);
    try {
      kovamain::FlightDoseRun(choices);
    } catch (const testsupport::HandedOver& h) {
      EXPECT_EQ(h.program, "kovamain");
      return;
    }
  }

  // Members are built in this order and destroyed in reverse, so the working directory is there
  // before the fakes and outlives them.
  testsupport::TempWorkDir dir_;
  testsupport::ScriptedKeys keys_;
  testsupport::FakeClock clock_;
  testsupport::FakeProcessRunner children_;
  std::deque<std::string> totals;
  DoseRunChoices choices;
};

// Every report between computed flights, in a report file that ended in a
// Ctrl-Z without a last CR LF.
std::string MixedFlights() {
  // The flight is written with one altitude line, and two more are slipped in before its closing
  // 25. The count N then disagrees with the lines that follow, which must be reported as a
  // formatting error without upsetting the flights behind it.
  std::string lines = batchfixture::BigText({Trip("six", "KAAA", "EBBB")});
  // Three altitude lines where N says 1.
  lines.insert(lines.find("25\r\n___"), "36000,  10\r\n37000,  10\r\n");
  // Ten flights in all, of which "one", "two" and "three" can be computed. They stand first, in
  // the middle and last, so the run must recover after each group of reports.
  return batchfixture::BigText({Trip("one"), Trip("Short", "KAAA", "EBBB", "1/1999"),
                                Trip("NoPot", "KAAA", "EBBB", "05/1980"), Trip("two", "AAA"),
                                Trip("lost", "ZZZZ"), Trip("gone", "KAAA", "YYYY"),
                                Trip("same", "KAAA", "KEEE")}) +
         lines +
         batchfixture::BigText({Trip("high", "KAAA", "EBBB", "01/1999", 61000), Trip("three")});
}

std::string ExpectedReportOfMixedFlights() {
  const std::string corrections =
      "(Make corrections in appropriate .BIG file\r\nwith text editor)\r\n";
  // The dose line is passed in whole because its form depends on the size of the value.
  auto result = [](std::string title, std::string origin, std::string dose) {
    return " " + title + "\r\n Origin  " + origin + "\r\n Destination  BRAVO CITY (EBBB)\r\n" +
           " Date 01/1999\r\n Heliocentric potential 764 MV\r\n" + dose + "\r\n" + kRule;
  };
  // The totals 4180, 100 and 12345 give 41.8, 1.00 and 123.4: one decimal, except for the small
  // value, which has two and the singular "microsievert". Titles appear in capitals except in the
  // two date reports, which show "Short" and "NoPot" as typed. A three-letter code is printed with
  // the four-letter one it was matched to, AAA/KAAA.
  return result("ONE", "ALPHA CITY (KAAA)",
                " Effective dose  41.8 microsieverts (0.0418 millisievert)") +
         "\r\nShort\r\n1/1999\r\nWrong date format.  Correct format is MM/YYYY\r\n" + kRule +
         "\r\nNoPot\r\n05/1980 - No heliocentric potential in database for this date\r\n" + kRule +
         result("TWO", "ALPHA CITY (AAA/KAAA)",
                " Effective dose 1.00 microsievert (0.0010 millisievert)") +
         "\r\nLOST\r\nZZZZ - ICAO code not in database\r\n" + kRule +
         "\r\nGONE\r\nYYYY - ICAO code not in database\r\n" + kRule +
         "\r\nSAME\r\nCannot calculate flight dose:\r\nOrigin and destination airports are "
         "identical\r\nor less then 10 nautical miles apart.\r\n" +
         corrections + kRule + "\r\nSIX\r\n Data or formatting errors in file \r\n" + corrections +
         kRule + "\r\nHIGH\r\n Altitude too high for program \r\n" + kRule +
         result("THREE", "ALPHA CITY (KAAA)",
                " Effective dose 123.4 microsieverts (0.1234 millisievert)");
}

TEST_F(DoseRunTest, TheReportFileGetsTheHeaderResultsAndReportsAppended) {
  WriteFileBytes("KOVAMAIN.RPT", "======>  OLD.BIG\r\n older lines\x1A");
  totals = {"4180", "100", "12345"};
  choices.outputChoice = 3;
  // The header is written by a separate call before the run; FlightDoseRun adds only results and
  // reports below it.
  kovamain::WriteRunHeader(3, "F.BIG", choices.printerPort);
  Run(MixedFlights());
  EXPECT_EQ(ReadFileBytes("KOVAMAIN.RPT"),
            "======>  OLD.BIG\r\n older lines\r\n======>  F.BIG\r\n" + ExpectedReportOfMixedFlights());
  // The seven reported flights must be turned down before the dose program is started.
  EXPECT_EQ(children_.CountOf("sumdose"), 3);
  // Output 3 goes to the report file alone, so no print file may appear.
  EXPECT_FALSE(testsupport::FileIsThere("KOVA-OUT.TXT"));
}

TEST_F(DoseRunTest, ThePrinterGetsTheHeaderReportsAndEachPrintFile) {
  // The variable named after the port redirects it to an ordinary file, which can then be read
  // back.
  testsupport::ScopedEnv port("LPT2", (dir_.path() / "port2").string());
  WriteFileBytes("PRINTER", "lpt2:\r\n");
  totals = {"4180", "100", "12345"};
  for (std::int16_t choice : {2, 4}) {
    SCOPED_TRACE(choice);
    // Both files are appended to, so what the pass before left would spoil the comparison.
    std::filesystem::remove(dir_.path() / "port2");
    std::filesystem::remove(dir_.path() / "KOVAMAIN.RPT");
    totals = {"4180"};
    choices.outputChoice = choice;
    EXPECT_FALSE(kovamain::PrinterRefusal(choice));
    kovamain::WriteRunHeader(choice, "F.BIG", choices.printerPort);
    Run(batchfixture::BigText({Trip("one"), Trip("high", "KAAA", "EBBB", "01/1999", 61000)}));
    // The printed form differs from the report file: one blank before 41.8 instead of two, and a
    // rule of 30 dashes with a blank in front.
    const std::string printed =
        " ONE\r\n Origin  ALPHA CITY (KAAA)\r\n Destination  BRAVO CITY (EBBB)\r\n"
        " Date 01/1999\r\n Heliocentric potential 764 MV\r\n"
        " Effective dose 41.8 microsieverts (0.0418 millisievert)\r\n " +
        std::string(30, '-') + "\r\n";
    // KOVA-OUT.TXT holds the last printed flight only.
    EXPECT_EQ(ReadFileBytes("KOVA-OUT.TXT"), printed);
    // The altitude report goes straight to the port and not through KOVA-OUT.TXT. It has two
    // blanks in "too  high", where the report file has one.
    EXPECT_EQ(ReadFileBytes("port2"), "======>  F.BIG\r\n" + printed +
                                          "\r\nHIGH\r\n Altitude too  high for program \r\n" +
                                          kRule);
    // Choice 2 prints only, while choice 4 prints and also writes the report file.
    EXPECT_EQ(testsupport::FileIsThere("KOVAMAIN.RPT"), choice == 4);
    // The port name is kept as PRINTER spells it, in lower case.
    EXPECT_EQ(choices.printerPort, "lpt2:");
  }
}

TEST_F(DoseRunTest, APrinterSetUpTheRunCannotUseIsRefusedBeforeTheRun) {
  struct Case {
    std::string printer, printFile;
    bool refused;
  };
  // PRINTER has to name an LPT port; PRN or an empty file is refused. The batch file may use
  // another command, as TXT2PS shows, but has to send the output to the port: a copy to PRN or an
  // empty file is refused as well.
  const std::vector<Case> cases = {
      {"LPT1:\r\n", "TYPE KOVA-OUT.TXT > LPT1:\r\n", false},
      {"LPT1:\r\n", "TXT2PS KOVA-OUT.TXT > LPT1:\r\n", false},
      {"PRN\r\n", "TYPE KOVA-OUT.TXT > LPT1:\r\n", true},
      {"", "TYPE KOVA-OUT.TXT > LPT1:\r\n", true},
      {"LPT1:\r\n", "COPY KOVA-OUT.TXT PRN\r\n", true},
      {"LPT1:\r\n", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.printer + c.printFile);
    WriteFileBytes("PRINTER", c.printer);
    WriteFileBytes("PRINT1.BAT", c.printFile);
    // Outputs 1 and 3 do not print, so a bad printer set-up must not stop them.
    EXPECT_FALSE(kovamain::PrinterRefusal(1));
    EXPECT_FALSE(kovamain::PrinterRefusal(3));
    EXPECT_EQ(kovamain::PrinterRefusal(2).has_value(), c.refused);
    EXPECT_EQ(kovamain::PrinterRefusal(4).has_value(), c.refused);
  }
}

TEST_F(DoseRunTest, AFailedPrintSaysWhyAndTheRunGoesOn) {
  // The port leads into a directory that does not exist, so opening it fails.
  testsupport::ScopedEnv port("LPT1", (dir_.path() / "no-such-dir" / "port").string());
  totals = {"4180", "100"};
  choices.outputChoice = 2;
  // The header goes straight to the port: a port that cannot be written
  // ends the program with the printer's standard message.
  EXPECT_THROW(kovamain::WriteRunHeader(2, "F.BIG", choices.printerPort), platform::BasicError);
  std::vector<std::string> seen;
  clock_.onSleep = [&seen] { seen.push_back(testsupport::ScreenRow(12)); };
  Run(batchfixture::BigText({Trip("one"), Trip("two")}));
  // The second flight is still calculated after the first could not be printed.
  EXPECT_EQ(children_.CountOf("sumdose"), 2);
  ASSERT_FALSE(seen.empty());
  // The first 26 columns in front of the message are cut off before the comparison.
  EXPECT_EQ(seen[0].substr(26), "Nothing printed: Device unavailable");
  // 3 seconds for each of the two prints, then " No More " for 2.
  EXPECT_GE(clock_.Slept(), 8);
  EXPECT_LT(clock_.Slept(), 8.1);
}

TEST_F(DoseRunTest, AChildWithoutAnswerGetsTheNoAnswerReport) {
  // No total is queued, so sumdose ends normally without leaving SUMDOSE.ANS. The run must report
  // this and carry on to its end.
  totals = {};
  choices.outputChoice = 3;
  Run(batchfixture::BigText({Trip("one")}));
  EXPECT_EQ(ReadFileBytes("KOVAMAIN.RPT"),
            "\r\nONE\r\nCannot calculate flight dose: SUMDOSE gave no dose (SUMDOSE.ANS missing "
            "or incomplete)\r\n" +
                kRule);
}

TEST_F(DoseRunTest, ACodeOrTitleNomoreIsReportedLikeAnyOther) {
  choices.outputChoice = 3;
  totals = {};
  // The word appears once as an airport code and once as a title. Finding the second report also
  // proves that the first flight did not end the run.
  Run(batchfixture::BigText({Trip("NOMORE", "NOMORE"), Trip("NOMORE", "KAAA", "KEEE")}));
  const std::string report = ReadFileBytes("KOVAMAIN.RPT");
  EXPECT_NE(report.find("\r\nNOMORE\r\nNOMORE - ICAO code not in database\r\n"), std::string::npos);
  EXPECT_NE(report.find("\r\nNOMORE\r\nCannot calculate flight dose:"), std::string::npos);
}

TEST_F(DoseRunTest, TheScreenFormOfEveryCode) {
  mainprog::FlightRunState flight;
  // The date is in a wrong form and differs from the item of code 1. This shows where each text
  // comes from: code 1 prints the item, 05/1980, and code 8 the date of the flight, 1/1999.
  flight.title = "TRIP X";
  flight.date = "1/1999";
  struct Case {
    std::int16_t code;
    std::string item;
    std::vector<std::string> rows;  // from row 5
  };
  const std::vector<Case> cases = {
      {1, "05/1980", {"05/1980 - No heliocentric potential in database for this date", ""}},
      {2, "ZZZZ", {"ZZZZ - ICAO code not in database", ""}},
      {3, "TRIP X",
       {"Cannot calculate flight dose:", "Origin and destination airports are identical",
        "or less then 10 nautical miles apart.", "(Make corrections in appropriate .BIG file",
        "with text editor)"}},
      {6, "", {"Data or formatting errors in file", "(Make corrections in appropriate .BIG file",
               "with text editor)"}},
      {7, "", {" Altitude too high for program"}},
      {8, "", {"1/1999", "Wrong date format.  Correct format is MM/YYYY"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // The reports have different lengths, so rows left by a longer one would break the checks for
    // blank rows.
    platform::ResetScreen();
    // Passed in empty, the port name is filled from PRINTER even though this output goes to the
    // screen.
    std::string port;
    EXPECT_TRUE(testsupport::ExpectStillWaiting(
        [&] { kovamain::FlightErrorReport(1, flight, c.item, c.code, port); }));
    EXPECT_EQ(port, "LPT1:");  // read from PRINTER
    EXPECT_TRUE(TextIs(1, 50, " Press <F5> to abort program "));
    EXPECT_TRUE(ColoursAre(1, 50, 29, 15, 1));
    EXPECT_EQ(testsupport::ScreenRow(3), "");
    EXPECT_EQ(testsupport::ScreenRow(4), "TRIP X");
    // After the loop, row is the first one below the report. It must be blank, with the pause one
    // row further down: code 7 has one line in row 5, so row 6 is blank and the pause stands in
    // row 7.
    int row = 5;
    for (const std::string& line : c.rows) EXPECT_EQ(testsupport::ScreenRow(row++), line);
    EXPECT_EQ(testsupport::ScreenRow(row), "");
    EXPECT_TRUE(TextIs(row + 1, 30, "Press any key to continue"));
    EXPECT_TRUE(CursorIs(row + 1, 55, true));
    // The banner leaves white on black: the report's yellow is set before it.
    EXPECT_TRUE(ColoursAre(4, 1, 6, 15, 0));
    EXPECT_TRUE(ColoursAre(5, 1, static_cast<int>(c.rows[0].size()), 15, 0));
    EXPECT_TRUE(ColoursAre(row + 1, 30, 25, 15, 0));
    EXPECT_EQ(testsupport::ScreenRow(1), std::string(49, ' ') + " Press <F5> to abort program");
    EXPECT_EQ(testsupport::ScreenRow(2), "");
    for (int r = row + 2; r <= 25; ++r) EXPECT_EQ(testsupport::ScreenRow(r), "");
    // While the report waits, F5 can abort the program but F1 must not lead back to the menu.
    EXPECT_TRUE(platform::KeyEventArmed(platform::EventKey::kF5));
    EXPECT_FALSE(platform::KeyEventArmed(platform::EventKey::kF1));
  }
}

TEST_F(DoseRunTest, AtTheReportsPauseOnlyUpperCaseNReArmsF1AndSkipsPleaseWait) {
  mainprog::FlightRunState flight;
  flight.title = "TRIP X";
  // Any key ends the pause, but the comparison is exact: "n" behaves like "x" and not like "N".
  for (const std::string key : {"N", "n", "x"}) {
    SCOPED_TRACE(key);
    platform::ResetScreen();
    keys_.Type(key);
    std::string port = "LPT1:";
    kovamain::FlightErrorReport(1, flight, "ZZZZ", 2, port);
    const bool rearmed = key == "N";
    EXPECT_EQ(platform::KeyEventArmed(platform::EventKey::kF1), rearmed);
    EXPECT_EQ(TextIs(20, 33, " Please Wait "), !rearmed);
    // Output 1 shows the report on the screen only and leaves no report file.
    EXPECT_FALSE(testsupport::FileIsThere("KOVAMAIN.RPT"));
  }
}

TEST_F(DoseRunTest, TheResultScreenAndItsQuestion) {
  totals = {"1234"};
  choices.outputChoice = 1;
  // The question waits for a valid answer, so "q" must neither go on nor end the run.
  keys_.Type("q");  // ignored
  keys_.Type("n");
  clock_.onSleep = [] {
    EXPECT_TRUE(TextIs(12, 35, " No More "));
    EXPECT_EQ(testsupport::ScreenRow(1), "");
  };
  WriteFileBytes("F.BIG", batchfixture::BigText({Trip("one"), Trip("two")}));
  try {
    kovamain::FlightDoseRun(choices);
  } catch (const testsupport::HandedOver&) {
  }
  // Two flights are in the file but just one total was asked for, so the answer "n" took effect
  // before the second flight was calculated.
  EXPECT_EQ(children_.CountOf("sumdose"), 1);  // "N" ended the run
  EXPECT_GE(clock_.Slept(), 2);
  EXPECT_LT(clock_.Slept(), 2.1);
  // The abort key must not stay armed once the run is over.
  EXPECT_FALSE(platform::KeyEventArmed(platform::EventKey::kF5));
}

// The end of the run clears the text window the last step left: after a
// report that is rows 3 to 24, so its F5 banner stays above " No More ";
// after a computed flight the whole screen.
TEST_F(DoseRunTest, NoMoreClearsTheTextWindowOfTheLastStep) {
  struct Case {
    std::int16_t outputChoice;
    std::string lastFlight;  // origin
    std::string row1;
  };
  const std::string banner = std::string(49, ' ') + " Press <F5> to abort program";
  const std::vector<Case> cases = {
      {1, "ZZZZ", banner}, {3, "ZZZZ", banner}, {1, "KAAA", ""}, {3, "KAAA", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.outputChoice) + " " + c.lastFlight);
    platform::ResetScreen();
    std::filesystem::remove(dir_.path() / "KOVAMAIN.RPT");
    // Set afresh for each case, since the flights from ZZZZ never reach sumdose and leave their
    // total unused.
    totals = {"100"};
    choices.outputChoice = c.outputChoice;
    keys_.Type("x");  // the report's pause, or the result's question: ignored
    // After a computed flight on the screen, "y" asks for another one. The file holds none, so the
    // run ends through the same " No More " box as after an "n".
    keys_.Type("y");
    std::vector<std::string> rows;
    // Taken during the wait of the closing box, because the hand-over follows and the box has to
    // be seen while it stands. Row 20 is included to show that the " Please Wait " box is gone.
    clock_.onSleep = [&rows] {
      rows = {testsupport::ScreenRow(1), testsupport::ScreenRow(11), testsupport::ScreenRow(12),
              testsupport::ScreenRow(20)};
    };
    Run(batchfixture::BigText({Trip("one", c.lastFlight)}));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], c.row1);
    EXPECT_EQ(rows[1], std::string(33, ' ') + "\xC9" + std::string(9, '\xCD') + "\xBB");
    EXPECT_EQ(rows[2], std::string(33, ' ') + "\xBA No More \xBA");
    EXPECT_EQ(rows[3], "");
    EXPECT_FALSE(platform::KeyEventArmed(platform::EventKey::kF5));
  }
}

TEST_F(DoseRunTest, TheResultScreenRows) {
  mainprog::FlightRunState flight;
  flight.title = "ONE";
  flight.originText = "ALPHA CITY (KAAA)";
  flight.destinationText = "BRAVO CITY (EBBB)";
  flight.date = "01/1999";
  flight.potential = 764;
  // 1234 microrem are 12.34 microsieverts, shown as 12.3, and 0.01234 millisievert, shown as
  // 0.0123. The screen form has a blank after the opening bracket, unlike the file and the
  // printer.
  flight.total = 1234;
  EXPECT_TRUE(testsupport::ExpectStillWaiting([&] { kovamain::ResultToScreen(flight); }));
  EXPECT_TRUE(TextIs(1, 50, " Press <F5> to abort program "));
  const std::vector<std::string> rows = {
      " ONE", " Origin  ALPHA CITY (KAAA)", " Destination  BRAVO CITY (EBBB)", " Date 01/1999",
      " Heliocentric potential 764 MV", " Effective dose 12.3 microsieverts ( 0.0123 millisievert)"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(testsupport::ScreenRow(4 + i), rows[i]);
  EXPECT_TRUE(TextIs(12, 20, " Another flight <Y/N> ? "));
  // The question is 24 characters long from column 20, which puts the cursor in column 44.
  EXPECT_TRUE(CursorIs(12, 44, true));
}

// The screen at the question of a run's first flight, cell by cell: the
// distance's cleared screen, the route's climb and descent hearts, the
// result block over them, the banner, the colours, and the cursor that the
// title box hid.
TEST_F(DoseRunTest, TheResultScreenAtTheQuestionOfARun) {
  totals = {"1234"};
  choices.outputChoice = 1;
  WriteFileBytes("F.BIG", batchfixture::BigText({Trip("one")}));
  EXPECT_TRUE(testsupport::ExpectStillWaiting([&] { kovamain::FlightDoseRun(choices); }));
  // Character 3 is the heart of the PC character set. Eleven of them stand in row 2 and eleven in
  // row 3, told apart by their colours, 14 and 11.
  const std::string hearts(11, '\x03');
  const std::vector<std::string> rows = {
      std::string(49, ' ') + " Press <F5> to abort program",
      hearts,
      hearts,
      " ONE",
      " Origin  ALPHA CITY (KAAA)",
      " Destination  BRAVO CITY (EBBB)",
      " Date 01/1999",
      " Heliocentric potential 764 MV",
      " Effective dose 12.3 microsieverts ( 0.0123 millisievert)",
      "",
      "",
      "                    Another flight <Y/N> ?",
  };
  // ScreenRow gives a row without its trailing blanks, which is why the banner and the question
  // are listed here without their last one.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(testsupport::ScreenRow(static_cast<int>(i) + 1), rows[i]) << "row " << i + 1;
  }
  for (int row = 13; row <= 25; ++row) EXPECT_EQ(testsupport::ScreenRow(row), "");
  EXPECT_TRUE(ColoursAre(1, 50, 29, 15, 1));
  EXPECT_TRUE(ColoursAre(2, 1, 11, 14, 0));
  EXPECT_TRUE(ColoursAre(3, 1, 11, 11, 0));
  EXPECT_TRUE(ColoursAre(4, 1, 4, 15, 0));
  EXPECT_TRUE(ColoursAre(9, 1, 57, 15, 0));
  EXPECT_TRUE(ColoursAre(12, 20, 24, 15, 0));
  // Hidden here but visible when ResultToScreen is called alone: the result screen leaves the
  // cursor's visibility as it finds it.
  EXPECT_TRUE(CursorIs(12, 44, false));
  EXPECT_TRUE(platform::KeyEventArmed(platform::EventKey::kF5));
  // F1 is armed at this question, in contrast to the pause of an error report.
  EXPECT_TRUE(platform::KeyEventArmed(platform::EventKey::kF1));
}

// Output 3's screen once a result is appended: the flight box, " Please
// Wait " and the abort line in white on red at the cursor the message box
// left, ended.
TEST_F(DoseRunTest, TheReportFileOutputsScreen) {
  mainprog::FlightRunState flight;
  flight.title = "ONE";
  flight.total = 1234;
  // The three calls follow the order of a run, and the order matters: the abort line is written at
  // the cursor, so the message box has to come directly before it.
  kovamain::FlightBox(flight);
  mainprog::ShowMessageBox(" Please Wait ", 20);
  kovamain::ResultToReport(flight);
  EXPECT_TRUE(TextIs(3, 38, "ONE"));
  EXPECT_TRUE(ColoursAre(3, 38, 3, 14, 0));
  // " Please Wait " fills columns 33 to 45, so the abort line starts in column 46 and covers the
  // right edge of the box.
  EXPECT_TRUE(TextIs(20, 32, "\xBA Please Wait  To abort program, press <F5> "));
  EXPECT_TRUE(ColoursAre(20, 46, 30, 15, 4));
  EXPECT_TRUE(CursorIs(21, 1, false));
  EXPECT_EQ(ReadFileBytes("KOVAMAIN.RPT").substr(0, 6), " ONE\r\n");
}

// Worked through: "ONE" gives 38.5 and goes to 38, "FOUR" gives exactly 38, "FIVE5" gives 37.5 and
// goes up to 38, "X" gives 39.5 and goes to 40. Rounding halves always up would put "ONE" in
// column 39.
TEST_F(DoseRunTest, TheFlightBoxCentresTheTitle) {
  struct Case {
    std::string title;
    int column;
  };
  // CINT(40 - length / 2): halves go to the even neighbour.
  for (const Case& c : std::vector<Case>{{"ONE", 38}, {"FOUR", 38}, {"FIVE5", 38}, {"X", 40}}) {
    SCOPED_TRACE(c.title);
    platform::ResetScreen();
    mainprog::FlightRunState flight;
    flight.title = c.title;
    kovamain::FlightBox(flight);
    EXPECT_TRUE(TextIs(2, 29, "\xC9" + std::string(22, '\xCD') + "\xBB"));
    EXPECT_TRUE(TextIs(3, c.column, c.title));
    EXPECT_TRUE(ColoursAre(3, c.column, static_cast<int>(c.title.size()), 14, 0));
    // The box hides the cursor and leaves it hidden for the steps that follow.
    EXPECT_FALSE(platform::CursorVisible());
  }
}

TEST_F(DoseRunTest, F5AndAnAbortedSumdoseEndTheProgram) {
  choices.outputChoice = 3;
  // A total of -99 is how sumdose tells that the user aborted it. It must end the whole program
  // and not be reported as a dose.
  totals = {"-99"};
  WriteFileBytes("F.BIG", batchfixture::BigText({Trip("one"), Trip("two")}));
  try {
    kovamain::FlightDoseRun(choices);
    FAIL() << "the run went on";
  } catch (const platform::ProgramEnd& end) {
    // An abort by the user counts as a normal end, so the status is 0.
    EXPECT_EQ(end.status, 0);
  }
  EXPECT_TRUE(TextIs(12, 30, "User aborted program"));
  // Nothing may be stored for the aborted flight, nor for the one after it.
  EXPECT_FALSE(testsupport::FileIsThere("KOVAMAIN.RPT"));

  // Removes the first abort message, so that finding it again proves the second abort.
  platform::ResetScreen();
  // Both flights get a valid total this time, which leaves the F5 key as the only cause of the
  // end.
  totals = {"100", "100"};
  // The key arrives at the third point where the run polls the keyboard, while it is under way and
  // not at a question.
  keys_.PressAtPollPoint(testsupport::F(5), 3);
  try {
    kovamain::FlightDoseRun(choices);
    FAIL() << "the run went on";
  } catch (const platform::ProgramEnd& end) {
    EXPECT_EQ(end.status, 0);
  }
  EXPECT_TRUE(TextIs(12, 30, "User aborted program"));
  // The message is 20 characters long from column 30, and the cursor is left visible right behind
  // it.
  EXPECT_TRUE(CursorIs(12, 50, true));
}

}  // namespace
