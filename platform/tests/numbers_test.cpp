/*
 * Checks how numbers are rounded, written as text, read back from text, laid out in print zones
 * and pictures, and stored as little-endian bytes. Most groups are tables of input and exact
 * expected text, so a changed blank or digit fails a row. Errors come as exceptions, which a small
 * helper turns into numbers that can be compared. For number text the tables are backed by a
 * sweep: the text is reduced to its digits and decimal exponent and compared with the C library's
 * rounding of the same binary value. The tests keep no state between them and can run in any
 * order.
 */
#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/errors.h"

namespace platform {
namespace {

// Runs f, drops its result and gives the number of the BasicError it threw, or 0 if it threw
// nothing. An exception of another type passes through and fails the calling test.
template <typename F>
int ErrorOf(F&& f) {
  try {
    f();
  } catch (const BasicError& e) {
    return e.number();
  }
  return 0;
}

// --- Whole numbers -----------------------------------------------------------

TEST(RoundEven, TiesGoToTheEvenNeighbour) {
  // The values just beside 2.5 show that only an exact tie goes to the even side: 2.5 gives 2, but
  // 2.5001 gives 3. 1e18 still fits a long long, whose limit is about 9.22e18.
  const struct {
    long double x;
    long long want;
  } cases[] = {
      {0.5L, 0},    {1.5L, 2},     {2.5L, 2},      {3.5L, 4},   {-0.5L, 0},
      {-1.5L, -2},  {-2.5L, -2},   {2.4999L, 2},   {2.5001L, 3}, {-2.5001L, -3},
      {7.0L, 7},    {-7.0L, -7},   {1e18L, 1000000000000000000LL},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundEven(c.x), c.want) << static_cast<double>(c.x);
}

TEST(RoundEven, OutOfRangeIsAnOverflow) {
  EXPECT_EQ(ErrorOf([] { RoundEven(1e30L); }), kOverflow);
  EXPECT_EQ(ErrorOf([] { RoundEven(-1e30L); }), kOverflow);
  // NaN compares false with every bound, so a range check that only asks whether x is too large or
  // too small would let it through. It has to be reported like the huge values.
  EXPECT_EQ(ErrorOf([] { RoundEven(std::numeric_limits<long double>::quiet_NaN()); }), kOverflow);
}

TEST(StoreSingle, RoundsToTheNearestSingle) {
  EXPECT_EQ(StoreSingle(0.1L), 0.1f);
  // Singles are 2 apart from 2^24 on, so 16777217 lies halfway between 16777216 and 16777218.
  EXPECT_EQ(StoreSingle(16777217.0L), 16777216.0f);  // ties to even at 2^24 + 1
}

// --- Print format ------------------------------------------------------------

TEST(PrintNumber, SingleTable) {
  // The first place holds the sign, blank for zero and positive values, and a blank follows the
  // number. A zero before the point is dropped. The decimal exponent chooses the form, not the
  // count of decimals: 1.5e-7 stays plain with eight decimals, while 1e-8, which would also need
  // eight, gets an exponent. At the upper end 9999999 is the last plain whole number.
  const struct {
    float value;
    const char* want;
  } cases[] = {
      {0.0f, " 0 "},
      {-0.0f, " 0 "},
      {1.0f, " 1 "},
      {-3.0f, "-3 "},
      {0.5f, " .5 "},
      {-0.25f, "-.25 "},
      {0.1f, " .1 "},
      {12.5f, " 12.5 "},
      {1033.0f, " 1033 "},
      {35000.0f, " 35000 "},
      {-99.0f, "-99 "},
      {2000.0f, " 2000 "},
      {1234567.0f, " 1234567 "},
      {9999999.0f, " 9999999 "},
      {1000000.0f, " 1000000 "},
      {123456.7f, " 123456.7 "},
      {1234567.75f, " 1234568 "},       // eight digits round to seven
      {12345678.0f, " 1.234568E+07 "},  // eight digits before the point
      {10000000.0f, " 1E+07 "},
      {-12345678.0f, "-1.234568E+07 "},
      {0.3333333f, " .3333333 "},
      {2.0f / 3.0f, " .6666667 "},
      {0.000123f, " .000123 "},
      {1e-7f, " .0000001 "},
      {1.5e-7f, " .00000015 "},
      {1e-8f, " 1E-08 "},
      {-1.5e-10f, "-1.5E-10 "},
      {FLT_MAX, " 3.402823E+38 "},
      {45.5f, " 45.5 "},
      {239.75f, " 239.75 "},
  };
  for (const auto& c : cases) EXPECT_EQ(PrintNumber(c.value), c.want) << c.value;
}

TEST(PrintNumber, DoubleTable) {
  // Doubles show up to sixteen digits and use D for the exponent. The upper limit for the plain
  // form moves with the digit count: sixteen digits before the point stay plain, seventeen do not.
  // The lower limit is the same as for singles, so 1e-8 becomes 1D-08.
  const struct {
    double value;
    const char* want;
  } cases[] = {
      {0.0, " 0 "},
      {30.4, " 30.4 "},
      {-73.0, "-73 "},
      {1.0 / 3.0, " .3333333333333333 "},
      {0.1, " .1 "},
      {1234567.0, " 1234567 "},
      {12345678.0, " 12345678 "},
      {1234567890123456.0, " 1234567890123456 "},
      {12345678901234567.0, " 1.234567890123457D+16 "},
      {1e-8, " 1D-08 "},
      {1e300, " 1D+300 "},
      {-2.5e-20, "-2.5D-20 "},
      // The fewest digits that give the double back, not sixteen of them.
      {82.0 / 10.0, " 8.2 "},
      {999.0 / 10.0, " 99.9 "},
      {641.0 / 10.0, " 64.1 "},
      // A value that needs seventeen digits is cut to sixteen.
      {0.1 + 0.2, " .3 "},
      {2.0 / 3.0, " .6666666666666666 "},
  };
  for (const auto& c : cases) EXPECT_EQ(PrintNumber(c.value), c.want) << c.value;
}

TEST(NumberText, IsThePrintFormatWithoutTrailingBlank) {
  // Only the trailing blank goes. The sign place stays even for positive values, and ShownOf below
  // depends on it when it starts at index 1.
  EXPECT_EQ(NumberText(-3.0f), "-3");
  EXPECT_EQ(NumberText(0.5f), " .5");
  EXPECT_EQ(NumberText(0.0f), " 0");
  EXPECT_EQ(NumberText(12345678.0f), " 1.234568E+07");
  EXPECT_EQ(NumberText(30.4), " 30.4");
}

TEST(NumberText, ReadsBackToTheSameSingle) {
  // Seven digits tell these singles apart from their neighbours.
  const float values[] = {0.1f, 1033.0f, 2.0f / 3.0f, 1e-8f, 12345680.0f, -0.25f, 239.75f, 3.0e38f};
  // Seven digits do not identify every single, so a value added here must be one that they do
  // identify.
  for (float v : values) {
    EXPECT_EQ(static_cast<float>(ValueOf(NumberText(v))), v) << NumberText(v);
  }
}

// The significant digits and decimal exponent a number text shows: " 1.5E-03"
// and " .0015" both give {"15", -3}.
struct Shown {
  // Kept without trailing zeros, so that 1000000 and 1E+06 compare equal.
  std::string digits;
  // The power of ten of the first significant digit.
  int exponent = 0;
  bool operator==(const Shown&) const = default;
};
// Reads the digits and finds where the point stands relative to the first nonzero one. For "
// .0015" the point is at 0 and the first nonzero digit at 2, giving 0 - 2 - 1 = -3. For " 1.5E-03"
// the point is at 1 and the digit at 0, giving 0, and the written exponent adds -3. The text must
// show a nonzero number, since otherwise no first digit is found. The sign is ignored, so callers
// compare magnitudes.
Shown ShownOf(const std::string& text) {
  Shown shown;
  // Positions count digits only; the point itself takes none.
  int pointAt = -1, firstAt = -1, count = 0;
  std::size_t i = 1;  // after the sign place
  for (; i < text.size() && text[i] != 'E' && text[i] != 'D'; ++i) {
    if (text[i] == '.') {
      pointAt = count;
    } else {
      // Leading zeros move the position but are not significant, so they are counted and not
      // stored.
      if (firstAt < 0 && text[i] != '0') firstAt = count;
      if (firstAt >= 0) shown.digits.push_back(text[i]);
      ++count;
    }
  }
  // Without a written point it stands after the last digit: " 1234568" has it at 7, so the
  // exponent is 7 - 0 - 1 = 6.
  if (pointAt < 0) pointAt = count;
  shown.exponent = pointAt - firstAt - 1;
  if (i < text.size()) shown.exponent += std::atoi(text.c_str() + i + 1);
  while (shown.digits.size() > 1 && shown.digits.back() == '0') shown.digits.pop_back();
  return shown;
}
// The same from the C library's "%.*e", the reference for rounding the exact
// binary value to a digit count.
Shown ReferenceOf(double value, int digits) {
  // The value must be finite, because the scan below stops at the 'e' and "inf" has none.
  char buf[64];
  // The precision counts digits after the point, hence digits - 1. With seven digits 1234567.5
  // prints as 1.234568e+06, which becomes {"1234568", 6}.
  std::snprintf(buf, sizeof buf, "%.*e", digits - 1, std::fabs(value));
  Shown shown;
  const char* p = buf;
  for (; *p != 'e'; ++p)
    if (*p != '.') shown.digits.push_back(*p);
  shown.exponent = std::atoi(p + 1);
  while (shown.digits.size() > 1 && shown.digits.back() == '0') shown.digits.pop_back();
  return shown;
}

TEST(NumberText, RoundsAsTheCLibraryDoesOverTheWholeRange) {
  // Singles spread over every exponent, ties of seven digits among them
  // (whole numbers above 2^24 end in ...5 now and then), and doubles.
  std::uint32_t bits = 0x00800000u;
  // A fixed start gives the same sequence on every run, so a failing value can be found again.
  std::uint64_t state = 0x9E3779B97F4A7C15ull;
  for (int k = 0; k < 200000; ++k) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    // The high bits are used because the low bits of a multiply-and-add generator modulo 2^64
    // repeat after short cycles.
    bits = static_cast<std::uint32_t>(state >> 33);
    float single;
    // Copying the bytes reinterprets the bits without breaking the aliasing rules, as a pointer
    // cast would.
    std::memcpy(&single, &bits, sizeof single);
    // Random bits also form infinities, NaNs and zero, which the two helpers cannot take.
    // Subnormal values stay in.
    if (!std::isfinite(single) || single == 0) continue;
    const std::string text = NumberText(single);
    // ShownOf skips the sign, so it is checked here. ASSERT ends the test at the first bad value
    // instead of reporting thousands.
    ASSERT_EQ(text[0], single < 0 ? '-' : ' ') << text;
    ASSERT_EQ(ShownOf(text), ReferenceOf(single, 7)) << text;
  }
  // The step equals the spacing of singles here, so no single in the range is skipped. All have
  // eight digits, so the last one must be rounded away: 16777216 shows as 1.677722E+07.
  for (float whole = 16777216.0f; whole < 16777216.0f + 4000; whole += 2) {
    ASSERT_EQ(ShownOf(NumberText(whole)), ReferenceOf(whole, 7)) << NumberText(whole);
  }
  // Exact ties at the eighth digit (1234567.5, 123456.75, 100000.25), both
  // ways to the even neighbour, up to the top of the decade.
  for (int k = 0; k < 3000; ++k) {
    for (float tie : {1000000.5f + static_cast<float>(k), 100000.25f + static_cast<float>(k),
                      100000.75f + static_cast<float>(k), 9999000.5f + static_cast<float>(k % 1000)}) {
      ASSERT_EQ(ShownOf(NumberText(tie)), ReferenceOf(tie, 7)) << NumberText(tie);
      // Dividing by 1024 changes only the binary exponent, so it adds no rounding error, yet it
      // yields quite different decimal digits. The reference gets the positive value because
      // ShownOf drops the minus.
      ASSERT_EQ(ShownOf(NumberText(-tie / 1024)), ReferenceOf(tie / 1024, 7)) << NumberText(-tie / 1024);
    }
  }
  // The ties 1234567.5 and 1234568.5 meet at 1234568, one rounding up and the other down.
  EXPECT_EQ(NumberText(1234567.5f), " 1234568");
  EXPECT_EQ(NumberText(1234568.5f), " 1234568");
  EXPECT_EQ(NumberText(123456.75f), " 123456.8");
  EXPECT_EQ(NumberText(100000.25f), " 100000.2");
  for (double d : {0.1, 82.0 / 10, 1.0 / 3, 123456789012345.0, 1e-300, 6.02214076e23, -2.5e-7}) {
    const std::string text = NumberText(d);
    // The digit count of a double's text varies, so the reference is asked for as many digits as
    // the text shows, two for 8.2. This proves the rounding; the next check proves that those
    // digits are enough to give the double back.
    EXPECT_EQ(ShownOf(text), ReferenceOf(d, static_cast<int>(ShownOf(text).digits.size()))) << text;
    EXPECT_EQ(ValueOf(text), d) << text;
  }
}

// --- Numeric value of a text ------------------------------------------------------

TEST(ValueOf, Table) {
  // The longest numeric beginning counts and the rest is ignored, so "12 34" is 12 and an exponent
  // without digits is dropped. Words and hex forms that strtod accepts must not be read that way:
  // "0x10" stops at the x and gives 0. Leading zeros in an exponent do not make it large.
  const struct {
    const char* text;
    double want;
  } cases[] = {
      {"07/1995", 7.0},
      {"-0", 0.0},
      {" 12abc", 12.0},
      {"1D3", 1000.0},
      {"5d-1", 0.5},
      {"2e2", 200.0},
      {".5", 0.5},
      {"-.5", -0.5},
      {"inf", 0.0},
      {"nan", 0.0},
      {"0x10", 0.0},
      {"", 0.0},
      {"-", 0.0},
      {".", 0.0},
      {"  -12.5e-1", -1.25},
      {"+3", 3.0},
      {"1.2.3", 1.2},
      {"1e", 1.0},
      {"1e+", 1.0},
      {"12 34", 12.0},
      {"\t7", 7.0},
      {"00012", 12.0},
      {"35000", 35000.0},
      {" 1.234568E+07 ", 12345680.0},
      {"1e-400", 0.0},
      {"1e0000000005", 100000.0},
      {"2D-0", 2.0},
  };
  for (const auto& c : cases) EXPECT_EQ(ValueOf(c.text), c.want) << '"' << c.text << '"';
}

TEST(ValueOf, HugeValuesStayFinite) {
  EXPECT_EQ(ValueOf("1E400"), std::numeric_limits<double>::max());
  EXPECT_EQ(ValueOf("-1E400"), -std::numeric_limits<double>::max());
  // Negative zero equals zero in a comparison, so the "-0" row of the table cannot see the sign;
  // signbit can.
  EXPECT_FALSE(std::signbit(ValueOf("-0")));
}

// --- Print zones -------------------------------------------------------------------

TEST(PrintLine, ItemsAfterACommaStartAtTheNextZone) {
  // Zones are 14 columns wide and start at 1, 15, 29 and so on. " 1033 " takes six places, so
  // eight blanks follow. An item of exactly 14 characters leaves no blank before the next.
  const struct {
    const char* what;
    std::string (*build)();
    std::string want;
  } cases[] = {
      {"two numbers",
       [] { return PrintLine().Num(1033.0f).Zone().Num(35000.0f).str(); },
       " 1033 " + std::string(8, ' ') + " 35000 "},
      {"a 14-character item leaves the next at column 15",
       [] { return PrintLine().Text("12345678901234").Zone().Text("x").str(); },
       "12345678901234x"},
      {"a wider item pushes the next to column 29",
       [] { return PrintLine().Text("123456789012345").Zone().Text("x").str(); },
       "123456789012345" + std::string(13, ' ') + "x"},
      {"a leading comma goes to column 15",
       [] { return PrintLine().Zone().Text("x").str(); },
       std::string(14, ' ') + "x"},
      {"two commas skip a zone",
       [] { return PrintLine().Zone().Zone().Text("x").str(); },
       std::string(28, ' ') + "x"},
      {"two commas after an item",
       [] { return PrintLine().Text("ab").Zone().Zone().Text("x").str(); },
       "ab" + std::string(26, ' ') + "x"},
      {"route file first line",
       [] {
         // The number and " MV" fill nine columns, so the zone adds five blanks.
         return PrintLine().Num(2000.0f).Text(" MV").Zone().Text("Date of flight: ").Text("00/1995").str();
       },
       " 2000  MV     Date of flight: 00/1995"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.build(), c.want) << c.what;
}

TEST(PrintLine, RoutePointZonesAndColumn) {
  PrintLine line;
  const float values[] = {45.5f, 239.75f, 1033.0f, 0.0f, 0.0f};
  for (int i = 0; i < 5; ++i) {
    if (i > 0) line.Zone();
    // Columns count from 1 and are checked before the item is written: 1, 15, 29, 43, 57.
    EXPECT_EQ(line.column(), 1 + 14 * i);
    line.Num(values[i]);
  }
  // The item may have at most 14 characters, as the unsigned subtraction would wrap around for a
  // longer one.
  auto padded = [](std::string item) { return item + std::string(14 - item.size(), ' '); };
  EXPECT_EQ(line.str(), padded(" 45.5 ") + padded(" 239.75 ") + padded(" 1033 ") + padded(" 0 ") + " 0 ");
  // Clearing must reset the column with the text, or the next zone would be measured from the old
  // position.
  line.Clear();
  EXPECT_EQ(line.str(), "");
  EXPECT_EQ(line.column(), 1);
  line.Zone().Text("x");  // a cleared line starts afresh
  EXPECT_EQ(line.str(), std::string(14, ' ') + "x");
}

TEST(PrintLine, ColumnTitlesOfTheAnswerFile) {
  PrintLine line;
  line.Text("Lat(-S)").Zone().Text("Long(E)").Zone().Text("urem/hr").Zone().Text("gm/sq cm").Zone()
      .Text("dose urem").Zone().Text("minutes");
  const std::string& s = line.str();
  // find counts from 0, so each offset is the zone's column less one.
  EXPECT_EQ(s.find("Long(E)"), 14u);
  EXPECT_EQ(s.find("urem/hr"), 28u);
  EXPECT_EQ(s.find("gm/sq cm"), 42u);
  EXPECT_EQ(s.find("dose urem"), 56u);
  EXPECT_EQ(s.find("minutes"), 70u);
}

// --- Pictures ------------------------------------------------------------------------

TEST(FormatPicture, NumericFields) {
  // Each # is one position, and a minus needs one too. Whether a number fits is decided after
  // rounding: 99.96 becomes 100.0, which is too wide for ##.# and gets the % mark with all its
  // digits. A zero before the point gives way to a minus, as in -.50.
  const struct {
    const char* picture;
    double value;
    const char* want;
  } cases[] = {
      {"##.##", 12.345, "12.35"},       // 12.345 lies above the tie in binary
      {"##.#", 5.25, " 5.2"},           // exact tie: to even
      {"##.#", 5.35, " 5.3"},           // below the tie in binary
      {"#.#", 0.25, "0.2"},
      {"#.#", 0.75, "0.8"},
      {"#", 0.5, "0"},
      {"#", 1.5, "2"},
      {"#", 2.5, "2"},
      {"#.####", 0.5, "0.5000"},
      {".##", 0.5, ".50"},
      {"##.##", -0.5, "-0.50"},
      {"#.##", -0.5, "-.50"},         // the minus takes the only position
      {"#.##", -0.001, "0.00"},       // rounds to zero: no sign
      {"#.##", 0.999, "1.00"},
      {"##.", 12.0, "12."},
      {"#####", 35000.0, "35000"},
      {"####", 250.0, " 250"},
      {"###.##", 0.0, "  0.00"},
      {"##.#", 123.45, "%123.5"},
      {"##.#", 99.96, "%100.0"},
      {"###", 12345.0, "%12345"},
      {"#.##", -1.5, "%-1.50"},
      {"##", 1e10, "%10000000000"},
      {"Effective dose ##.# microsieverts ", 12.345, "Effective dose 12.3 microsieverts "},
      {"(#.#### millisievert)", 0.0123, "(0.0123 millisievert)"},
      {"(#.#### millisievert)", 12.5, "(%12.5000 millisievert)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatPicture(c.picture, {c.value}), c.want) << c.picture << " " << c.value;
  }
}

TEST(FormatPicture, TextFieldsCutOrPad) {
  // A text field runs from one backslash to the next, both included, so two blanks between them
  // make four places.
  EXPECT_EQ(FormatPicture("\\  \\", {std::string("abcdef")}), "abcd");
  EXPECT_EQ(FormatPicture("\\  \\", {std::string("ab")}), "ab  ");
  EXPECT_EQ(FormatPicture("\\ \\", {std::string(",")}), ",  ");
  EXPECT_EQ(FormatPicture("\\\\", {std::string("N,")}), "N,");
  EXPECT_EQ(FormatPicture("[\\\\]", {std::string("")}), "[  ]");
  EXPECT_EQ(FormatPicture("a\\b", {}), "a\\b");  // a lone backslash is copied
}

TEST(FormatPicture, LocationLineFromFiveWrites) {
  using S = std::string;
  // Five pictures join into one line, and padding inside the text fields makes the gaps. A comma
  // in a three-place field, for instance, leaves two blanks after it. The last picture has four
  // fields for three values, so output stops before the fourth.
  auto line = [](S ns, double lat, S ew, double lon, S unit, const char* altPicture, double alt,
                 double potential, S date) {
    return FormatPicture("\\\\", {ns + ","}) + FormatPicture("##.####\\ \\", {lat, S(",")}) +
           FormatPicture("\\\\###.####\\\\", {ew + ",", lon, S(",")}) +
           FormatPicture(altPicture, {unit + ",", alt}) +
           FormatPicture(" \\    \\ #### \\             \\\\       \\",
                         {S(", MV,"), potential, "," + date});
  };
  EXPECT_EQ(line("N", 45.5, "E", 120.25, "F", "  \\\\#####", 35000, 457, "03/1990"),
            "N,45.5000,  E,120.2500,   F,35000 , MV,   457 ,03/1990       ");
  // The altitude picture is passed in because this unit uses four positions where the other uses
  // five.
  EXPECT_EQ(line("S", 33.25, "W", 70.5, "G", "  \\\\####", 250, 1200, "00/1995"),
            "S,33.2500,  W, 70.5000,   G, 250 , MV,  1200 ,00/1995       ");
}

TEST(FormatPicture, ArgumentsAndFieldsOutOfStep) {
  // Fewer fields than values: the picture starts again.
  EXPECT_EQ(FormatPicture("<##> ", {1.0, 2.0}), "< 1> < 2> ");
  // More fields than values: output stops at the first field without one.
  EXPECT_EQ(FormatPicture("## and ##", {5.0}), " 5 and ");
  EXPECT_EQ(FormatPicture("Total: ##", {}), "Total: ");
  EXPECT_EQ(FormatPicture("End.", {}), "End.");
  // Starting such a picture again would never use up the value, so it has to be an error.
  EXPECT_EQ(ErrorOf([] { FormatPicture("no fields", {1.0}); }), kIllegalFunctionCall);
  EXPECT_EQ(ErrorOf([] { FormatPicture("##", {std::string("x")}); }), kTypeMismatch);
  EXPECT_EQ(ErrorOf([] { FormatPicture("\\ \\", {1.0}); }), kTypeMismatch);
}

// --- Little-endian fields --------------------------------------------------------------

TEST(LittleEndian, SinglesAndIntegers) {
  unsigned char b[4] = {};
  PutSingleLE(b, 1.0f);
  EXPECT_EQ(b[0], 0x00);
  EXPECT_EQ(b[1], 0x00);
  EXPECT_EQ(b[2], 0x80);
  EXPECT_EQ(b[3], 0x3F);
  EXPECT_EQ(GetSingleLE(b), 1.0f);
  // Bytes written by hand test reading on its own, not just as the reverse of writing.
  const unsigned char minusTwo[4] = {0x00, 0x00, 0x00, 0xC0};
  EXPECT_EQ(GetSingleLE(minusTwo), -2.0f);

  unsigned char i[2] = {};
  // In two's complement -2 is 0xFFFE, so the low byte FE comes first, and reading must restore the
  // sign.
  PutInt16LE(i, -2);
  EXPECT_EQ(i[0], 0xFE);
  EXPECT_EQ(i[1], 0xFF);
  EXPECT_EQ(GetInt16LE(i), -2);
  PutInt16LE(i, 0x1234);
  EXPECT_EQ(i[0], 0x34);
  EXPECT_EQ(i[1], 0x12);
  EXPECT_EQ(GetInt16LE(i), 0x1234);
  const unsigned char most[2] = {0xFF, 0x7F};
  EXPECT_EQ(GetInt16LE(most), 32767);
}

}  // namespace
}  // namespace platform
