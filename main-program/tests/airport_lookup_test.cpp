// Airport look-up by code: the coordinate fields, the bisection, the alias
// file and the order of the three airport data files.
#include "main-program/airport-lookup.h"
#include "main-program/basic-text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "testsupport/airport-files.h"
#include "testsupport/temp-work-dir.h"

namespace mainprog {
namespace {

using testsupport::Airport;
using testsupport::WriteAirportFile;

// Blank-fills to the stored field width, as the look-up returns a city with its padding. A text
// longer than `width` would be cut.
std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// An airport whose position and elevation fields are given as stored.
mainprog::AirportRecord Stored(std::string_view code, std::string_view city, std::string_view latitude,
                               std::string_view longitude, std::string_view elevation) {
  return Airport(code, city, "AIRPORT", latitude, longitude, elevation);
}

// Takes the parts unsigned; the tests put the minus sign in front of the whole result, since a
// negative `d` with positive minutes would move the value towards zero. Degrees(0, 27, 40) is
// 0.4611.
double Degrees(double d, double m, double s) { return d + m / 60.0 + s / 3600.0; }

TEST(DecodeCoordField, HemisphereAndHundredthsOfEachForm) {
  struct Case {
    const char* field;
    double expected;
  };
  // Both positions leave out the tenths digit on purpose: "4038235{" holds 23.5 seconds but must
  // decode to 40 degrees 38 minutes 23 seconds. Tenths count only when the mark is a letter from J
  // to R, as in "07346402K", where the 2 and the K (2) make 22 hundredths of a second.
  const double lat = Degrees(40, 38, 23);
  const double lon = Degrees(73, 46, 40);
  std::vector<Case> cases = {
      {"4038235{", -lat},  // as the editor writes south
      {"4038235|", -lat},
      {"4038235}", -lat},
      {"40382350", lat},  // as the editor writes north
      {"40382357", lat},  // any digit is north and adds nothing
      {"4038235 ", lat},
      {"073464000", lon},   // west
      {"07346400{", -lon},  // east
      {"07346402K", -(lon + 22 / 360000.0)},
      {"00000000", 0.0},
      {"9000000{", -90.0},
      {"180000000", 180.0},
  };
  // "J" to "R" stand for the digits 1 to 9 after the tenths digit.
  const std::string letters = "JKLMNOPQR";
  // Owns the texts that the cases point into, so it has to outlive the checking loop below.
  std::vector<std::string> fields;
  for (int digit = 1; digit <= 9; ++digit) {
    fields.push_back(std::string("4038235") + letters[digit - 1]);
  }
  // A second loop is needed because push_back may move the strings of `fields`, which would leave
  // pointers taken earlier dangling. By now the vector no longer grows.
  for (int digit = 1; digit <= 9; ++digit) {
    // The tenths digit 5 gives 50 hundredths and the letter adds its digit: J makes 51 hundredths,
    // R makes 59. A degree has 360000 hundredths of a second.
    cases.push_back({fields[digit - 1].c_str(), -(lat + (50 + digit) / 360000.0)});
  }
  for (const auto& c : cases) {
    // Compares exactly, without a tolerance: the decoder must give the very float that the double
    // result rounds to.
    EXPECT_EQ(DecodeCoordField(c.field), static_cast<float>(c.expected)) << c.field;
  }
}

// Runs the encoder and the decoder against each other, so a change to the field layout in just one
// of them fails here. The tenths passed in are lost on the way back (38.9 seconds east returns as
// 38), and a small "w" must work like a capital one.
TEST(DecodeCoordField, FieldsAsTheEditorWritesThem) {
  using mainprog::CoordAxis;
  struct Case {
    CoordAxis axis;
    int degrees, minutes, seconds, tenths;
    char hemisphere;
    double expected;
  };
  const std::vector<Case> cases = {
      {CoordAxis::kLatitude, 40, 38, 23, 5, 'N', Degrees(40, 38, 23)},
      {CoordAxis::kLatitude, 33, 56, 33, 0, 'S', -Degrees(33, 56, 33)},
      {CoordAxis::kLongitude, 151, 10, 38, 9, 'E', -Degrees(151, 10, 38)},
      {CoordAxis::kLongitude, 118, 24, 29, 1, 'w', Degrees(118, 24, 29)},
      {CoordAxis::kLongitude, 0, 0, 0, 0, 'E', 0.0},
  };
  for (const auto& c : cases) {
    const std::string field =
        mainprog::EncodeCoordField(c.axis, c.degrees, c.minutes, c.seconds, c.tenths, c.hemisphere);
    EXPECT_EQ(DecodeCoordField(field), static_cast<float>(c.expected)) << field;
  }
  // Every stored mark, through the builder of raw fields.
  for (char mark : std::string("{|}0123456789")) {
    const std::string field =
        mainprog::CoordFieldWithMark(CoordAxis::kLatitude, 12, 34, 56, 7, mark);
    const double whole = Degrees(12, 34, 56);
    // The marks "{", "|" and "}" have character codes above "9", so this one comparison separates
    // the southern marks from the digits.
    EXPECT_EQ(DecodeCoordField(field), static_cast<float>(mark > '9' ? -whole : whole)) << field;
  }
  for (char mark : std::string("JKLMNOPQR")) {
    const std::string field =
        mainprog::CoordFieldWithMark(CoordAxis::kLongitude, 123, 4, 5, 6, mark);
    // The field has 6 tenths, so J gives 61 hundredths and R gives 69. The subtraction works
    // because J to R are consecutive character codes.
    const int hundredths = 60 + (mark - 'J' + 1);
    EXPECT_EQ(DecodeCoordField(field), static_cast<float>(-(Degrees(123, 4, 5) + hundredths / 360000.0)))
        << field;
  }
}

// The field counts tenths of a foot, hence the division by 10000: "012340" is 1234 feet, or 1.234.
// The minus sign may stand first or after leading zeros, so "00-300" and "-00300" are both 30 feet
// below zero.
TEST(DecodeElevation, TenthsOfFeetToThousandsOfFeet) {
  struct Case {
    const char* field;
    float expected;
  };
  const std::vector<Case> cases = {
      {"012340", static_cast<float>(12340.0L / 10000.0L)},
      {"00-300", static_cast<float>(-300.0L / 10000.0L)},
      {"-00300", static_cast<float>(-300.0L / 10000.0L)},
      {"000000", 0.0f},
      {"143330", static_cast<float>(143330.0L / 10000.0L)},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeElevation(c.field), c.expected) << c.field;
}

// The same fields divided by 10 instead, which keeps half feet: "000135" is 13.5.
TEST(DecodeElevation, InFeetForTheScreens) {
  struct Case {
    const char* field;
    float feet;
  };
  const std::vector<Case> cases = {
      {"012340", 1234.0f}, {"00-110", -11.0f}, {"00-300", -30.0f}, {"000130", 13.0f},
      {"000135", 13.5f},   {"000000", 0.0f},   {"-00300", -30.0f}, {"143330", 14333.0f},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeElevation(c.field, ElevationUnit::kFeet), c.feet) << c.field;
  }
}

// Unlike DecodeCoordField, the parts keep the tenths: "4038235{" splits into 40, 38 and 235, and
// seconds() gives 23.5. The caller states the width of the degrees, 2 for a latitude and 3 for a
// longitude. "N" counts as south here because it is one of the letters J to R. A field that ends
// early reads as 0 in the absent parts, with no southern or eastern mark.
TEST(DecodeCoordParts, ReadsDegreesMinutesTenthsAndTheMark) {
  struct Case {
    const char* field;
    std::size_t degreesWidth;
    double degrees, minutes, tenths;
    bool southOrEast;
  };
  const std::vector<Case> cases = {
      {"4038235{", 2, 40, 38, 235, true},   {"40382350", 2, 40, 38, 235, false},
      {"4038235N", 2, 40, 38, 235, true},   {"07328590{", 3, 73, 28, 590, true},
      {"073464000", 3, 73, 46, 400, false},  {"0000000|", 2, 0, 0, 0, true},
      {"179595990", 3, 179, 59, 599, false}, {"4038", 2, 40, 38, 0, false},
      {"", 2, 0, 0, 0, false},
  };
  for (const auto& c : cases) {
    const CoordParts p = DecodeCoordParts(c.field, c.degreesWidth);
    EXPECT_EQ(p.degrees, c.degrees) << c.field;
    EXPECT_EQ(p.minutes, c.minutes) << c.field;
    EXPECT_EQ(p.tenthsOfSeconds, c.tenths) << c.field;
    EXPECT_EQ(p.seconds(), c.tenths / 10.0) << c.field;
    EXPECT_EQ(p.southOrEast, c.southOrEast) << c.field;
  }
}

class AirportFileTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so each has a directory of its own; the
  // missing-file test relies on VORN not being there when it starts.
  testsupport::TempWorkDir dir_;
};

