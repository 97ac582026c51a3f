// The altitude section (prompts row by row, ranges at their bounds, the
// refusal of altitudes below an airport), the review with its total air
// time, and TRIPEDIT's month entry.
#include <gtest/gtest.h>

#include "flight-entry/altitude-entry.h"
#include "flight-entry/entry-fields.h"
#include "flight-entry/flight-review.h"
#include "flight-entry/tests/tripedit-fixture.h"
#include "platform/console.h"
#include "platform/keyevents.h"

namespace {

using namespace tripeditfixture;
using flightentry::EnteredFlight;
using flightentry::OrdinalWords;
using testsupport::BlankFrom;
using testsupport::ColoursAre;
using testsupport::CursorIs;
using testsupport::F;
using testsupport::kEnter;
using testsupport::ScreenDump;
using testsupport::ScreenRow;
using testsupport::TextIs;

std::string At(int column, const std::string& text) { return std::string(column - 1, ' ') + text; }

// Both elevations lie below 1000 feet, the lowest altitude the prompts accept, so the check
// against the airports passes unless a test raises one of them.
class Altitudes : public TripeditTest {
 protected:
  void SetUp() override {
    TripeditTest::SetUp();
    flight_.origin.elevation = 13;
    flight_.destination.elevation = 83;
  }
  std::string RunSection() {
    return RunToHandOver([&] { flightentry::EnterAltitudeSection(flight_); });
  }
  EnteredFlight flight_;
};

TEST_F(Altitudes, TheFirstQuestions) {
  EXPECT_EQ(RunSection(), "(waiting)");
  EXPECT_TRUE(TextIs(1, 1, kBanner));
  EXPECT_EQ(ScreenRow(6), At(15, "Number of en route altitudes (maximum 25) ?"));
  // The prompt has 43 characters: 15 + 43 + 2 = 60.
  EXPECT_TRUE(CursorIs(6, 60, true));

  testsupport::ScriptedKeys keys;
  TypeField(keys, "3");
  EXPECT_EQ(RunSection(), "(waiting)");
  EXPECT_TRUE(TextIs(1, 1, kBanner));
  EXPECT_TRUE(TextIs(2, 29, "(Whole numbers only)"));
  EXPECT_EQ(ScreenRow(6), At(11, "Minutes from takeoff to first en route altitude (1-99) ?"));
  // This prompt starts four columns further left and has 56 characters: 11 + 56 + 2 = 69.
  EXPECT_TRUE(CursorIs(6, 69, true));
}

// The rows of each altitude prompt for N altitudes: the window (rows 3 to
// 23) is cleared whenever the cursor has passed row 19.
TEST_F(Altitudes, PromptsRowByRow) {
  // One altitude has a wording of its own, 2 is the smallest count with ordinals, 11 goes past two
  // clearings of the window, and 25 is the maximum.
  for (int n : {1, 2, 11, 25}) {
    SCOPED_TRACE(n);
    // Replays the section from its start for each prompt and lets the keys run out just there, so
    // the screen can be read at that moment.
    for (int asked = 1; asked <= n; ++asked) {
      testsupport::ScriptedKeys keys;
      TypeField(keys, std::to_string(n));
      TypeField(keys, "20");
      for (int i = 1; i < asked; ++i) {
        TypeField(keys, "35000");
        TypeField(keys, "30");
      }
      EXPECT_EQ(RunSection(), "(waiting)");
      // The line runs past column 80 and goes on at row 25.
      EXPECT_EQ(ScreenRow(24), At(37, "PERMITTED RANGE OF EN ROUTE ALTITUDES:  1000"));
      // The text starts at column 37, and its first 44 characters reach column 80.
      EXPECT_EQ(ScreenRow(25), " TO 60000 FEET (Use whole numbers)");
      // Prompts of altitude 1 at row 3, 2 to 5 at rows 6, 10, 14, 18; the
      // window then restarts at row 3, four rows for each.
      int row;
      if (asked == 1) {
        row = 3;
      } else {
        const int afterFirst = asked - 2;  // 0 for the second
        const int firstPage = 4;           // altitudes 2 to 5
        // Altitude 5 gives 6 + 4 * 3 = 18. Altitude 6 restarts at row 3, altitude 10 stands at 3 +
        // 4 * 4 = 19, and altitude 11 is back at row 3.
        row = afterFirst < firstPage ? 6 + 4 * afterFirst : 3 + 4 * ((afterFirst - firstPage) % 5);
      }
      // A single altitude has no ordinal, and its prompt names the unit instead.
      const std::string prompt =
          n == 1 ? "En route altitude (feet) ?" : OrdinalWords[asked - 1] + " en route altitude ?";
      EXPECT_EQ(ScreenRow(row), At(15, prompt)) << asked << "\n" << ScreenDump();
      EXPECT_TRUE(CursorIs(row, 15 + static_cast<int>(prompt.size()) + 2, true)) << asked;
    }
  }
}

// From the second altitude on, the minutes include the climb or descent from the previous one, so
// the prompt takes two rows. That is why later altitudes need four rows and the first three.
TEST_F(Altitudes, TheMinutesPrompts) {
  TypeField(keys_, "2");
  TypeField(keys_, "20");
  TypeField(keys_, "35000");
  TypeField(keys_, "300");
  TypeField(keys_, "37000");
  EXPECT_EQ(RunSection(), "(waiting)");
  EXPECT_EQ(ScreenRow(3), At(15, "1st en route altitude ?  35000"));
  EXPECT_EQ(ScreenRow(4), At(15, "Minutes at this altitude (1-2000) ?  300"));
  EXPECT_EQ(ScreenRow(5), "");
  EXPECT_EQ(ScreenRow(6), At(15, "2nd en route altitude ?  37000"));
  EXPECT_EQ(ScreenRow(7), At(15, "Minutes climbing or descending from previous altitude"));
  EXPECT_EQ(ScreenRow(8), At(15, "plus minutes at this altitude (1-2000) ?"));
  // The second line has 40 characters: 15 + 40 + 2 = 57.
  EXPECT_TRUE(CursorIs(8, 57, true));
  // Entry 10 is the eleventh word, spelled with two letters l; the digits "11" would fail here.
  EXPECT_EQ(OrdinalWords[10], "llth");
}

// Types a value just outside a range and then one at its bound. A refused value leaves the same
// question standing, so the next text answers it. If a wrong value were accepted, the later
// answers would shift by one question and the section would not end as expected.
TEST_F(Altitudes, EveryRangeAtItsBounds) {
  // Each field: what is erased, then what is taken.
  TypeField(keys_, "0");
  TypeField(keys_, "26");
  TypeField(keys_, "25");
  // Climb minutes: 0 is refused and 99 accepted.
  TypeField(keys_, "0");
  TypeField(keys_, "99");
  // First altitude: 999 and 60001 are refused, 1000 is accepted.
  TypeField(keys_, "999");
  TypeField(keys_, "60001");
  TypeField(keys_, "1000");
  // First minutes: 0 and 2001 are refused, 2000 is accepted.
  TypeField(keys_, "0");
  TypeField(keys_, "2001");
  TypeField(keys_, "2000");
  // Altitudes 2 to 24 are plain filling on the way to the last slot.
  for (int i = 2; i <= 24; ++i) {
    TypeField(keys_, "35000");
    TypeField(keys_, "1");
  }
  TypeField(keys_, "60000");
  TypeField(keys_, "1");
  // Descent minutes: 0 is refused, 1 accepted.
  TypeField(keys_, "0");
  TypeField(keys_, "1");
  EXPECT_EQ(RunSection(), "(returned)") << ScreenDump();
  EXPECT_EQ(flight_.nText, "25");
  EXPECT_EQ(flight_.climbMinutes, "99");
  EXPECT_EQ(flight_.altitudes[0], "1000");
  EXPECT_EQ(flight_.minutes[0], "2000");
  EXPECT_EQ(flight_.altitudes[24], "60000");
  EXPECT_EQ(flight_.minutes[24], "1");
  EXPECT_EQ(flight_.descentMinutes, "1");
}

// The origin is compared with the first altitude and the destination with the last. The refusal
// comes after the last minutes and before the descent question.
TEST_F(Altitudes, AltitudesBelowAnAirportAreRefusedEqualAccepted) {
  flight_.origin.elevation = 1200;
  TypeField(keys_, "1");
  TypeField(keys_, "20");
  TypeField(keys_, "1000");
  TypeField(keys_, "300");
  EXPECT_EQ(RunSection(), "(waiting)");
  EXPECT_TRUE(TextIs(1, 1, kBanner));
  EXPECT_EQ(ScreenRow(5), At(5, "Origin or destination airports are higher than first"));
  EXPECT_EQ(ScreenRow(6), At(5, "or last enroute altitudes"));
  EXPECT_EQ(ScreenRow(7), "");
  EXPECT_EQ(ScreenRow(8), "");
  EXPECT_EQ(ScreenRow(9), At(5, "TO CORRECT ALTITUDE DATA, PRESS <C>"));

  // "C" asks the section again; equal elevations pass; the destination
  // counts against the last altitude.
  testsupport::ScriptedKeys keys;
  // The first four texts lead to the refusal again, since 1000 is below the origin at 1200. The
  // "x" is ignored and "c" starts over.
  TypeField(keys, "1");
  TypeField(keys, "20");
  TypeField(keys, "1000");
  TypeField(keys, "300");
  keys.Type("xc");
  TypeField(keys, "2");
  TypeField(keys, "20");
  // 1200 equals the origin's elevation, and the last altitude, 1000, equals the destination's as
  // set below. Both are accepted.
  TypeField(keys, "1200");
  TypeField(keys, "300");
  TypeField(keys, "1000");
  TypeField(keys, "30");
  flight_.destination.elevation = 1000;
  TypeField(keys, "25");
  EXPECT_EQ(RunSection(), "(returned)") << ScreenDump();
  EXPECT_EQ(flight_.altitudes[0], "1200");
  EXPECT_EQ(flight_.descentMinutes, "25");

  testsupport::ScriptedKeys below;
  flight_.origin.elevation = 13;
  // One foot above the only altitude, which counts as first and last at once, is enough for a
  // refusal.
  flight_.destination.elevation = 1001;
  TypeField(below, "1");
  TypeField(below, "20");
  TypeField(below, "1000");
  TypeField(below, "300");
  EXPECT_EQ(RunSection(), "(waiting)");
  EXPECT_EQ(ScreenRow(9), At(5, "TO CORRECT ALTITUDE DATA, PRESS <C>"));
}

// The descent is asked on a cleared screen once the altitudes have passed the comparison with both
// airports.
TEST_F(Altitudes, TheDescentQuestion) {
  TypeField(keys_, "1");
  TypeField(keys_, "20");
  TypeField(keys_, "35000");
  TypeField(keys_, "300");
  EXPECT_EQ(RunSection(), "(waiting)");
  EXPECT_TRUE(TextIs(1, 1, kBanner));
  EXPECT_EQ(ScreenRow(5), At(6, "Minutes descending from en route altitude to touchdown (1-99) ?"));
  // 6 + 63 characters + 2 = 71.
  EXPECT_TRUE(CursorIs(5, 71, true));
}

// --- The review ----------------------------------------------------------------

EnteredFlight FlightOf(int n, const std::string& climb = "20", const std::string& descent = "25") {
  // Altitudes rise by 100 feet and minutes by 1, so the third slot holds 30200 and 12. No two
  // slots are alike, and a row printed from the wrong slot is noticed.
  EnteredFlight f;
  f.nText = std::to_string(n);
  f.climbMinutes = climb;
  f.descentMinutes = descent;
  for (int i = 0; i < n; ++i) {
    f.altitudes[i] = std::to_string(30000 + 100 * i);
    f.minutes[i] = std::to_string(10 + i);
  }
  return f;
}

// Keeps the answer of the review itself, which the fixture's RunToHandOver would not give back.
// "(waiting)" stays in place when the keys run out, because the exception leaves before the
// assignment.
class Review : public TripeditTest {
 protected:
  std::string RunReview(const EnteredFlight& f) {
    std::string answer = "(waiting)";
    try {
      answer = flightentry::ReviewFlight(f);
    } catch (const testsupport::ScriptExhausted&) {
    }
    return answer;
  }
};

TEST_F(Review, TotalsOfAirTime) {
  EnteredFlight f = FlightOf(2);
  f.minutes[0] = "300";
  f.minutes[1] = "100";
  // 20 + 300 + 100 + 25 = 445.
  EXPECT_EQ(flightentry::TotalAirTime(f), 445.0f);
  EXPECT_EQ(flightentry::AirTimeText(445), "7 hours  25 minutes");
  // A full hour leaves 0 minutes, and 59 below must not be rounded up to an hour. "hours" stays
  // plural for 1.
  EXPECT_EQ(flightentry::AirTimeText(60), "1 hours  0 minutes");
  EXPECT_EQ(flightentry::AirTimeText(59), "0 hours  59 minutes");
  // 36 * 60 = 2160, and 45 remain; hours are not broken down into days.
  EXPECT_EQ(flightentry::AirTimeText(2205), "36 hours  45 minutes");
}

TEST_F(Review, OneAltitude) {
  EnteredFlight f = FlightOf(1);
  f.minutes[0] = "15";
  // The "x" is ignored, and the small "n" comes back as "N".
  keys_.Type("xn");
  EXPECT_EQ(RunReview(f), "N");
  EXPECT_TRUE(TextIs(1, 1, kBanner));
  EXPECT_EQ(ScreenRow(3), At(10, "Takeoff to en route altitude:  20 minutes"));
  EXPECT_EQ(ScreenRow(4), "");
  EXPECT_EQ(ScreenRow(5), At(10, "En route altitude:  30000 feet  15 minutes"));
  EXPECT_EQ(ScreenRow(6), "");
  EXPECT_EQ(ScreenRow(7), At(10, "Descent to destination airport:  25 minutes"));
  EXPECT_EQ(ScreenRow(8), "");
  // 20 + 15 + 25 = 60.
  EXPECT_EQ(ScreenRow(9), At(10, "Total air time:  1 hours  0 minutes"));
  EXPECT_EQ(ScreenRow(10), "");
  EXPECT_EQ(ScreenRow(11), At(40, "IS THIS INFORMATION CORRECT ?  <Y/N>"));
  EXPECT_TRUE(BlankFrom(12, 1));
}

// Nine is the largest count that stays on one screen: a pause would swallow the "y" and the answer
// would not come.
TEST_F(Review, NineAltitudesWithoutAPause) {
  keys_.Type("y");
  EXPECT_EQ(RunReview(FlightOf(9)), "Y");
  EXPECT_EQ(ScreenRow(3), At(10, "Takeoff to first en route altitude:  20 minutes"));
  for (int i = 1; i <= 9; ++i) {
    // The first altitude stands at row 5, the ninth at row 13.
    EXPECT_EQ(ScreenRow(4 + i), At(10, OrdinalWords[i - 1] + " en route altitude:  " +
                                           std::to_string(30000 + 100 * (i - 1)) + " feet  " +
                                           std::to_string(9 + i) + " minutes"))
        << i;
  }
  EXPECT_EQ(ScreenRow(15), At(10, "Descent to destination airport:  25 minutes"));
  // 20 + (10 + ... + 18) + 25 = 171
  EXPECT_EQ(ScreenRow(17), At(10, "Total air time:  2 hours  51 minutes"));
  EXPECT_EQ(ScreenRow(19), At(40, "IS THIS INFORMATION CORRECT ?  <Y/N>"));
}

// Ten is the smallest count with a pause and 25 the largest flight. A run without keys shows the
// first page; a second run goes past it.
TEST_F(Review, TenAltitudesOrMorePauseBeforeTheTenth) {
  for (int n : {10, 25}) {
    SCOPED_TRACE(n);
    testsupport::ScriptedKeys pause;
    EXPECT_EQ(RunReview(FlightOf(n)), "(waiting)");
    EXPECT_EQ(ScreenRow(13), At(10, "9th en route altitude:  30800 feet  18 minutes"));
    EXPECT_EQ(ScreenRow(14), "");
    EXPECT_EQ(ScreenRow(15), At(10, "EXAMINE THE DATA FOR ERRORS:  TO CONTINUE, PRESS <C>"));
    // Its line ended: the cursor waits at the start of the next row.
    EXPECT_EQ(platform::CursorRow(), 16);
    EXPECT_EQ(platform::CursorColumn(), 1);

    testsupport::ScriptedKeys keys;
    // "x" is ignored at the pause, a small "c" continues, and "y" answers the question on the
    // second page.
    keys.Type("xc").Type("y");
    EXPECT_EQ(RunReview(FlightOf(n)), "Y");
    for (int i = 10; i <= n; ++i) {
      // The screen is cleared after the pause, so altitude 10 stands at row 1 and altitude 25 at
      // row 16.
      EXPECT_EQ(ScreenRow(i - 9), At(10, OrdinalWords[i - 1] + " en route altitude:  " +
                                             std::to_string(30000 + 100 * (i - 1)) + " feet  " +
                                             std::to_string(9 + i) + " minutes"))
          << i;
    }
    const int after = n - 9;
    EXPECT_EQ(ScreenRow(after + 1), "");
    EXPECT_EQ(ScreenRow(after + 2), At(10, "Descent to destination airport:  25 minutes"));
    // 45 is the climb of 20 plus the descent of 25. Ten altitudes add 145, giving 190 or 3 hours
    // 10 minutes; 25 add 550, giving 595 or 9 hours 55 minutes.
    int total = 45;
    for (int i = 0; i < n; ++i) total += 10 + i;
    // Both blanks are written out here, since to_string adds none to the number.
    const std::string time = std::to_string(total / 60) + " hours  " + std::to_string(total % 60) + " minutes";
    EXPECT_EQ(ScreenRow(after + 4), At(10, "Total air time:  " + time));
    EXPECT_EQ(ScreenRow(after + 6), At(40, "IS THIS INFORMATION CORRECT ?  <Y/N>"));
  }
}

// Twelve altitudes stop at the pause, three go straight to the question, so F1 is tried at both
// places. The empty answer sets it apart from "Y" and "N".
TEST_F(Review, FOneAtThePauseOrTheQuestionLeaves) {
  keys_.Press(F(1));
  EXPECT_EQ(RunReview(FlightOf(12)), "");
  EXPECT_EQ(mainprog::GoMain, mainprog::kTrue);
  mainprog::GoMain = mainprog::kFalse;
  testsupport::ScriptedKeys keys;
  // Routes and arms F1 again for the second run.
  flightentry::StartTripedit();
  keys.Press(F(1));
  EXPECT_EQ(RunReview(FlightOf(3)), "");
  EXPECT_EQ(mainprog::GoMain, mainprog::kTrue);
}

// --- The month entry ----------------------------------------------------------

class Month : public TripeditTest {
 protected:
  // A value that no entry produces, so a test can tell that the field has written its text.
  std::string date_ = "unset";
  int row_ = 4;
  std::string Run() {
    return RunToHandOver([&] {
      // Clears the screen before the question, as EnterDate does.
      platform::Cls();
      flightentry::EnterMonthYear(date_, row_, 15);
    });
  }
};

TEST_F(Month, TheQuestionScreen) {
  EXPECT_EQ(Run(), "(waiting)");
  EXPECT_TRUE(TextIs(1, 1, kBanner));
  EXPECT_TRUE(ColoursAre(1, 1, static_cast<int>(kBanner.size()), 15, 4));
  EXPECT_EQ(ScreenRow(4), At(15, "Date of flight (MM/YYYY) ?"));
  // 15 + 26 characters + 2 = 43.
  EXPECT_TRUE(CursorIs(4, 43, true));
  const char* examples[] = {
      "",
      "         Examples:",
      "",
      "         If 03/1990 is entered, average radiation levels for the",
      "         month March 1990 will be used.",
      "",
      "         If 00/1990 is entered, average radiation levels for the",
      "         year 1990 will be used.",
  };
  // The eight lines fill rows 5 to 12, the empty ones included; the check after the loop shows
  // that nothing follows.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(ScreenRow(5 + i), examples[i]) << 5 + i;
  EXPECT_TRUE(BlankFrom(13, 1));
}

TEST_F(Month, EachRefusalAtItsPlaceInGreenForItsTime) {
  struct Case {
    const char* typed;
    std::string message;
    double seconds;
  };
  // 13/1957 has both a bad month and a bad year and gets the message for the year, which fixes the
  // order of the checks. The blanks after "No such month" belong to the message: its colours are
  // checked over the full length.
  const std::vector<Case> cases = {
      {"1/1990", "     Use format", 2},
      {"01//199", "     Use format", 2},
      {"01/199", "     Use format", 2},
      {"12/1957", "     Program cannot process dates prior to 1958", 3},
      {"13/1957", "     Program cannot process dates prior to 1958", 3},  // year before month
      {"13/1990", "     No such month                                              ", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    testsupport::ScriptedKeys keys;
    testsupport::FakeClock clock;
    bool seen = false;
    // The message stands on the screen just while the program sleeps and is blanked afterwards, so
    // it has to be read from within the sleep. The seen flag proves that this happened.
    clock.onSleep = [&] {
      seen = true;
      EXPECT_TRUE(TextIs(5, 10, c.message));
      EXPECT_TRUE(ColoursAre(5, 10, static_cast<int>(c.message.size()), 10, 0));
      EXPECT_TRUE(TextIs(1, 1, kBanner));
    };
    TypeField(keys, c.typed);
    EXPECT_EQ(Run(), "(waiting)");
    EXPECT_TRUE(seen);
    EXPECT_NEAR(clock.Slept(), c.seconds, 0.01);
    // Blanked, the question asked again below the banner drawn once.
    EXPECT_TRUE(BlankFrom(5, 2));
    EXPECT_EQ(ScreenRow(4), At(15, "Date of flight (MM/YYYY) ?"));
    EXPECT_TRUE(TextIs(1, 1, kBanner));
    EXPECT_TRUE(CursorIs(4, 43, true));
    // A refused text stays in the caller's string until the next entry replaces it.
    EXPECT_EQ(date_, c.typed);
  }
}

TEST_F(Month, AcceptedMonthsAndTheWayOut) {
  // Month 00 stands for the whole year, and 1958 is the earliest year accepted.
  for (const char* typed : {"00/1990", "03/1990", "12/1958"}) {
    testsupport::ScriptedKeys keys;
    TypeField(keys, typed);
    EXPECT_EQ(Run(), "(returned)");
    EXPECT_EQ(date_, typed);
    // The examples are gone as well once a month is accepted.
    for (int row = 5; row <= 20; ++row) EXPECT_TRUE(BlankFrom(row, 1)) << row;
  }
  // A text beginning with a number above 99999 is erased without a message.
  testsupport::ScriptedKeys big;
  TypeField(big, "1234567");
  EXPECT_EQ(Run(), "(waiting)");
  EXPECT_EQ(ScreenRow(4), At(15, "Date of flight (MM/YYYY) ?"));
  // The refusals with a message sleep for 2 or 3 seconds; no sleep means that none was shown.
  EXPECT_EQ(clock_.Slept(), 0);

  testsupport::ScriptedKeys f1;
  flightentry::StartTripedit();
  // F1 in the middle of the text ends the field and keeps what was typed, so callers must look at
  // GoMain before they use the date.
  f1.Type("03/1").Press(F(1));
  EXPECT_EQ(Run(), "(returned)");
  EXPECT_EQ(date_, "03/1");
  EXPECT_EQ(mainprog::GoMain, mainprog::kTrue);
}

// The flag can be TRUE before a field starts. The field then has to return an empty text without
// reading a key; otherwise it would wait on a screen that the airport list has replaced.
TEST_F(Month, AFieldReachedWithFFiveSetEndsAtOnce) {
  flightentry::F5Flag = mainprog::kTrue;
  std::string text = "unset";
  flightentry::InputField(4, 15, "0123456789", 99, 0, 2, text);
  EXPECT_EQ(text, "");
  // The script holds no keys, so one attempt to read would be counted here.
  EXPECT_EQ(keys_.ExhaustedReads(), 0);
  // F1 where the caller disarmed it: the field goes on to an accepted text.
  flightentry::F5Flag = mainprog::kFalse;
  platform::DisarmKeyEvent(platform::EventKey::kF1);
  // The disarmed F1 neither ends the field nor puts anything into its text: "7" alone is accepted
  // and GoMain stays FALSE.
  keys_.Press(F(1)).Type("7").Press(kEnter);
  flightentry::InputField(4, 15, "0123456789", 99, 0, 2, text);
  EXPECT_EQ(text, "7");
  EXPECT_EQ(mainprog::GoMain, mainprog::kFalse);
}

}  // namespace
