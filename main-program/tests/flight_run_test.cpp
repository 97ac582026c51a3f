// The flight-dose run shared by KOVAMAIN and TRIPDOSE, with scripted
// children: what each form's parameters change, and the steps every form
// shares (the order of the checks, the exchange files, F5, the end).
#include <gtest/gtest.h>
#include <signal.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "main-program/airport-records.h"
#include "main-program/altitude-depth.h"
#include "main-program/flight-file.h"
#include "main-program/flight-run.h"
#include "main-program/util-k.h"
#include "platform/console.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/signals.h"
#include "testsupport/airport-files.h"
#include "testsupport/fake-process-runner.h"
#include "testsupport/screen-script.h"
#include "testsupport/temp-work-dir.h"

namespace {

using mainprog::FlightRunEnd;
using mainprog::FlightRunForm;
using mainprog::FlightRunState;
using mainprog::FlightRunSteps;
using testsupport::F;
using testsupport::WriteFileBytes;

// Altitude against depth, roughly the standard atmosphere.
std::string AltitudeDepthText() {
  // A heading line comes first, then one line for each thousand feet from -2 to 100. Depth starts
  // at 1033.2 for 0 and falls by a factor of e every 23.7 thousand feet, so 35 gives about 236.
  std::string text = "ALT KFT, DEPTH G/CM2\r\n";
  for (int kft = -2; kft <= 100; ++kft) {
    text += std::to_string(kft) + ", " +
            platform::NumberText(static_cast<float>(1033.2 * std::exp(-kft / 23.7))) + "\r\n";
  }
  return text;
}

void WriteDataDirectory() {
  using mainprog::CoordAxis;
  using mainprog::EncodeCoordField;
  // Whole degrees north and west, with the same elevation for the three airports.
  auto airport = [](std::string_view code, std::string_view city, int latitude, int longitude) {
    return testsupport::Airport(code, city, "AIRPORT",
                                EncodeCoordField(CoordAxis::kLatitude, latitude, 0, 0, 0, 'N'),
                                EncodeCoordField(CoordAxis::kLongitude, longitude, 0, 0, 0, 'W'),
                                mainprog::EncodeElevationField(100));
  };
  // KSAM lies exactly where KAAA does, so a flight between the two has airports that are too close
  // and leads to code 3.
  testsupport::WriteAirportFile("VORN",
                                {airport("KAAA", "ALPHA", 40, 74), airport("EBBB", "BRAVO", 51, 1),
                                 airport("KSAM", "SAME", 40, 74)});
  // Makes AAA a second code for KAAA; the output then shows both, as "ALPHA (AAA/KAAA)".
  WriteFileBytes("CODES", "AAA,KAAA\r\n");
  WriteFileBytes("MV-DATES.L99", "01/1999, 764\r\n");
  WriteFileBytes("FT-GM.DAT", AltitudeDepthText());
  // Called last, when the files above are in place.
  mainprog::LoadTables();
}

// One altitude of 35000 feet for 300 minutes, with 20 minutes of climb and 25 of descent. Titles
// are given in small letters; the run hands them to its steps in capitals, so "one" is logged as
// ONE.
mainprog::FlightProfile Flight(std::string title, std::string origin = "KAAA",
                               std::string destination = "EBBB") {
  return mainprog::MakeFlightProfile(title, "01/1999", origin, destination, 20, {{35000, 300}}, 25);
}

std::string Big(const std::vector<mainprog::FlightProfile>& flights) {
  std::string text;
  for (const auto& f : flights) text += FormatFlightProfile(f, mainprog::FlightFileForm::kBig);
  return text;
}

// Replaces the skip rules and the profile rules of a default form. Codes 8 and 1 share one rule;
// the fields not named here keep their defaults.
FlightRunForm BatchLikeForm() {
  FlightRunForm form;
  form.afterShortDate = mainprog::kBatchSkipRuleA;
  form.afterNoPotential = mainprog::kBatchSkipRuleA;
  form.afterOriginNotFound = mainprog::kBatchSkipOriginNotFound;
  form.afterDestinationNotFound = mainprog::kBatchSkipDestinationNotFound;
  form.afterAirportsTooClose = mainprog::kBatchSkipAirportsTooClose;
  form.profileRules = mainprog::kTripdoseProfileRules;
  return form;
}

// KOVAMAIN's form with the profile reader's trap over its reports, as the
// loop has it by default.
FlightRunForm KovamainLikeForm() {
  FlightRunForm form = mainprog::KovamainRunForm();
  form.trapProfileReports = true;
  return form;
}

// Runs FlightDoseLoop with scripted children and notes in the log what its steps were asked to do.
// A normal flight goes from lookUpPotential to arclen, which writes INVERSE.SAV, then to sumdose,
// which writes SUMDOSE.ANS, and ends in output. A test bends one link of this chain, by a member
// such as answer or onArclen or by another step, and does so before it calls Run.
class FlightRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteDataDirectory();
    children_.Script("arclen", [this](const std::vector<std::string>&, std::string&) {
      // The distance stands on the fifth line, behind four empty ones. With arclenAnswers false
      // the child still returns 0 but writes no file.
      if (arclenAnswers) WriteFileBytes("INVERSE.SAV", "\r\n\r\n\r\n\r\n 5000000 \r\n");
      // Runs after the answer is written, so a key or signal from here arrives between the two
      // children.
      if (onArclen) onArclen();
      return 0;
    });
    children_.Script("sumdose", [this](const std::vector<std::string>&, std::string&) {
      // The route is there, in full, when SUMDOSE runs.
      EXPECT_TRUE(platform::FileExists("datadump"));
      // The member is read when the child runs, so a test can still change it after SetUp.
      WriteFileBytes("SUMDOSE.ANS", answer);
      return 0;
    });
    // Sets -1 and returns false for a date without a potential. The flights made by Flight() have
    // 01/1999 and get 764.
    steps_.lookUpPotential = [](FlightRunState& flight) {
      flight.potential = flight.date == "01/1999" ? 764 : -1;
      return flight.potential >= 0;
    };
    steps_.report = [this](FlightRunState& flight, std::string_view item, std::int16_t code) {
      log.push_back("report " + std::to_string(code) + " [" + std::string(item) + "] " +
                    flight.title);
    };
    steps_.noAnswer = [this](FlightRunState& flight, mainprog::MissingAnswer which) {
      log.push_back(
          std::string(which == mainprog::MissingAnswer::kDose ? "no dose " : "no distance ") +
          flight.title);
    };
    steps_.output = [this](FlightRunState& flight) {
      // NumberText puts a blank before 4000, hence the two blanks in the expected lines.
      log.push_back("output " + flight.title + " " + flight.originText + " " +
                    flight.destinationText + " " + platform::NumberText(flight.total));
      return true;
    };
  }

  // Writes F.BIG anew and starts with a fresh state. The log and the counts of the children are
  // not reset, so a test with several runs clears the log itself.
  FlightRunEnd Run(const FlightRunForm& form, const std::vector<mainprog::FlightProfile>& flights) {
    WriteFileBytes("F.BIG", Big(flights));
    FlightRunState state;
    return mainprog::FlightDoseLoop("F.BIG", form, steps_, state);
  }

  testsupport::TempWorkDir dir_;
  testsupport::ScriptedKeys keys_;
  testsupport::FakeProcessRunner children_;
  FlightRunSteps steps_;
  std::vector<std::string> log;
  // Empty by default, and then nothing happens at that point.
  std::function<void()> onArclen;
  bool arclenAnswers = true;
  std::string answer = " 4000 total microrem\r\n";
};