// Tries each file size from 0 to 7 records, so the bisection meets odd and even counts as well as
// both ends. The codes are in ascending order, and JF, JFK and JFKX show that a code is matched
// whole and not by its beginning.
TEST_F(AirportFileTest, FindAirportCodeFindsEveryRecordAndNothingElse) {
  const std::vector<std::string> codes = {"AAA", "BOS", "JF", "JFK", "JFKX", "LHR", "ZZZZZZ"};
  for (std::size_t count = 0; count <= codes.size(); ++count) {
    std::vector<mainprog::AirportRecord> airports;
    for (std::size_t i = 0; i < count; ++i) airports.push_back(Airport(codes[i]));
    WriteAirportFile("VORN", airports);
    AirportDataFile file = AirportDataFile::Open("VORN");
    for (std::size_t i = 0; i < codes.size(); ++i) {
      // An impossible start value proves that the search sets `record` itself, to 0 on a miss and
      // to a number counted from 1 on a hit.
      long record = -5;
      const bool present = i < count;
      EXPECT_EQ(FindAirportCode(file, record, codes[i], -1, 0), present ? -1 : 0)
          << codes[i] << " in " << count;
      EXPECT_EQ(record, present ? static_cast<long>(i + 1) : 0) << codes[i] << " in " << count;
    }
    // Near misses: beginnings of stored codes, longer codes, a small-letter code and one with a
    // leading blank. The search folds no case and trims no front; LookupAirportCode does the
    // upper-casing. Passing 1 and 2 in place of -1 and 0 shows that the result is whichever value
    // the caller supplied.
    for (const char* missing : {"A", "AA", "J", "JFKXY", "JG", "ZZZZZZZ", "jfk", " JFK"}) {
      long record = -5;
      EXPECT_EQ(FindAirportCode(file, record, missing, 1, 2), 2) << missing << " in " << count;
      EXPECT_EQ(record, 0) << missing;
    }
  }
}

