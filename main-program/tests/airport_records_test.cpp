// The byte layouts of the airport data and index records, and the field
// encoders the builders of airport files use.
#include "main-program/airport-records.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "testsupport/airport-files.h"

namespace mainprog {
namespace {

// The line end counts towards the record length: 30 + 6 + 30 + 8 + 9 + 6 + 2 = 91.
TEST(AirportRecord, EncodesEveryFieldInItsColumns) {
  AirportRecord r;
  r.name = "JOHN F KENNEDY INTL";
  r.code = "KJFK";
  r.city = "NEW YORK";
  r.latitude = "40382350";
  r.longitude = "073464000";
  r.elevation = "000130";
  const std::string bytes = r.Encode();
  // Written out as text instead of being built from the width constants, so a changed constant
  // cannot move both sides of the comparison at once.
  const std::string expected = std::string("JOHN F KENNEDY INTL           ") +  // 30
                               "KJFK  " +                                   // 6
                               "NEW YORK                      " +           // 30
                               "40382350" + "073464000" + "000130" + "\r\n";
  ASSERT_EQ(expected.size(), 91u);
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(bytes.size(), kAirportRecordLength);
  // These slices tie the offset constants to the same text. From the widths, the code starts at
  // 30, the city at 36, the latitude at 66, the longitude at 74, the elevation at 83 and the line
  // end at 89.
  EXPECT_EQ(bytes.substr(kAirportCodeOffset, kAirportCodeWidth), "KJFK  ");
  EXPECT_EQ(bytes.substr(kLatitudeOffset, kLatitudeWidth), "40382350");
  EXPECT_EQ(bytes.substr(kLongitudeOffset, kLongitudeWidth), "073464000");
  EXPECT_EQ(bytes.substr(kElevationOffset, kElevationWidth), "000130");
  EXPECT_EQ(bytes.substr(kAirportLineEndOffset), "\r\n");
}

TEST(AirportRecord, CutsTooLongFieldsAndNeverGrows) {
  AirportRecord r;
  // Each value is longer than its column. The cut keeps the front, so the elevation "1234567"
  // becomes "123456" and no later column is pushed along.
  r.name = std::string(40, 'N');
  r.code = "ABCDEFGH";
  r.city = std::string(31, 'C');
  r.latitude = "123456789";
  r.longitude = "1234567890";
  r.elevation = "1234567";
  const std::string bytes = r.Encode();
  EXPECT_EQ(bytes, std::string(30, 'N') + "ABCDEF" + std::string(30, 'C') + "12345678" +
                       "123456789" + "123456" + "\r\n");
  // Unset fields are filled with blanks, the numeric ones too: 89 blanks and then the line end.
  EXPECT_EQ(AirportRecord{}.Encode(), std::string(89, ' ') + "\r\n");
}

TEST(AirportRecord, ParseReadsTheRawFieldsBack) {
  // The helper takes the code, city and name in that order, while the record itself is laid out as
  // name, code, city.
  const AirportRecord r = testsupport::Airport("EGLL", "LONDON", "HEATHROW", "5128390{",
                                               "00027410{", "000830");
  const std::string bytes = r.Encode();
  const AirportRecord back = AirportRecord::Parse(bytes);
  // Parse keeps the padding: 8 letters and 22 blanks make up the 30 columns. The parsed fields
  // therefore differ from those of r, yet encode to the same bytes because they already fill their
  // columns.
  EXPECT_EQ(back.name, "HEATHROW" + std::string(22, ' '));
  EXPECT_EQ(back.code, "EGLL  ");
  EXPECT_EQ(back.city, "LONDON" + std::string(24, ' '));
  EXPECT_EQ(back.latitude, "5128390{");
  EXPECT_EQ(back.longitude, "00027410{");
  EXPECT_EQ(back.elevation, "000830");
  EXPECT_EQ(back.Encode(), bytes);
}

TEST(AirportRecord, AShortRecordGivesOnlyTheFieldsItHolds) {
  const std::string bytes = testsupport::Airport("KJFK").Encode();
  // Seventy bytes end four characters into the latitude, which starts at 66. That field comes back
  // partial, and the longitude and elevation, starting at 74 and 83, come back empty without an
  // exception.
  const AirportRecord cut = AirportRecord::Parse(std::string_view(bytes).substr(0, 70));
  EXPECT_EQ(cut.code, "KJFK  ");
  EXPECT_EQ(cut.latitude, "4038");
  EXPECT_EQ(cut.longitude, "");
  EXPECT_EQ(cut.elevation, "");
  // Fields that are not reached are empty strings, not runs of blanks, so the result equals a
  // default record.
  EXPECT_EQ(AirportRecord::Parse(""), AirportRecord{});
}

// A record is a nine-character key, one digit and a signed 16-bit number with its low byte first.
// For example, 300 is 0x012C and is stored as 2C 01, and -2 is stored as FE FF. The number bytes
// are appended as single chars because a zero byte inside a literal would end the string there.
TEST(AirportIndexRecord, EncodesKeyDigitAndLittleEndianNumber) {
  struct Case {
    AirportIndexRecord record;
    std::string bytes;
  };
  // A vector, not an array: GCC 12 takes the array's clean-up after a
  // throwing element for a read of an unmade string (-Wmaybe-uninitialized).
  const std::vector<Case> cases = {
      {{"NEW YORK ", '1', 1}, std::string("NEW YORK 1") + '\x01' + '\x00'},
      {{"LONDON", '2', 300}, std::string("LONDON   2") + '\x2C' + '\x01'},
      {{"ZURICH", '3', 32767}, std::string("ZURICH   3") + '\xFF' + '\x7F'},
      {{"MINUS", '1', -2}, std::string("MINUS    1") + '\xFE' + '\xFF'},
      {{"KEY THAT IS TOO LONG", '3', 0}, std::string("KEY THAT 3") + '\x00' + '\x00'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.record.Encode(), c.bytes) << c.record.key;
    EXPECT_EQ(c.record.Encode().size(), kIndexRecordLength);
    const AirportIndexRecord back = AirportIndexRecord::Parse(c.bytes);
    // The key is compared through the encoded bytes, since the overlong one cannot come back as it
    // was given.
    EXPECT_EQ(back.Encode(), c.bytes);
    EXPECT_EQ(back.recordNumber, c.record.recordNumber);
    EXPECT_EQ(back.fileDigit, c.record.fileDigit);
  }
  // Three bytes reach only into the key. It comes back unpadded, and the number stays 0.
  const AirportIndexRecord shortOne = AirportIndexRecord::Parse("ABC");
  EXPECT_EQ(shortOne.key, "ABC");
  EXPECT_EQ(shortOne.recordNumber, 0);
}

TEST(IndexKey, FirstNineCharactersUpperCaseBlankPadded) {
  EXPECT_EQ(IndexKey("new york"), "NEW YORK ");
  EXPECT_EQ(IndexKey("San Francisco"), "SAN FRANC");
  EXPECT_EQ(IndexKey(""), "         ");
  // The escape \x81 ends at the r because r is not a hexadecimal digit. A letter from a to f in
  // that place would be read as part of the escape.
  EXPECT_EQ(IndexKey("z\x81rich"), "Z\x81RICH   ");  // only a to z change
}

// Latitude has two digits of degrees and longitude three. Both go on with two of minutes, two of
// seconds, one of tenths and a closing mark, which gives 8 and 9 characters. The mark is 0 for N
// and W and { for S and E, in either letter case: 0 degrees 27 minutes 41.9 seconds E becomes 000
// 27 41 9 {.
TEST(EncodeCoordField, AsTheEditorWritesIt) {
  struct Case {
    CoordAxis axis;
    int d, m, s, t;
    char hemisphere;
    const char* field;
  };
  const Case cases[] = {
      {CoordAxis::kLatitude, 90, 0, 0, 0, 'N', "90000000"},
      {CoordAxis::kLatitude, 45, 30, 0, 0, 'S', "4530000{"},
      {CoordAxis::kLatitude, 0, 0, 30, 0, 'n', "00003000"},
      {CoordAxis::kLatitude, 45, 59, 59, 4, 'N', "45595940"},
      {CoordAxis::kLatitude, 40, 38, 23, 5, 's', "4038235{"},
      {CoordAxis::kLongitude, 180, 0, 0, 0, 'E', "18000000{"},
      {CoordAxis::kLongitude, 73, 46, 40, 0, 'W', "073464000"},
      {CoordAxis::kLongitude, 0, 27, 41, 9, 'e', "00027419{"},
      {CoordAxis::kLongitude, 5, 0, 0, 0, 'w', "005000000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EncodeCoordField(c.axis, c.d, c.m, c.s, c.t, c.hemisphere), c.field) << c.field;
  }
}

TEST(EncodeCoordField, RefusesPartsThatDoNotFitTheField) {
  const auto lat = CoordAxis::kLatitude;
  const auto lon = CoordAxis::kLongitude;
  EXPECT_THROW(EncodeCoordField(lat, 91, 0, 0, 0, 'N'), std::invalid_argument);
  EXPECT_THROW(EncodeCoordField(lon, 181, 0, 0, 0, 'E'), std::invalid_argument);
  EXPECT_THROW(EncodeCoordField(lat, 10, 60, 0, 0, 'N'), std::invalid_argument);
  EXPECT_THROW(EncodeCoordField(lat, 10, 0, 60, 0, 'N'), std::invalid_argument);
  // Tenths have a single digit in the field, so 9 is the largest value accepted.
  EXPECT_THROW(EncodeCoordField(lat, 10, 0, 0, 10, 'N'), std::invalid_argument);
  // Degrees carry no sign; the side is given by the hemisphere letter alone.
  EXPECT_THROW(EncodeCoordField(lat, -1, 0, 0, 0, 'N'), std::invalid_argument);
  // The letter must belong to the axis: E is refused for a latitude and N for a longitude, though
  // each is valid on the other axis.
  EXPECT_THROW(EncodeCoordField(lat, 10, 0, 0, 0, 'E'), std::invalid_argument);
  EXPECT_THROW(EncodeCoordField(lon, 10, 0, 0, 0, 'N'), std::invalid_argument);
  EXPECT_THROW(EncodeCoordField(lon, 10, 0, 0, 0, 'X'), std::invalid_argument);
}

TEST(CoordFieldWithMark, KeepsTheStoredHemisphereCharacter) {
  EXPECT_EQ(CoordFieldWithMark(CoordAxis::kLatitude, 40, 38, 23, 5, 'N'), "4038235N");
  // Unlike EncodeCoordField, which refuses X, this one copies marks that name no hemisphere
  // straight into the last column. The numeric parts are still checked, as the 64 seconds below
  // show.
  EXPECT_EQ(CoordFieldWithMark(CoordAxis::kLatitude, 40, 38, 23, 5, '|'), "4038235|");
  EXPECT_EQ(CoordFieldWithMark(CoordAxis::kLongitude, 7, 34, 46, 1, 'K'), "00734461K");
  EXPECT_THROW(CoordFieldWithMark(CoordAxis::kLongitude, 7, 34, 64, 1, 'K'),
               std::invalid_argument);
}

TEST(PadZeros, ZerosInFrontUpToTheLengthNeverCut) {
  // The padding counts characters and does not look at the value. A minus sign or a leading blank
  // therefore ends up behind the zeros, as in "00-300" and "0 1".
  const std::tuple<const char*, std::size_t, const char*> cases[] = {
      {"", 2, "00"},        {"5", 2, "05"},     {"45", 2, "45"}, {"-300", 6, "00-300"},
      {"1234", 2, "1234"}, {"7", 3, "007"},    {"", 0, ""},     {" 1", 3, "0 1"},
  };
  for (const auto& [text, length, padded] : cases) {
    EXPECT_EQ(PadZeros(text, length), padded) << '"' << text << "\" " << length;
  }
}

// The feet are multiplied by ten and then padded to six characters: 1234 gives 12340 and then
// 012340, while -30 gives -300 and then 00-300.
TEST(EncodeElevationField, TenthsOfFeetZeroPaddedSignAfterThePadding) {
  const std::pair<long, const char*> cases[] = {
      {1234, "012340"}, {-30, "00-300"}, {60000, "600000"}, {0, "000000"},
      {13, "000130"},   {-1, "000-10"},  {99999, "999990"}, {-9999, "-99990"},
  };
  for (const auto& [feet, field] : cases) EXPECT_EQ(EncodeElevationField(feet), field) << feet;
  // Both values would need seven characters, 1000000 and -100000. The last that fit are 99999 and
  // -9999.
  EXPECT_THROW(EncodeElevationField(100000), std::invalid_argument);
  EXPECT_THROW(EncodeElevationField(-10000), std::invalid_argument);
}

TEST(AirportFileBuilder, SortsByCodeAsTheFilesAreKept) {
  const std::string bytes = testsupport::AirportFileBytes(
      {testsupport::Airport("KJFKX"), testsupport::Airport("EGLL"), testsupport::Airport("KJFK"),
       testsupport::Airport("A")});
  ASSERT_EQ(bytes.size(), 4 * kAirportRecordLength);
  std::string codes;
  for (std::size_t i = 0; i < 4; ++i) {
    // The bar makes the padding of each code visible in the joined text.
    codes += bytes.substr(i * kAirportRecordLength + kAirportCodeOffset, kAirportCodeWidth) + "|";
  }
  // KJFK comes before KJFKX, the longer code that begins with it.
  EXPECT_EQ(codes, "A     |EGLL  |KJFK  |KJFKX |");
}

// The builder turns names into keys itself: "new york" is stored as NEW YORK, and NEW ORLEANS is
// cut to NEW ORLEA. The order follows the key, not the file digit or the record number.
TEST(IndexFileBuilder, KeysFromNamesSortedAscending) {
  const std::string bytes = testsupport::IndexFileBytes(
      {{"new york", '1', 2}, {"Boston", '2', 7}, {"NEW ORLEANS", '3', 1}});
  EXPECT_EQ(bytes, testsupport::IndexRecordBytes("BOSTON", '2', 7) +
                       testsupport::IndexRecordBytes("NEW ORLEA", '3', 1) +
                       testsupport::IndexRecordBytes("NEW YORK", '1', 2));
}

}  // namespace
}  // namespace mainprog