TEST_F(FlightRunTest, ComputesEachFlightThroughArclenAndSumdose) {
  EXPECT_EQ(Run(BatchLikeForm(), {Flight("one"), Flight("two", "AAA")}), FlightRunEnd::kAllFlights);
  EXPECT_EQ(log, (std::vector<std::string>{"output ONE ALPHA (KAAA) BRAVO (EBBB)  4000",
                                           "output TWO ALPHA (AAA/KAAA) BRAVO (EBBB)  4000"}));
  // Both children run for one flight before the next flight begins.
  EXPECT_EQ(children_.Programs(),
            (std::vector<std::string>{"arclen", "sumdose", "arclen", "sumdose"}));
}

TEST_F(FlightRunTest, TheFormDecidesWhatF1Does) {
  // F1 comes after arclen has answered. KOVAMAIN's form then ends with kGoMain before sumdose
  // starts; the batch form below gets the same key and still puts out both flights.
  onArclen = [this] { keys_.PressAtPollPoint(F(1)); };
  EXPECT_EQ(Run(KovamainLikeForm(), {Flight("one"), Flight("two")}), FlightRunEnd::kGoMain);
  EXPECT_EQ(children_.CountOf("sumdose"), 0);
  EXPECT_TRUE(log.empty());

  log.clear();
  onArclen = [this] { keys_.PressAtPollPoint(F(1)); };
  EXPECT_EQ(Run(BatchLikeForm(), {Flight("one"), Flight("two")}), FlightRunEnd::kAllFlights);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(FlightRunTest, TheFormDecidesTheItemOfCode3AndTheTitleBox) {
  FlightRunForm kovamain = KovamainLikeForm();
  // Takes the place of the fixture's step, to look at the screen while the run is in the middle of
  // a flight.
  steps_.lookUpPotential = [](FlightRunState& flight) {
    // The box is up while the potential is looked up.
    EXPECT_TRUE(testsupport::TextIs(6, 36, "\xBA one \xBA")) << testsupport::ScreenDump();
    flight.potential = 764;
    return true;
  };
  EXPECT_EQ(Run(kovamain, {Flight("one", "KAAA", "KSAM")}), FlightRunEnd::kAllFlights);
  // Under this form the item of code 3 is the title. It is in capitals here, while the box shows
  // "one" as the file has it.
  EXPECT_EQ(log, (std::vector<std::string>{"report 3 [ONE] ONE"}));
}

TEST_F(FlightRunTest, EachFormSkipsWithItsOwnRules) {
  // After a destination not found, KOVAMAIN tests the lines with their
  // leading blanks kept, so an indented separator is not seen and the next
  // record is taken for the rest of this one; TRIPDOSE sees it.
  std::string text = Big({Flight("lost", "KAAA", "ZZZZ")});
  // find gives the first match, so just the separator of the lost flight is indented; 11 is its
  // length.
  text.replace(text.find("___________"), 11, "   ___________");
  text += Big({Flight("next"), Flight("last")});
  WriteFileBytes("F.BIG", text);
  FlightRunState state;
  EXPECT_EQ(mainprog::FlightDoseLoop("F.BIG", BatchLikeForm(), steps_, state),
            FlightRunEnd::kAllFlights);
  EXPECT_EQ(log, (std::vector<std::string>{"report 2 [ZZZZ] LOST",
                                           "output NEXT ALPHA (KAAA) BRAVO (EBBB)  4000",
                                           "output LAST ALPHA (KAAA) BRAVO (EBBB)  4000"}));
  log.clear();
  // Three flights were counted, but NEXT was passed over as the rest of LOST. The file runs out
  // before the count does, so the end is kFileExhausted and not kAllFlights.
  EXPECT_EQ(mainprog::FlightDoseLoop("F.BIG", KovamainLikeForm(), steps_, state),
            FlightRunEnd::kFileExhausted);
  EXPECT_EQ(log, (std::vector<std::string>{"report 2 [ZZZZ] LOST",
                                           "output LAST ALPHA (KAAA) BRAVO (EBBB)  4000"}));
}

TEST_F(FlightRunTest, AFileEndingInsideAProfileIsReportedWhereTheFormSaysSo) {
  // One separator more is counted than the file holds records for.
  std::string text = Big({Flight("one-"), Flight("cut")});
  // Cuts the second flight off before its altitude line; the search starts at "cut" because the
  // first flight has the same line. The title "one-" ends in a hyphen and counts as a separator,
  // which makes the count 2 and lets the loop go on into the cut record.
  text.resize(text.find("35000,  300", text.find("cut\r\n")));
  WriteFileBytes("F.BIG", text);
  FlightRunState state;
  EXPECT_EQ(mainprog::FlightDoseLoop("F.BIG", KovamainLikeForm(), steps_, state),
            FlightRunEnd::kFileExhausted);
  EXPECT_EQ(log.back(), "report 6 [] CUT");
  log.clear();
  EXPECT_EQ(mainprog::FlightDoseLoop("F.BIG", BatchLikeForm(), steps_, state),
            FlightRunEnd::kFileExhausted);
  EXPECT_EQ(log.size(), 1u);  // only the first flight's output
}

TEST_F(FlightRunTest, AnswersOfAnEarlierFlightAreNeverTaken) {
  // Both files hold answers that would pass as good ones, so a run that read them would log an
  // output.
  WriteFileBytes("INVERSE.SAV", "\r\n\r\n\r\n\r\n 5000000 \r\n");
  WriteFileBytes("SUMDOSE.ANS", " 4000 total microrem\r\n");
  arclenAnswers = false;
  EXPECT_EQ(Run(BatchLikeForm(), {Flight("one"), Flight("two")}), FlightRunEnd::kAllFlights);
  EXPECT_EQ(log, (std::vector<std::string>{"no distance ONE", "no distance TWO"}));
  EXPECT_EQ(children_.CountOf("sumdose"), 0);

  // Without a no-answer step the missing answer ends the program.
  log.clear();
  // An empty step changes the outcome: the same missing distance now raises kFileNotFound.
  steps_.noAnswer = nullptr;
  try {
    Run(BatchLikeForm(), {Flight("one")});
    FAIL() << "the run went on without a distance";
  } catch (const platform::BasicError& e) {
    EXPECT_EQ(e.number(), platform::kFileNotFound);
  }
}

TEST_F(FlightRunTest, AnEmptyDoseAnswerIsNoAnswer) {
  // SUMDOSE.ANS is written but has no line in it, which must count as no dose and not as a dose of
  // 0.
  answer = "";
  EXPECT_EQ(Run(BatchLikeForm(), {Flight("one")}), FlightRunEnd::kAllFlights);
  EXPECT_EQ(log, (std::vector<std::string>{"no dose ONE"}));
}

TEST_F(FlightRunTest, ANegativeTotalAbortsAfterTheFilesAreClosed) {
  // A negative total is the sign of an abort and not a dose. The run ends by ProgramEnd with
  // status 0, and the second flight is not begun.
  answer = "-99 \r\n";
  bool closed = false;
  steps_.closeFiles = [&closed] { closed = true; };
  try {
    Run(BatchLikeForm(), {Flight("one"), Flight("two")});
    FAIL() << "the run went on";
  } catch (const platform::ProgramEnd& end) {
    EXPECT_EQ(end.status, 0);
  }
  EXPECT_TRUE(closed);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(testsupport::TextIs(12, 30, "User aborted program"));
  EXPECT_EQ(platform::CursorRow(), 12);
  // The text has 20 characters from column 30 on, so the cursor is left right behind it in column
  // 50.
  EXPECT_EQ(platform::CursorColumn(), 50);
}

TEST_F(FlightRunTest, F5EndsTheRunBetweenAnyTwoSteps) {
  bool closed = false;
  steps_.closeFiles = [&closed] { closed = true; };
  // Unlike F1, which returns kGoMain to the caller, F5 leaves the loop by ProgramEnd after closing
  // the files.
  onArclen = [this] { keys_.PressAtPollPoint(F(5)); };
  try {
    Run(KovamainLikeForm(), {Flight("one")});
    FAIL() << "the run went on";
  } catch (const platform::ProgramEnd& end) {
    EXPECT_EQ(end.status, 0);
  }
  EXPECT_TRUE(closed);
  EXPECT_EQ(children_.CountOf("sumdose"), 0);
  EXPECT_TRUE(testsupport::TextIs(12, 30, "User aborted program"));
}

// --- Ends that are no flight without an answer ----------------------------------

TEST_F(FlightRunTest, AChildThatCannotStartEndsTheRunWithTheReason) {
  for (const char* program : {"arclen", "sumdose"}) {
    for (const FlightRunForm& form : {BatchLikeForm(), KovamainLikeForm()}) {
      SCOPED_TRACE(program);
      // A new runner for each round, since one program is made unstartable in it and the next
      // round may need that program to start.
      testsupport::FakeProcessRunner children;
      // Answers with a distance, so that the run gets as far as sumdose when that is the one that
      // cannot start.
      children.Script("arclen", [](const std::vector<std::string>&, std::string&) {
        WriteFileBytes("INVERSE.SAV", "\r\n\r\n\r\n\r\n 5000000 \r\n");
        return 0;
      });
      children.Unstartable(program);
      log.clear();
      try {
        Run(form, {Flight("one"), Flight("two")});
        FAIL() << "the run went on";
      } catch (const platform::BasicError& e) {
        EXPECT_EQ(e.number(), platform::kFileNotFound);
        EXPECT_EQ(e.detail(), std::string("cannot run ") + program + ": it could not be started");
      }
      // The noAnswer step is set here, yet it is not called: a child that did not start is kept
      // apart from one that left no answer.
      EXPECT_TRUE(log.empty());
    }
  }
}

TEST_F(FlightRunTest, AChildEndedByASignalEndsTheRunAsAnAbort) {
  int runs = 0;
  children_.Script("sumdose", [&runs](const std::vector<std::string>&, std::string&) {
    // The answer is written in the second run too, so nothing but the exit status can stop that
    // flight.
    WriteFileBytes("SUMDOSE.ANS", " 4000 total microrem\r\n");
    return ++runs == 2 ? 128 + SIGINT : 0;  // Ctrl-C at the terminal, in the second flight
  });
  bool closed = false;
  steps_.closeFiles = [&closed] { closed = true; };
  try {
    Run(KovamainLikeForm(), {Flight("one"), Flight("two"), Flight("three")});
    FAIL() << "the run went on";
  } catch (const platform::ProgramEnd& end) {
    // The status is passed on as 128 plus the signal number, 130 for SIGINT. The output of the
    // first flight stays in the log.
    EXPECT_EQ(end.status, 128 + SIGINT);
  }
  EXPECT_TRUE(closed);
  EXPECT_EQ(log, (std::vector<std::string>{"output ONE ALPHA (KAAA) BRAVO (EBBB)  4000"}));
  EXPECT_TRUE(testsupport::TextIs(12, 30, "User aborted program"));
}

TEST_F(FlightRunTest, ASignalToTheProgramEndsTheRunAsAnAbort) {
  platform::CatchEndSignals();
  // Signal handlers belong to the whole process and would outlast this test. The destructor puts
  // the defaults back on an early return as well.
  struct Restore {
    ~Restore() {
      for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGXFSZ}) ::signal(sig, SIG_DFL);
    }
  } restore;
  bool closed = false;
  steps_.closeFiles = [&closed] { closed = true; };
  // raise comes back here once the handler has run, so the run has to notice the signal by itself
  // after arclen. The status is then 128 plus 15, or 143.
  onArclen = [] { ::raise(SIGTERM); };
  try {
    Run(BatchLikeForm(), {Flight("one"), Flight("two")});
    FAIL() << "the run went on";
  } catch (const platform::ProgramEnd& end) {
    EXPECT_EQ(end.status, 128 + SIGTERM);
  }
  EXPECT_TRUE(closed);
  EXPECT_EQ(children_.CountOf("sumdose"), 0);
  EXPECT_TRUE(testsupport::TextIs(12, 30, "User aborted program"));
}