// An empty code could otherwise be taken as matching the blank padding or the beginning of a
// stored one.
TEST_F(AirportFileTest, AnEmptyCodeIsNeverFound) {
  for (std::size_t count : {0, 1, 3}) {
    std::vector<mainprog::AirportRecord> airports;
    for (std::size_t i = 0; i < count; ++i) airports.push_back(Airport(std::string(1, char('A' + i))));
    WriteAirportFile("VORN", airports);
    AirportDataFile file = AirportDataFile::Open("VORN");
    long record = -5;
    EXPECT_EQ(FindAirportCode(file, record, "", -1, 0), 0) << count;
    EXPECT_EQ(record, 0);
  }
}

TEST_F(AirportFileTest, APartialLastRecordIsNeverProbed) {
  const std::vector<mainprog::AirportRecord> airports = {Airport("AAA"), Airport("BBB"), Airport("CCC"),
                                                         Airport("DDD")};
  std::string bytes = testsupport::AirportFileBytes(airports);
  // Four records of 91 bytes and a tail of 60 make 424 bytes, or about 4.66 records. Rounding that
  // to the nearest whole number would give 5 and send the search into the cut record, so the count
  // has to be rounded down.
  bytes += Airport("EEE").Encode().substr(0, 60);
  testsupport::WriteFileBytes("VURK", bytes);
  AirportDataFile file = AirportDataFile::Open("VURK");
  EXPECT_FLOAT_EQ(file.RecordsAsReal(), static_cast<float>(bytes.size() / 91.0));
  for (std::size_t i = 0; i < airports.size(); ++i) {
    long record = 0;
    // Stored codes are blank padded, so the padding is taken off before the code is used as a
    // search text.
    const std::string code(TrimTrailingBlanks(airports[i].code));
    EXPECT_EQ(FindAirportCode(file, record, code, -1, 0), -1) << code;
    EXPECT_EQ(record, static_cast<long>(i + 1));
  }
  long record = 0;
  EXPECT_EQ(FindAirportCode(file, record, "EEE", -1, 0), 0);
}

