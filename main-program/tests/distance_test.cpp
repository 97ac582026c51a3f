// Airport distance through INVERSE.DAT, the arclen child run and
// INVERSE.SAV, with arclen played by the fake process runner.
#include "main-program/distance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "testsupport/fake-process-runner.h"
#include "testsupport/temp-work-dir.h"

namespace mainprog {
namespace {

// INVERSE.SAV as arclen writes it: the metres lead the fifth line.
std::string SavFile(const std::string& fifthLine) {
  // The first four lines are filler; only their number matters, since the answer is found by its
  // position as the fifth line.
  return "INVERSE SOLUTION\r\nFROM 40 30 0 N\r\nTO 33 54 0 S\r\nELLIPSOID\r\n" + fifthLine + "\r\n";
}

class Distance : public ::testing::Test {
 protected:
  // arclen answers with `sav`; INVERSE.DAT as it found it is kept.
  void ArclenAnswers(std::string sav) {
    // The script runs later, inside RouteDistance, so it holds its own copy of the text. What the
    // child finds is recorded before it writes its answer; the other way round, a new INVERSE.SAV
    // would be taken for an old one.
    runner_.Script("ARCLEN", [this, sav](const std::vector<std::string>&, std::string&) {
      seenDat_ = platform::FileExists("INVERSE.DAT") ? platform::ReadWholeFile("INVERSE.DAT")
                                                     : std::string("(missing)");
      seenOldSav_ = platform::FileExists("INVERSE.SAV") != 0;
      // An empty text plays a child that returns 0 but writes no answer.
      if (!sav.empty()) testsupport::WriteFileBytes("INVERSE.SAV", sav);
      return 0;
    });
  }

  testsupport::TempWorkDir dir_;
  testsupport::FakeProcessRunner runner_;
  std::string seenDat_;
  bool seenOldSav_ = false;
};

// INVERSE.DAT has three lines for each of the four coordinates: the signed decimal degrees and
// then two zeros. Numbers that are not negative carry a blank in place of the sign. The distance
// is 185200 / 1852 = 100.
TEST_F(Distance, WritesThePositionsRunsArclenAndReadsTheMetres) {
  ArclenAnswers(SavFile("185200, 123.456, 303.2"));
  platform::Locate(10, 10);
  platform::Print("before");
  float distance = -1;
  RouteDistance(40.5f, 0.0f, -33.9f, -151.25f, distance);

  EXPECT_EQ(seenDat_,
            " 40.5\r\n0\r\n0\r\n"
            " 0\r\n0\r\n0\r\n"
            "-33.9\r\n0\r\n0\r\n"
            "-151.25\r\n0\r\n0\r\n");
  ASSERT_EQ(runner_.calls().size(), 1u);
  EXPECT_EQ(runner_.calls()[0].program, "arclen");
  EXPECT_TRUE(runner_.calls()[0].args.empty());
  EXPECT_FLOAT_EQ(distance, 100.0f);
  EXPECT_EQ(platform::RowText(10), std::string(80, ' '));  // the screen is cleared after
}

TEST_F(Distance, MetresConvertAtOneNauticalMilePer1852) {
  struct Case {
    std::string fifthLine;
    float miles;
  };
  const Case cases[] = {{"1852", 1.0f},
                        {" 5556000 ", 3000.0f},
                        {"18520.0,1,2", 10.0f},
                        {"0", 0.0f},
                        {"1.852E+07", 10000.0f}};
  for (const Case& c : cases) {
    ArclenAnswers(SavFile(c.fifthLine));
    float distance = -1;
    RouteDistance(10, 20, 30, 40, distance);
    // The tolerance scales with the expected miles, so the case of 0 metres must give exactly 0.
    EXPECT_NEAR(distance, c.miles, c.miles * 1e-6f) << c.fifthLine;
  }
}

// The old answer has to be gone before arclen runs, whatever the letter case of its name.
// Otherwise a child that writes nothing would hand this flight the 100 miles of an earlier one.
// The caller's distance keeps its -1 when the call fails.
TEST_F(Distance, AnAnswerLeftByAnEarlierFlightIsNeverRead) {
  testsupport::WriteFileBytes("Inverse.Sav", SavFile("185200"));
  ArclenAnswers("");  // arclen writes nothing this time
  float distance = -1;
  try {
    RouteDistance(10, 20, 30, 40, distance);
    FAIL() << "no error";
  } catch (const platform::BasicError& error) {
    EXPECT_EQ(error.number(), platform::kFileNotFound);
    EXPECT_EQ(platform::StandardMessage(error.number()), "File not found");
  }
  EXPECT_FALSE(seenOldSav_);
  EXPECT_EQ(distance, -1);
}

// A short answer is told apart from a missing one by its error number, and four lines is the
// closest miss.
TEST_F(Distance, AnswerOfFewerThanFiveLinesIsInputPastEndOfFile) {
  for (const std::string sav : {"ONE\r\nTWO\r\nTHREE\r\nFOUR\r\n", "ONE\r\nTWO\r\n"}) {
    ArclenAnswers(sav);
    float distance = -1;
    try {
      RouteDistance(10, 20, 30, 40, distance);
      FAIL() << "no error for " << sav;
    } catch (const platform::BasicError& error) {
      EXPECT_EQ(error.number(), platform::kInputPastEndOfFile) << sav;
    }
  }
}

// The old file is longer than the new text, so writing over it without truncating would leave a
// remainder at the end.
TEST_F(Distance, InverseDatReplacesAnOldOne) {
  testsupport::WriteFileBytes("inverse.dat", "old positions, much longer than the new ones\r\n");
  ArclenAnswers(SavFile("1852"));
  float distance = 0;
  RouteDistance(-1.5f, 2.25f, 3, -4, distance);
  EXPECT_EQ(seenDat_, "-1.5\r\n0\r\n0\r\n 2.25\r\n0\r\n0\r\n 3\r\n0\r\n0\r\n-4\r\n0\r\n0\r\n");
}

}  // namespace
}  // namespace mainprog
