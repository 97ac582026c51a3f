// arclen against the reference geodesic, the number forms it reads and the
// inputs it refuses.
#include <GeographicLib/Geodesic.hpp>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/numbers.h"
#include "testsupport/temp-work-dir.h"
#include "tools/inverse-exchange.h"

namespace fs = std::filesystem;

namespace {

// Each test in a scratch working directory of its own.
class ArclenRun : public ::testing::Test {
 protected:
  void Write(const std::string& name, const std::string& bytes) { testsupport::WriteFileBytes(name, bytes); }
  std::string Read(const std::string& name) { return testsupport::ReadFileBytes(name); }
  bool Exists(const std::string& name) { return testsupport::FileIsThere(name); }

  // Runs arclen in the scratch directory; its exit status.
  int RunArclen() {
    // The child inherits the scratch working directory, so it finds INVERSE.DAT there and
    // stderr.txt lands beside it. The single quotes keep a path with spaces in one piece for the
    // shell.
    const int status = std::system("'" SUITE_BIN_DIR "/arclen' 2>stderr.txt");
    // Exit statuses run from 0 to 255, so -1 cannot be mistaken for one; it means the shell did
    // not exit normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // The number the flight-dose run takes: the first of the fifth line.
  double AnswerMetres() {
    platform::TextInput in = platform::TextInput::FromBytes(Read("INVERSE.SAV"));
    for (int i = 0; i < 4; ++i) in.ReadLine();
    return in.ReadItemDouble();
  }

  // GoogleTest builds a new fixture for each test, so the directory is entered before the body and
  // left after it. Cases looped over inside one test share the directory and overwrite each
  // other's files.
  testsupport::TempWorkDir dir_;
};

// INVERSE.DAT as the flight-dose run writes it: degrees with a fraction,
// then "0" for minutes and seconds.
std::string InverseDat(const std::vector<std::string>& degrees) {
  // The caller passes first latitude, first longitude, second latitude, second longitude. Each
  // becomes three lines, so four values make the twelve the reader expects.
  std::string text;
  for (const std::string& d : degrees) text += d + "\r\n0\r\n0\r\n";
  return text;
}

// Ten significant digits leave eight decimals on a two-digit latitude, a rounding of about a
// millimetre on the ground, far inside the one-metre tolerance.
std::string Text(double value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.10g", value);
  return buffer;
}

struct Pair {
  const char* what;
  // Degrees, with longitudes west positive as in INVERSE.DAT, so places in the east such as Tokyo
  // have negative ones.
  double lat1, lonWest1, lat2, lonWest2;
};

double ReferenceMetres(const Pair& p) {
  double s12 = 0;
  // The signs are turned because the library counts east as positive: Tokyo's -140.386002 goes in
  // as 140.386002.
  GeographicLib::Geodesic::WGS84().Inverse(p.lat1, -p.lonWest1, p.lat2, -p.lonWest2, s12);
  return s12;
}

Pair TenNauticalMilesApart() {
  // 18520 m along azimuth 30 from a point in the Alps.
  double lat2 = 0, lonEast2 = 0;
  // Direct solves the opposite problem, from a start, an azimuth and a length to the end point, so
  // the distance is known beforehand: 10 times 1852 m.
  GeographicLib::Geodesic::WGS84().Direct(46.5, 8.0, 30.0, 18520.0, lat2, lonEast2);
  return {"10 nmi apart", 46.5, -8.0, lat2, -lonEast2};
}

const std::vector<Pair>& Pairs() {
  // The list is built once, on the first call. Besides ordinary routes it holds the awkward
  // geometry: opposite points, poles, a zero distance, and longitudes 179.5 and -179.5, which lie
  // one degree apart and not 359.
  static const std::vector<Pair> pairs = {
      {"New York-London", 40.639447, 73.779317, 51.4706, 0.461941},
      {"Los Angeles-Tokyo", 33.942501, 118.407997, 35.764702, -140.386002},
      {"Sydney-Los Angeles", -33.946098, -151.177002, 33.942501, 118.407997},
      TenNauticalMilesApart(),
      {"antipodal", 10.0, -20.0, -10.0, 160.0},
      {"nearly antipodal", 0.5, 0.0, -0.5, 179.7},
      {"across the date line", 60.0, 179.5, 60.0, -179.5},
      {"Nadi-Honolulu", -17.755, -177.443, 21.318, 157.925},
      {"the same point", 51.5, 0.0, 51.5, 0.0},
      {"pole to pole", 90.0, 0.0, -90.0, 0.0},
  };
  return pairs;
}

TEST_F(ArclenRun, AgreesWithTheReferenceGeodesicWithinOneMetre) {
  for (const Pair& p : Pairs()) {
    SCOPED_TRACE(p.what);
    Write("INVERSE.DAT", InverseDat({Text(p.lat1), Text(p.lonWest1), Text(p.lat2), Text(p.lonWest2)}));
    // An ASSERT, because without a successful run there is no answer to read. The message carries
    // what the program wrote to standard error.
    ASSERT_EQ(RunArclen(), 0) << Read("stderr.txt");
    // Both sides use the same library, so what is compared is the way through the files: number
    // text, order of values, longitude signs and the place of the answer.
    EXPECT_NEAR(AnswerMetres(), ReferenceMetres(p), 1.0);
  }
}

TEST_F(ArclenRun, TenNauticalMilesAreTenNauticalMiles) {
  const Pair p = TenNauticalMilesApart();
  Write("INVERSE.DAT", InverseDat({Text(p.lat1), Text(p.lonWest1), Text(p.lat2), Text(p.lonWest2)}));
  ASSERT_EQ(RunArclen(), 0);
  // The expected value is the length given to Direct, so this result does not lean on
  // ReferenceMetres.
  EXPECT_NEAR(AnswerMetres(), 18520.0, 1.0);
}

TEST_F(ArclenRun, ReadsTheNumbersAsTheFlightDoseRunWritesThem) {
  // The run writes each degree value with the suite's number-to-text form.
  const float lat1 = 40.639447f, lonW1 = 73.779317f, lat2 = -33.9461f, lonW2 = -151.177f;
  Write("INVERSE.DAT", InverseDat({platform::NumberText(lat1), platform::NumberText(lonW1),
                                   platform::NumberText(lat2), platform::NumberText(lonW2)}));
  ASSERT_EQ(RunArclen(), 0) << Read("stderr.txt");
  // The reference takes the same floats and not the decimal literals. Near 151 neighbouring floats
  // are about 0.000015 degrees apart, more than a metre at this latitude.
  EXPECT_NEAR(AnswerMetres(), ReferenceMetres({"", lat1, lonW1, lat2, lonW2}), 1.0);
}

TEST_F(ArclenRun, AnswerFileHasFourHeadingLinesThenTheDistanceInCrLfLines) {
  Write("INVERSE.DAT", InverseDat({"40.5", "73.5", "51.5", "0"}));
  ASSERT_EQ(RunArclen(), 0);
  const std::string sav = Read("INVERSE.SAV");
  std::vector<std::string> lines;
  std::size_t begin = 0;
  // Cuts the text at each CR LF. After the last one begin stands just behind it, so it equals the
  // size only if nothing follows the final line end.
  for (std::size_t end; (end = sav.find("\r\n", begin)) != std::string::npos; begin = end + 2) {
    lines.push_back(sav.substr(begin, end - begin));
  }
  EXPECT_EQ(begin, sav.size()) << "every line ends with CR LF";
  // Must stop the test on failure, because lines[4] is read below.
  ASSERT_EQ(lines.size(), 5u);
  // The first LF in the file must be the one in the first CR LF; the loop below finds a bare LF
  // inside any of the lines.
  EXPECT_EQ(sav.find('\n'), sav.find("\r\n") + 1);
  for (const std::string& line : lines) EXPECT_EQ(line.find('\n'), std::string::npos);
  // The fifth line starts with the metres, then the two azimuths.
  std::istringstream fifth(lines[4]);
  double metres = 0, forward = 0, back = 0;
  fifth >> metres >> forward >> back;
  // The file shows three decimals, so rounding accounts for at most 0.0005 m, and the tolerance
  // can be much tighter than in the route tests.
  EXPECT_NEAR(metres, ReferenceMetres({"", 40.5, 73.5, 51.5, 0}), 0.001);
  EXPECT_GT(forward, 0.0);
  EXPECT_LT(forward, 90.0);  // north-east from New York towards London
  EXPECT_GT(back, 270.0);    // and from London back to the west-north-west
}

TEST_F(ArclenRun, ReplacesAnAnswerFileOfAnyCaseUnderItsName) {
  Write("inverse.sav", "old\r\n");
  Write("INVERSE.DAT", InverseDat({"10", "0", "11", "0"}));
  ASSERT_EQ(RunArclen(), 0);
  // An answer written beside the old file would leave both names present. The next check reads
  // through the old name and wants new contents there.
  EXPECT_FALSE(Exists("INVERSE.SAV") && Exists("inverse.sav"));
  EXPECT_NE(Read("inverse.sav"), "old\r\n");
}

// Each case: the twelve values, written as one line each, and the angle in
// degrees that the first latitude must come to.
struct FormCase {
  const char* what;
  std::vector<std::string> firstLatitude;  // degrees, minutes, seconds
  double degrees;
};

TEST(InverseRequestReading, TakesEveryNumberFormOfTheSuite) {
  const std::vector<FormCase> cases = {
      {"plain", {"40.5", "0", "0"}, 40.5},
      {"with leading blank", {" 40.5", "0", "0"}, 40.5},
      {"no zero before the point", {".5", "0", "0"}, 0.5},
      {"negative, no zero", {"-.5", "0", "0"}, -0.5},
      {"zero before the point", {"0.5", "0", "0"}, 0.5},
      {"plus sign", {"+12.25", "0", "0"}, 12.25},
      {"exponent E", {"1.2E+01", "0", "0"}, 12.0},
      {"exponent D", {"1.2D+01", "0", "0"}, 12.0},
      {"small exponent", {"5E-1", "0", "0"}, 0.5},
      {"degrees minutes seconds", {"40", "30", "36"}, 40.51},
      {"south with minutes", {"-33", "54", "0"}, -33.9},
      {"minus zero degrees", {"-0", "30", "0"}, -0.5},
      {"sign on the minutes", {"0", "-30", "0"}, -0.5},
      {"trailing blanks", {"40.5   ", "0  ", "0"}, 40.5},
  };
  for (const FormCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text;
    for (const std::string& v : c.firstLatitude) text += v + "\r\n";
    // Fills in the other nine values: first longitude 0, second latitude 10, second longitude 20.
    text += "0\r\n0\r\n0\r\n10\r\n0\r\n0\r\n20\r\n0\r\n0\r\n";
    platform::TextInput in = platform::TextInput::FromBytes(text);
    const tools::InverseRequest r = tools::ReadInverseRequest(in);
    // For 40, 30, 36 the sum is 40 + 0.5 + 0.01 = 40.51. The small tolerance allows for rounding
    // in the divisions.
    EXPECT_NEAR(r.first.latitude, c.degrees, 1e-12);
    // The last angle comes out as 20 only if each form before it was taken as exactly one item.
    EXPECT_DOUBLE_EQ(r.second.longitudeWest, 20.0);
  }
}

TEST(InverseRequestReading, TakesLfLineEndsAndCommasAndStopsAtCtrlZ) {
  platform::TextInput lf = platform::TextInput::FromBytes("1\n0\n0\n2\n0\n0\n3\n0\n0\n4\n0\n0\n");
  EXPECT_DOUBLE_EQ(tools::ReadInverseRequest(lf).second.longitudeWest, 4.0);
  // Twelve items on four lines: a comma ends an item just as a line end does.
  platform::TextInput commas = platform::TextInput::FromBytes("1,0,0\r\n2,0,0\r\n3,0,0\r\n4,0,0\r\n");
  const tools::InverseRequest r = tools::ReadInverseRequest(commas);
  EXPECT_DOUBLE_EQ(r.first.longitudeWest, 2.0);
  EXPECT_DOUBLE_EQ(r.second.latitude, 3.0);
  // Ctrl-Z ends the text after six values, so the 3 behind it is not read and the seventh value is
  // missing. The literal is in two pieces because a hex escape would otherwise take in the 3 as
  // another digit.
  platform::TextInput cut = platform::TextInput::FromBytes("1\r\n0\r\n0\r\n2\r\n0\r\n0\r\n\x1a" "3\r\n");
  EXPECT_THROW(tools::ReadInverseRequest(cut), tools::BadInverseInput);
}

struct BadCase {
  const char* what;
  std::string inverseDat;  // empty: no INVERSE.DAT at all
  // Decides whether the file is written at all; an empty text with true here makes an empty file,
  // which is a separate case.
  bool present;
};

TEST_F(ArclenRun, BadInputWritesNoAnswerAndExitsNonZero) {
  const std::vector<BadCase> cases = {
      {"missing file", "", false},
      {"empty file", "", true},
      {"eleven values", "1\r\n0\r\n0\r\n2\r\n0\r\n0\r\n3\r\n0\r\n0\r\n4\r\n0\r\n", true},
      {"a word", InverseDat({"40.5", "north", "51.5", "0"}), true},
      {"digits then letters", InverseDat({"12abc", "73.5", "51.5", "0"}), true},
      {"two numbers on a line", InverseDat({"40 30", "73.5", "51.5", "0"}), true},
      {"exponent without digits", InverseDat({"1E", "73.5", "51.5", "0"}), true},
      {"a lone point", InverseDat({".", "73.5", "51.5", "0"}), true},
      {"latitude beyond the pole", InverseDat({"40.5", "73.5", "91", "0"}), true},
      {"huge value", InverseDat({"40.5", "1E+300", "51.5", "0"}), true},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the previous case's input, or the missing-file case could find one. Removing a file
    // that is not there is no error, so the first turn passes too.
    fs::remove("INVERSE.DAT");
    if (c.present) Write("INVERSE.DAT", c.inverseDat);
    // An old answer is planted for every case, so its absence afterwards shows that the program
    // removed it and did not merely write nothing.
    Write("INVERSE.SAV", "an answer of an earlier flight\r\n");
    // Any non-zero status will do, since ArclenMain returns 2 only for BadInverseInput and
    // rethrows other failures.
    EXPECT_NE(RunArclen(), 0);
    EXPECT_FALSE(Exists("INVERSE.SAV"));
    // The shell redirection empties stderr.txt at each run, so this text comes from the present
    // case.
    EXPECT_NE(Read("stderr.txt"), "");
  }
}

}  // namespace