TEST_F(AirportFileTest, AirportDataFilesAreNeverCreated) {
  try {
    AirportDataFile::Open("VORN");
    // Reached only when Open does not throw; without it the test would pass on a silent success.
    FAIL() << "a missing data file opened";
  } catch (const platform::BasicError& e) {
    EXPECT_EQ(e.number(), platform::kFileNotFound);
  }
  // A failed open must leave no empty file behind, since a later look-up would then find the file
  // present.
  EXPECT_FALSE(platform::FileExists("VORN"));
}

class LookupAirportTest : public AirportFileTest {
 protected:
  void SetUp() override {
    // Covers a repeated alias (NYC), a line without a second item (BAD) and blanks around the
    // comma (SFO).
    testsupport::WriteFileBytes("codes", "LON,LHR\r\nNYC,JFK\r\nBAD\r\nSFO , KSFO\r\nNYC,EWR\r\n");
    // JFK is in all three files under a different city each time, so the city returned tells which
    // file answered.
    WriteAirportFile("FILE-1.V4", {Stored("JFK", "NEW YORK (MINE)", "40000000", "073000000", "000100"),
                                   Stored("ZZZ", "MY TOWN", "1000000{", "00500000{", "00-300")});
    WriteAirportFile("VORN", {Stored("JFK", "NEW YORK", "40382350", "073464000", "000130"),
                              Stored("LHR", "LONDON", "51284000", "000274000", "000800"),
                              Stored("ORD", "CHICAGO", "41583000", "087544000", "006680")});
    WriteAirportFile("VURK", {Stored("JFK", "NEW YORK (REF)", "00000000", "000000000", "000000"),
                              Stored("NRT", "TOKYO", "35460000", "14023000{", "001410"),
                              Stored("KSFO", "SAN FRANCISCO", "37370000", "122224000", "000130")});
  }
};

TEST_F(LookupAirportTest, SearchesTheDataFilesInOrder) {
  struct Case {
    const char* code;
    const char* city;
  };
  const std::vector<Case> cases = {
      {"JFK", "NEW YORK (MINE)"},  // FILE-1.V4 wins over VORN and VURK
      {"LHR", "LONDON"},           // VORN
      {"NRT", "TOKYO"},            // VURK only
      {"ZZZ", "MY TOWN"},
  };
  for (const auto& c : cases) {
    const AirportLookupResult found = LookupAirportCode(c.code);
    EXPECT_FALSE(found.notFound) << c.code;
    EXPECT_EQ(found.codeText, c.code);
    EXPECT_EQ(found.city, Padded(c.city, 30)) << c.code;
  }
}

TEST_F(LookupAirportTest, DecodesThePositionAndElevation) {
  // Latitude is positive to the north and longitude positive to the west, so this southern and
  // eastern airport comes out as -10 and -5, and its 30 feet below zero as -0.03.
  const AirportLookupResult mine = LookupAirportCode("ZZZ");
  EXPECT_EQ(mine.latitude, static_cast<float>(-Degrees(10, 0, 0)));
  EXPECT_EQ(mine.longitude, static_cast<float>(-Degrees(5, 0, 0)));
  EXPECT_EQ(mine.elevation, static_cast<float>(-300.0L / 10000.0L));
  const AirportLookupResult london = LookupAirportCode("LHR");
  EXPECT_EQ(london.latitude, static_cast<float>(Degrees(51, 28, 40)));
  EXPECT_EQ(london.longitude, static_cast<float>(Degrees(0, 27, 40)));
  EXPECT_EQ(london.elevation, static_cast<float>(800.0L / 10000.0L));
}

// Small letters and trailing blanks are dealt with before the search, and codeText reports the
// cleaned code, not the text as typed.
TEST_F(LookupAirportTest, TheCodeIsReadInUpperCaseWithoutTrailingBlanks) {
  for (const char* typed : {"lhr", "LHR   ", "Lhr "}) {
    const AirportLookupResult found = LookupAirportCode(typed);
    EXPECT_FALSE(found.notFound) << typed;
    EXPECT_EQ(found.codeText, "LHR") << typed;
  }
}

