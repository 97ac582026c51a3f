// The altitude profile reader: the line count check (code 6), the altitude
// ceilings of both runs (code 7), and where it leaves the flight file.
#include "main-program/altitude-profile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main-program/flight-file.h"
#include "platform/errors.h"

namespace mainprog {
namespace {

using platform::TextInput;

std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += line + "\r\n";
  return out;
}

// Lines 5 to N + 8 of a record: what the reader is given.
std::string Tail(const std::vector<std::string>& lines) { return Lines(lines); }

// A complete record: four header lines, then N, climb, one altitude line, descent and the
// separator. It has to be well formed, because some tests let the reader run into it.
const std::string kNextRecord =
    Lines({"NEXT", "08/1999", "JFK", "LHR", "1", "20", "35000,  120", "25", "___________"});

// Reads the profile, then checks that the next record starts where the
// reader left the file.
AltitudeProfileRead ReadThenExpectNext(const std::string& tail, AltitudeProfile& profile,
                                       const AltitudeProfileRules& rules = kKovamainProfileRules) {
  // Putting a known record behind the tail catches both kinds of misplacement: a reader that stops
  // early leaves profile lines to be taken as the header, and one that goes too far loses the
  // title. A failed EXPECT here does not stop the calling test, which still gets the result.
  TextInput in = TextInput::FromBytes(tail + kNextRecord);
  const AltitudeProfileRead read = ReadAltitudeProfile(in, profile, rules);
  FlightHeader header;
  EXPECT_TRUE(ReadFlightHeader(in, header));
  EXPECT_EQ(header.title, "NEXT");
  return read;
}

// The same flight in several layouts must give the same numbers, so blanks, indentation, the
// separator character and the line ends carry no meaning. The tables count from 1, and sumMin
// covers only the cruise minutes, 60 + 300 + 245 = 605, without climb and descent.
TEST(ReadAltitudeProfile, ReadsAWellFormedProfile) {
  const std::vector<std::pair<const char*, std::string>> forms = {
      {"BIG form", Tail({"3", "20", "31000,  60", "35000,  300", "39000,  245", "25", "___________"})},
      {"SHORT form", Tail({" 3 ", " 20 ", " 31000 ,  60 ", " 35000 ,  300 ", " 39000 ,  245 ", " 25 ",
                           "___________"})},
      {"no blanks", Tail({"3", "20", "31000,60", "35000,300", "39000,245", "25", "___________"})},
      {"indented separator",
       Tail({"3", "20", "31000,  60", "35000,  300", "39000,  245", "25", "     ___________"})},
      {"hyphen separator", Tail({"3", "20", "31000,  60", "35000,  300", "39000,  245", "25", "-----"})},
      {"LF line ends", "3\n20\n31000,  60\n35000,  300\n39000,  245\n25\n___________\n"},
  };
  for (const auto& [form, tail] : forms) {
    AltitudeProfile profile;
    const AltitudeProfileRead read = ReadThenExpectNext(tail, profile);
    EXPECT_EQ(read.errorCode, 0) << form;
    EXPECT_FALSE(read.endOfFile) << form;
    EXPECT_EQ(profile.n, 3.0f) << form;
    EXPECT_EQ(profile.Count(), 3) << form;
    EXPECT_EQ(profile.climbMinutes, 20.0f) << form;
    EXPECT_EQ(profile.alt[1], 31.0f) << form;
    EXPECT_EQ(profile.alt[2], 35.0f) << form;
    EXPECT_EQ(profile.alt[3], 39.0f) << form;
    EXPECT_EQ(profile.minutes[1], 60.0f) << form;
    EXPECT_EQ(profile.minutes[2], 300.0f) << form;
    EXPECT_EQ(profile.minutes[3], 245.0f) << form;
    EXPECT_EQ(profile.descentMinutes, 25.0f) << form;
    EXPECT_EQ(profile.sumMin, 605.0f) << form;
  }
}

// The expected values are divided in long double and rounded once to single, since dividing in
// single or multiplying by 0.001 could end in a different last bit. The minutes 1.5 and 2.25 are
// exact in binary, so their sum can be compared exactly.
TEST(ReadAltitudeProfile, AltitudesAreThousandsOfFeetAsSingles) {
  AltitudeProfile profile;
  const auto read = ReadThenExpectNext(Tail({"2", "20", "33333,  1.5", "1001,  2.25", "25", "_____"}),
                                       profile);
  ASSERT_EQ(read.errorCode, 0);
  EXPECT_EQ(profile.alt[1], static_cast<float>(33333.0L / 1000.0L));
  EXPECT_EQ(profile.alt[2], static_cast<float>(1001.0L / 1000.0L));
  EXPECT_EQ(profile.sumMin, 3.75f);
}

TEST(ReadAltitudeProfile, SumminIsOneSumStoredOnce) {
  // 2^24 + 1 + 1: rounding after each term to a single would lose both ones
  // (2^24 + 1 ties to 2^24); the sum of the three, stored once, keeps them.
  AltitudeProfile profile;
  const auto read = ReadThenExpectNext(
      Tail({"3", "20", "30000,  16777216", "31000,  1", "32000,  1", "25", "___________"}), profile);
  ASSERT_EQ(read.errorCode, 0);
  EXPECT_EQ(profile.minutes[1], 16777216.0f);
  EXPECT_EQ(profile.sumMin, 16777218.0f);
}

// A good record has N + 3 lines before its separator, but counting them is not enough. N of 0 with
// three lines and N of -1 with two both fit that formula, so the value of N is checked as well,
// and so is the number of values on a line. After each refusal the reader still goes on to the
// separator, so one bad flight does not spoil the next.
TEST(ReadAltitudeProfile, RefusesProfilesThatDoNotMatchTheirCount) {
  struct Case {
    const char* what;
    std::string tail;
  };
  const std::vector<Case> cases = {
      {"descent line missing", Tail({"2", "20", "35000,  120", "37000,  200", "___________"})},
      {"one altitude line too many",
       Tail({"2", "20", "35000,  120", "37000,  200", "39000,  100", "25", "___________"})},
      {"one altitude line too few", Tail({"3", "20", "35000,  120", "37000,  200", "25", "___________"})},
      {"N of 0", Tail({"0", "20", "25", "___________"})},
      {"N not whole", Tail({"1.5", "20", "35000,  120", "25", "___________"})},
      {"N negative", Tail({"-1", "20", "___________"})},
      {"an altitude line of one value", Tail({"2", "20", "35000", "37000,  200", "25", "___________"})},
      {"an altitude line of three values",
       Tail({"2", "20", "35000,  120,  5", "37000,  200", "25", "___________"})},
      {"descent line of two values", Tail({"1", "20", "35000,  120", "25,  30", "___________"})},
  };
  for (const auto& c : cases) {
    AltitudeProfile profile;
    const AltitudeProfileRead read = ReadThenExpectNext(c.tail, profile);
    EXPECT_EQ(read.errorCode, 6) << c.what;
    EXPECT_FALSE(read.endOfFile) << c.what;
  }
}

// The files for 21 and 25 are consistent in themselves and are refused only for their size. Count
// must stay within the limit even after the refusal, because a loop up to Count would otherwise
// leave the tables. With n of 20 the last line has i = 19, so alt[20] is (30000 + 1900) / 1000 =
// 31.9.
TEST(ReadAltitudeProfile, NeverHoldsMoreThanTwentyAltitudes) {
  for (int n : {20, 21, 25}) {
    std::vector<std::string> lines = {std::to_string(n), "20"};
    for (int i = 0; i < n; ++i) lines.push_back(std::to_string(30000 + 100 * i) + ",  10");
    lines.push_back("25");
    lines.push_back("___________");
    AltitudeProfile profile;
    const AltitudeProfileRead read = ReadThenExpectNext(Tail(lines), profile);
    EXPECT_EQ(read.errorCode, n <= 20 ? 0 : 6) << n;
    EXPECT_LE(profile.Count(), kMaxEnRouteAltitudes) << n;
    if (n == 20) {
      EXPECT_EQ(profile.alt[20], 31.9f);
      EXPECT_EQ(profile.sumMin, 200.0f);
    }
  }
}

TEST(ReadAltitudeProfile, ASeparatorShorterThanFiveIsNotOne) {
  // The count runs on into the next record, up to its separator.
  const std::string tail = Tail({"1", "20", "35000,  120", "25", "____"});
  // Two copies are needed: the first is swallowed up to its separator as part of the bad record,
  // and the header read below belongs to the second.
  TextInput in = TextInput::FromBytes(tail + kNextRecord + kNextRecord);
  AltitudeProfile profile;
  EXPECT_EQ(ReadAltitudeProfile(in, profile).errorCode, 6);
  FlightHeader header;
  ASSERT_TRUE(ReadFlightHeader(in, header));
  EXPECT_EQ(header.title, "NEXT");
}

// Both ceilings are inclusive, 60000 feet for one set of rules and 87298 for the other. 60000.5 is
// refused, so the value is not rounded to whole feet before the check. A refusal with code 7 also
// leaves the file at the next record.
TEST(ReadAltitudeProfile, AltitudeCeilingOfEachRun) {
  struct Case {
    const char* feet;
    const AltitudeProfileRules* rules;
    int code;
  };
  const std::vector<Case> cases = {
      {"60000", &kKovamainProfileRules, 0},     {"60001", &kKovamainProfileRules, 7},
      {"60000.5", &kKovamainProfileRules, 7},   {"87298", &kTripdoseProfileRules, 0},
      {"87299", &kTripdoseProfileRules, 7},     {"60001", &kTripdoseProfileRules, 0},
  };
  for (const auto& c : cases) {
    // The high altitude is the second one: the largest of all counts.
    AltitudeProfile profile;
    const auto read = ReadThenExpectNext(
        Tail({"3", "20", "35000,  60", std::string(c.feet) + ",  60", "1000,  60", "25", "___________"}),
        profile, *c.rules);
    EXPECT_EQ(read.errorCode, c.code) << c.feet;
    EXPECT_FALSE(read.endOfFile) << c.feet;
  }
}

// The end of the file before a separator gives code 6 together with endOfFile, which is how a
// caller can tell it from a bad record that has others behind it. This holds even when all the
// numbers were present, as in "no separator". Ctrl-Z ends the text, so the separator after it does
// not count.
TEST(ReadAltitudeProfile, TellsWhenTheFlightFileEndsInsideTheProfile) {
  struct Case {
    const char* what;
    std::string tail;
  };
  const std::vector<Case> cases = {
      {"nothing left", ""},
      {"N only", Lines({"1"})},
      {"no separator", Lines({"1", "20", "35000,  120", "25"})},
      {"trailing empty line, no separator", Lines({"1", "20", "35000,  120", "25", ""})},
      {"Ctrl-Z before the separator", Lines({"1", "20", "35000,  120", "25"}) + "\x1A" + "___________"},
  };
  for (const auto& c : cases) {
    TextInput in = TextInput::FromBytes(c.tail);
    AltitudeProfile profile;
    for (const auto* rules : {&kKovamainProfileRules, &kTripdoseProfileRules}) {
      // Each set of rules starts from its own copy; a reader already at its end would give the
      // second set an empty file and the same result for the wrong reason.
      TextInput again = in;
      const AltitudeProfileRead read = ReadAltitudeProfile(again, profile, *rules);
      EXPECT_EQ(read.errorCode, 6) << c.what;
      EXPECT_TRUE(read.endOfFile) << c.what;
      EXPECT_TRUE(again.AtEnd()) << c.what;
    }
  }
}

// Both flights go into the same profile object. The second has one altitude, so without clearing,
// index 2 would still hold the 37.0 and 200 of the first flight.
TEST(ReadAltitudeProfile, StartsEveryFlightWithEmptyTables) {
  TextInput in = TextInput::FromBytes(
      Tail({"2", "20", "35000,  120", "37000,  200", "25", "___________"}) +
      Tail({"1", "10", "20000,  30", "15", "___________"}));
  AltitudeProfile profile;
  ASSERT_EQ(ReadAltitudeProfile(in, profile).errorCode, 0);
  ASSERT_EQ(ReadAltitudeProfile(in, profile).errorCode, 0);
  EXPECT_EQ(profile.alt[1], 20.0f);
  EXPECT_EQ(profile.alt[2], 0.0f);
  EXPECT_EQ(profile.minutes[2], 0.0f);
  EXPECT_EQ(profile.sumMin, 30.0f);
}

// The trap runs the step and returns 0 or the number of the error it caught, so the caller can go
// on with the next step. File not found is the exception and passes through to the caller.
TEST(AltProfileTrap, GoesOnAfterAFailedStepExceptAMissingFile) {
  EXPECT_EQ(AltProfileTrap([] {}), 0);
  EXPECT_EQ(AltProfileTrap([] { platform::Fail(platform::kDeviceUnavailable); }),
            platform::kDeviceUnavailable);
  EXPECT_EQ(AltProfileTrap([] { platform::Fail(platform::kInputPastEndOfFile); }),
            platform::kInputPastEndOfFile);
  try {
    AltProfileTrap([] { platform::Fail(platform::kFileNotFound); });
    FAIL() << "File not found must not be trapped";
  } catch (const platform::BasicError& e) {
    EXPECT_EQ(e.number(), platform::kFileNotFound);
  }
}

// With kKovamainProfileRules the failed climb line leaves climbMinutes at 0, the lines after it
// are still read and errorCode stays 0, so the code alone does not reveal the trapped error. With
// kTripdoseProfileRules the same line throws.
TEST(ReadAltitudeProfile, TrappedErrorsGoOnOnlyInKovamainsRun) {
  // A value beyond the range of a single fails with "Overflow".
  const std::string tail = Tail({"1", "1E99", "35000,  120", "25", "___________"});
  AltitudeProfile profile;
  const auto read = ReadThenExpectNext(tail, profile, kKovamainProfileRules);
  EXPECT_EQ(read.errorCode, 0);
  EXPECT_EQ(profile.climbMinutes, 0.0f);
  EXPECT_EQ(profile.alt[1], 35.0f);

  // Calls the reader directly, because the expected exception would skip the helper's look at the
  // next record.
  TextInput in = TextInput::FromBytes(tail);
  try {
    ReadAltitudeProfile(in, profile, kTripdoseProfileRules);
    FAIL() << "TRIPDOSE's run ends on the error";
  } catch (const platform::BasicError& e) {
    EXPECT_EQ(e.number(), platform::kOverflow);
  }
}

}  // namespace
}  // namespace mainprog
