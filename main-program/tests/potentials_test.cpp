// The heliocentric potential of a month from the user's list mordates.2k
// and the shipped list mv-dates.l99.
#include "main-program/potentials.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/errors.h"
#include "testsupport/temp-work-dir.h"

namespace mainprog {
namespace {

// Writes small versions of the two potential lists into a temporary directory and checks which
// line answers for a month. The user list is searched first and its last matching line counts;
// otherwise the first match in the shipped list does. Lookup wraps the two output arguments of
// PotentialLookup, and the status tells which list answered. The parser for a single line is
// tested separately at the end.
class PotentialLookupTest : public ::testing::Test {
 protected:
  struct Found {
    float potential;
    float status;
  };
  static Found Lookup(std::string_view month) {
    // Both outputs start at values that no case expects, so an output left unset shows up as a
    // failure.
    Found found{12345.0f, 99.0f};
    PotentialLookup(month, found.potential, found.status);
    return found;
  }
  testsupport::TempWorkDir dir_;
};

TEST_F(PotentialLookupTest, UserListFirstItsLastLineCounts) {
  // 03/2021 stands in both lists and twice in this one: 590 must win over the earlier 560 and over
  // the shipped 500.
  testsupport::WriteFileBytes("mordates.2k", "03/2021,  560\r\n04/2021,  570\r\n03/2021,  590\r\n");
  testsupport::WriteFileBytes("mv-dates.l99", "03/2021,500\r\n05/2021,510\r\n05/2021,520\r\n");
  struct Case {
    const char* month;
    float potential, status;
  };
  const std::vector<Case> cases = {
      {"03/2021", 590, kPotentialInUserList},     // entered twice: the later line
      {"04/2021", 570, kPotentialInUserList},
      {"05/2021", 510, kPotentialInShippedList},  // the shipped list: its first line
      {"06/2021", kNoPotential, kPotentialNotFound},
  };
  for (const auto& c : cases) {
    const Found found = Lookup(c.month);
    // Exact comparison works because these whole numbers are represented exactly in a float.
    EXPECT_EQ(found.potential, c.potential) << c.month;
    EXPECT_EQ(found.status, c.status) << c.month;
  }
}

TEST_F(PotentialLookupTest, MonthsCompareWholeAgainstWhole) {
  testsupport::WriteFileBytes("mv-dates.l99",
                              "03/2021,500\r\n  00/2021  ,  480  \r\n12/1999, 1200\r\n");
  struct Case {
    const char* month;
    float potential;
  };
  // The stored months may have blanks around them, but the month asked for must match in full.
  // "3/2021" is not taken as "03/2021", and a text one character short or long finds nothing.
  const std::vector<Case> cases = {
      {"03/2021", 500}, {"00/2021", 480}, {"12/1999", 1200},
      {"3/2021", kNoPotential}, {"03/202", kNoPotential}, {"03/20211", kNoPotential},
      {"", kNoPotential},
  };
  for (const auto& c : cases) EXPECT_EQ(Lookup(c.month).potential, c.potential) << c.month;
}

TEST_F(PotentialLookupTest, WithoutTheUserListTheShippedListAnswers) {
  // The name is in upper case here and in lower case in the other tests; the look-up has to find
  // the file either way.
  testsupport::WriteFileBytes("MV-DATES.L99", "07/1999,  900\r\n");
  const Found found = Lookup("07/1999");
  EXPECT_EQ(found.potential, 900.0f);
  EXPECT_EQ(found.status, kPotentialInShippedList);
}

// A user line without a usable number counts as absent, so 01/2020 falls through to the shipped
// 500. Ctrl-Z ends the list, yet the 06/2020 line directly before it still counts. The string
// literal is split after \x1A because the digits of 07 would otherwise be read as part of the hex
// escape.
TEST_F(PotentialLookupTest, MalformedLinesArePassedOver) {
  // Neither list's bad lines end the look-up or shift the lines after them.
  testsupport::WriteFileBytes("mordates.2k",
                              "01/2020 610\r\n02/2020,\r\n\r\n03/2020,abc\r\n04/2020,  640\r\n"
                              "05/2020\r\n08/2020,  1E99\r\n06/2020,  660\x1A" "07/2020, 670\r\n");
  // 1E39 is beyond the largest float, about 3.4E38, so the first 08/2020 line is skipped and the
  // next one gives 680.
  testsupport::WriteFileBytes("mv-dates.l99",
                              "no comma here\r\n01/2020,  500\r\n08/2020,  1E39\r\n08/2020,  680\r\n");
  struct Case {
    const char* month;
    float potential, status;
  };
  const std::vector<Case> cases = {
      {"01/2020", 500, kPotentialInShippedList},
      {"02/2020", kNoPotential, kPotentialNotFound},
      {"03/2020", kNoPotential, kPotentialNotFound},
      {"04/2020", 640, kPotentialInUserList},
      {"05/2020", kNoPotential, kPotentialNotFound},
      {"06/2020", 660, kPotentialInUserList},
      {"07/2020", kNoPotential, kPotentialNotFound},  // after the Ctrl-Z
      {"08/2020", 680, kPotentialInShippedList},      // both overflowing lines passed over
  };
  for (const auto& c : cases) {
    const Found found = Lookup(c.month);
    EXPECT_EQ(found.potential, c.potential) << c.month;
    EXPECT_EQ(found.status, c.status) << c.month;
  }
}

TEST_F(PotentialLookupTest, TheShippedListMustExist) {
  testsupport::WriteFileBytes("mordates.2k", "03/2021,  560\r\n");
  EXPECT_EQ(Lookup("03/2021").potential, 560.0f);  // found before the shipped list is needed
  try {
    // The user list has no such month, so the shipped list is now needed and its absence has to
    // surface as an error.
    Lookup("04/2021");
    FAIL() << "a missing mv-dates.l99 is an error, not a month without potential";
  } catch (const platform::BasicError& e) {
    EXPECT_EQ(e.number(), platform::kFileNotFound);
  }
}

TEST(ParsePotentialLine, ReadsTheLineFormsOfBothLists) {
  struct Case {
    const char* line;
    bool parsed;
    const char* month;
    float potential;
  };
  // Blanks around either part are dropped, and zero is a valid potential, distinct from a missing
  // number. A value too large for a float rejects the line whether it is positive or negative.
  const std::vector<Case> cases = {
      {"03/2021,  560", true, "03/2021", 560},  // as the user's additions are written
      {"03/2021,560", true, "03/2021", 560},
      {"  03/2021 , 560 ", true, "03/2021", 560},
      {"00/2021,  0", true, "00/2021", 0},
      {"03/2021,  2000", true, "03/2021", 2000},
      {"03/2021,.5E3", true, "03/2021", 500},
      {"03/2021 560", false, "", 0},
      {"03/2021,", false, "", 0},
      {"03/2021,   ", false, "", 0},
      {"03/2021,MV", false, "", 0},
      {"03/2021,1E99", false, "", 0},  // too large for a single
      {"03/2021,-1E40", false, "", 0},
      {"", false, "", 0},
  };
  for (const auto& c : cases) {
    const auto parsed = ParsePotentialLine(c.line);
    // This must stop the test on a mismatch, since the lines below read the parsed value.
    ASSERT_EQ(parsed.has_value(), c.parsed) << '"' << c.line << '"';
    if (!parsed) continue;
    EXPECT_EQ(parsed->month, c.month) << c.line;
    EXPECT_EQ(parsed->potential, c.potential) << c.line;
  }
}

}  // namespace
}  // namespace mainprog