// For an alias that leads to an airport, codeText joins both codes as "LON/LHR". BAD has no second
// code, so it is searched for as it stands, and with no airport found its city is not compared.
TEST_F(LookupAirportTest, AnAliasIsLookedUpAsItsDatabaseCode) {
  struct Case {
    const char* code;
    bool notFound;
    const char* codeText;
    const char* city;
  };
  const std::vector<Case> cases = {
      {"LON", false, "LON/LHR", "LONDON"},
      {"nyc", false, "NYC/JFK", "NEW YORK (MINE)"},  // the first matching alias line
      {"SFO", false, "SFO/KSFO", "SAN FRANCISCO"},
      {"BAD", true, "BAD", ""},  // a line of one item maps nothing
  };
  for (const auto& c : cases) {
    const AirportLookupResult found = LookupAirportCode(c.code);
    EXPECT_EQ(found.notFound, c.notFound) << c.code;
    EXPECT_EQ(found.codeText, c.codeText) << c.code;
    if (!c.notFound) {
      EXPECT_EQ(found.city, Padded(c.city, 30)) << c.code;
    }
  }
}

// XXX maps to QQQ, which no data file holds; codeText is then the mapped code alone, without the
// "XXX/" in front. A code of blanks is trimmed to an empty one and is not found either.
TEST_F(LookupAirportTest, NotFoundKeepsTheCodeSearchedFor) {
  testsupport::WriteFileBytes("codes", "XXX,QQQ\r\n");
  struct Case {
    const char* code;
    const char* codeText;
  };
  const std::vector<Case> cases = {
      {"ABC", "ABC"}, {"XXX", "QQQ"}, {"JF", "JF"}, {"JFKX", "JFKX"}, {"", ""}, {"   ", ""},
  };
  for (const auto& c : cases) {
    const AirportLookupResult found = LookupAirportCode(c.code);
    EXPECT_TRUE(found.notFound) << '"' << c.code << '"';
    EXPECT_EQ(found.codeText, c.codeText) << '"' << c.code << '"';
  }
}

TEST_F(LookupAirportTest, AMissingDataFileIsNotSearched) {
  std::filesystem::remove("FILE-1.V4");
  std::filesystem::remove("VORN");
  // With the first two files gone the search falls through to VURK instead of stopping with an
  // error. LHR is only in VORN, so it becomes an ordinary miss.
  EXPECT_EQ(LookupAirportCode("JFK").city, Padded("NEW YORK (REF)", 30));
  EXPECT_TRUE(LookupAirportCode("LHR").notFound);
  EXPECT_FALSE(platform::FileExists("FILE-1.V4"));
  EXPECT_FALSE(platform::FileExists("VORN"));
}

// In contrast to the data files, a missing alias file raises an error even for JFK, which needs no
// alias.
TEST_F(LookupAirportTest, TheAliasFileIsRequired) {
  std::filesystem::remove("codes");
  try {
    LookupAirportCode("JFK");
    FAIL() << "a missing codes file must not pass silently";
  } catch (const platform::BasicError& e) {
    EXPECT_EQ(e.number(), platform::kFileNotFound);
  }
}

TEST_F(LookupAirportTest, ReadsOneCodeLineOfTheFlightFile) {
  // Holds three lines, the last one empty. Each call takes one line, so the order of the calls
  // decides which airport is the origin.
  platform::TextInput in = platform::TextInput::FromBytes("lhr  \r\nLON\r\n\r\n");
  AirportLookupResult origin, destination, more;
  // ASSERT stops the test here, as the checks below mean nothing if a line was not read.
  ASSERT_TRUE(LookupAirport(in, origin));
  ASSERT_TRUE(LookupAirport(in, destination));
  EXPECT_EQ(origin.codeText, "LHR");
  EXPECT_EQ(destination.codeText, "LON/LHR");
  EXPECT_FALSE(origin.notFound);
  // A marker text, to show that the call on the empty line returns false without writing to its
  // result.
  more.codeText = "untouched";
  EXPECT_FALSE(LookupAirport(in, more));
  EXPECT_EQ(more.codeText, "untouched");
}

}  // namespace
}  // namespace mainprog
