// The record bytes a typed airport leaves in FILE-1.V4, field by field, each
// written out by hand: name, code and city upper case and blank padded, the
// coordinate texts of the seconds of arc held in single precision, the
// elevation in tenths of feet padded with zeros, CR LF.
#include <filesystem>

#include <gtest/gtest.h>

#include "airport-editor/tests/hubedit-fixture.h"
#include "platform/console.h"

namespace {

using namespace hubedit_test;
using testsupport::ReadFileBytes;
using testsupport::ScreenRow;

std::string Blanked(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

using TypedRecordTest = HubeditTest;

TEST_F(TypedRecordTest, EveryFieldAsTyped) {
  struct Case {
    std::string code, name, city, latitude, longitude, elevation;  // keys, each field ended by Enter
    std::string record;                                            // the 91 bytes expected
  };
  const std::vector<Case> cases = {
      {"abc", "o'hare (north)/x-1.\\", "chicago, il", "n\r90", "w\r0\r0", "0",
       Blanked("O'HARE (NORTH)/X-1.\\", 30) + "ABC   " + Blanked("CHICAGO, IL", 30) + "90000000" +
           "000000000" + "000000" + "\r\n"},
      {"k1", "south", "town", "s\r45.5", "e\r180", "-30",
       Blanked("SOUTH", 30) + "K1    " + Blanked("TOWN", 30) + "4530000{" + "18000000{" +
           "00-300" + "\r\n"},
      // Minutes 59.99: T held in single precision, the seconds 59.40625.
      {"zz9999", "a", "b", "n\r0\r0.5", "w\r73\r59.99", "60000",
       Blanked("A", 30) + "ZZ9999" + Blanked("B", 30) + "00003000" + "073595940" + "600000" +
           "\r\n"},
      // Decimal degrees carry their fraction; tenths are cut, not rounded.
      {"q", "n", "c", "s\r12.345", "e\r0.1", "12.", Blanked("N", 30) + "Q     " + Blanked("C", 30) +
                                                        "1220420{" + "00006000{" + "000120" + "\r\n"},
      {"q", "n", "c", "n\r1\r0.01", "e\r179\r0.05", "-5",
       Blanked("N", 30) + "Q     " + Blanked("C", 30) + "01000060" + "17900030{" + "000-50" + "\r\n"},
      {"q", "n", "c", "n\r89.9999", "w\r0\r59.99", "1",
       Blanked("N", 30) + "Q     " + Blanked("C", 30) + "89595960" + "000595940" + "000010" + "\r\n"},
      {"q", "n", "c", "s\r0\r.15", "w\r.5", "59999",
       Blanked("N", 30) + "Q     " + Blanked("C", 30) + "0000090{" + "000300000" + "599990" + "\r\n"},
      // Refused numbers asked again: a leading zero, two points, a lone point,
      // a fraction of a foot, a value out of range.
      {"q", "n", "c", "n\r05\r5\r0", "w\r1.2.\r.\r7\r00\r1", "12.5\r-31\r05\r-0\r7",
       Blanked("N", 30) + "Q     " + Blanked("C", 30) + "05000000" + "007010000" + "000070" + "\r\n"},
      // Names and cities hold 30 characters; a seventh code character is not taken.
      {"abcdefg", std::string(31, 'x'), std::string(29, 'y') + "zz", "n\r1\r0", "w\r1\r0", "1",
       std::string(30, 'X') + "ABCDEF" + std::string(29, 'Y') + "Z" + "01000000" + "001000000" +
           "000010" + "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code + " " + c.latitude + " " + c.longitude + " " + c.elevation);
    std::filesystem::remove(dir_.path() / "FILE-1.V4");
    keys_.Type(c.code + "\r" + c.name + "\r" + c.city + "\r" + c.latitude + "\r" + c.longitude +
               "\r" + c.elevation + "\r" + "y" + "n");
    hubedit::ADDAPORT();
    const std::string bytes = ReadFileBytes("FILE-1.V4");
    ASSERT_EQ(bytes.size(), 91u);
    EXPECT_EQ(bytes, c.record);
    EXPECT_EQ(keys_.Remaining(), 0u);
  }
}

}  // namespace