TEST_F(FlightRunTest, AnAnswerThatIsNoNumberIsNoDose) {
  // 1E+39 is a well-formed number but lies above the largest single, about 3.4E+38. The last text
  // has no number at all.
  for (const char* text : {" NaN total microrem\r\n", "-nan total microrem\r\n",
                           " Inf total microrem\r\n", " 1E+39 total microrem\r\n",
                           "total microrem\r\n"}) {
    SCOPED_TRACE(text);
    answer = text;
    log.clear();
    EXPECT_EQ(Run(KovamainLikeForm(), {Flight("one")}), FlightRunEnd::kAllFlights);
    EXPECT_EQ(log, (std::vector<std::string>{"no dose ONE"}));
  }
}

// --- The data directory --------------------------------------------------------------

TEST(ExchangeFiles, ByPlaceAndByIdentityNotByNameAlone) {
  testsupport::TempWorkDir dir;
  // The directory must exist for "sub/../inverse.sav" to lead back here.
  std::filesystem::create_directory("sub");
  WriteFileBytes("datadump", "x");
  // The link's name is not that of an exchange file; it is recognised because it leads to
  // datadump.
  std::filesystem::create_symlink("datadump", "LINK.BIG");
  struct Case {
    std::string path;
    std::string exchange;
  };
  // An empty result means that the path is no exchange file. Case does not matter, so
  // "./Inverse.Dat" gives INVERSE.DAT, but the place does: SUMDOSE.ANS inside sub gives nothing.
  const std::vector<Case> cases = {
      {"SUMDOSE.ANS", "SUMDOSE.ANS"}, {"sumdose.ans", "SUMDOSE.ANS"},
      {"DATADUMP", "datadump"},       {"./Inverse.Dat", "INVERSE.DAT"},
      {"sub/../inverse.sav", "INVERSE.SAV"},
      {"LINK.BIG", "datadump"},
      {"sub/SUMDOSE.ANS", ""},        {"SUMDOSE.BIG", ""},
      {"FLIGHTS.ANS", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(mainprog::ExchangeFileOf(c.path), c.exchange) << c.path;
}

TEST(ExchangeFiles, TheRunHoldingTheDirectoryRemovesStaleTemporaries) {
  testsupport::TempWorkDir dir;
  // The first three are a dot, the name of an exchange file, a dot and six letters or digits, and
  // they must go. FILE-1.V4 is not an exchange file and "x" is too short an ending, so the last
  // two must stay.
  for (const char* n : {".datadump.a1b2c3", ".INVERSE.SAV.zzzzzz", ".SUMDOSE.ANS.Q9w8E7",
                        ".FILE-1.V4.a1b2c3", ".INVERSE.DAT.x"}) {
    WriteFileBytes(n, "x");
  }
  platform::DataDirectoryLock other;
  ASSERT_EQ(other.TryAcquire(), platform::DataDirectoryLock::Result::kHeld);
  platform::DataDirectoryLock lock;
  // Refused: the other run's temporaries are its own.
  EXPECT_EQ(mainprog::TakeDataDirectory(lock), platform::DataDirectoryLock::Result::kRefused);
  EXPECT_TRUE(testsupport::FileIsThere(".datadump.a1b2c3"));
  other.Release();
  EXPECT_EQ(mainprog::TakeDataDirectory(lock), platform::DataDirectoryLock::Result::kHeld);
  // A set, because a directory is listed in no fixed order.
  std::set<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(".")) left.insert(e.path().filename());
  EXPECT_EQ(left, (std::set<std::string>{".FILE-1.V4.a1b2c3", ".INVERSE.DAT.x"}));
}

}  // namespace

namespace {

TEST_F(FlightRunTest, AFailingReportOfTheProfileIsTrappedWhereTheFormSaysSo) {
  auto tooHigh = Flight("high");
  // 61000 feet is too high for the profile rules and leads to code 7.
  tooHigh.legs[0].feet = 61000;
  steps_.report = [this](FlightRunState& flight, std::string_view, std::int16_t code) {
    // Logged before the failure, so the log shows that the report was tried even when its error is
    // trapped.
    log.push_back("report " + std::to_string(code) + " " + flight.title);
    platform::Fail(platform::kDeviceFault, "printer");
  };
  FlightRunForm kovamain = KovamainLikeForm();
  EXPECT_EQ(Run(kovamain, {tooHigh, Flight("next")}), FlightRunEnd::kAllFlights);
  EXPECT_EQ(log, (std::vector<std::string>{"report 7 HIGH",
                                           "output NEXT ALPHA (KAAA) BRAVO (EBBB)  4000"}));

  log.clear();
  // The form as KovamainRunForm gives it, without the trap that KovamainLikeForm sets. The same
  // failure now leaves the loop, and the second flight is not reached.
  kovamain = mainprog::KovamainRunForm();
  try {
    Run(kovamain, {tooHigh, Flight("next")});
    FAIL() << "the failed report was passed over";
  } catch (const platform::BasicError& e) {
    EXPECT_EQ(e.number(), platform::kDeviceFault);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"report 7 HIGH"}));
}

}  // namespace
