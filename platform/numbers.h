// The suite's one number formatter and its single-precision helpers.
//
// Reals are singles: every named value is stored as float, formulas are
// evaluated in long double. Text forms follow the print routine the data
// files were written with: a leading blank or minus sign, at most seven
// significant digits (sixteen for doubles, of which a double uses the fewest
// that give its value back), a trailing blank; items after a comma start at
// the next 14-column print zone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// Rounds an extended-precision result to the single it is stored as.
inline float StoreSingle(long double x) { return static_cast<float>(x); }

// Nearest whole number, ties to the even one (2.5 -> 2, 3.5 -> 4).
long long RoundEven(long double x);

// Print format: " 12.5 ", "-3 ", " .25 ", " 1.234568E+07 ".
std::string PrintNumber(float value);
std::string PrintNumber(double value);  // up to 16 significant digits

// Number-to-text form: the print format without its trailing blank.
std::string NumberText(float value);
std::string NumberText(double value);

// Numeric value of a text: the number at its start (leading blanks, sign,
// digits, one point, an exponent with E or D); 0 when there is none.
// "07/1995" gives 7. Never reads "inf", "nan" or hexadecimal forms.
double ValueOf(std::string_view text);

// One output line built item by item, with the print zones of the print
// routine: Zone() moves to the next zone start (columns 1, 15, 29, ...).
class PrintLine {
 public:
  static constexpr int kZoneWidth = 14;

  PrintLine& Num(float value);   // print format, trailing blank included
  PrintLine& Num(double value);
  PrintLine& Text(std::string_view text);
  PrintLine& Zone();             // the comma between two items
  const std::string& str() const { return text_; }
  int column() const { return static_cast<int>(text_.size()) + 1; }  // 1-based
  void Clear();

 private:
  std::string text_;
  bool zone_pending_empty_ = false;
};

// Formatted output with a picture: "#" digit positions, "." the point, a
// number too wide is written in full behind "%"; "\  \" is a text field
// as wide as from one backslash to the other; any other character is
// copied. Each field of the picture takes the next argument.
using PictureArg = std::variant<double, std::string>;
std::string FormatPicture(std::string_view picture, const std::vector<PictureArg>& args);

// Little-endian fields of fixed-record files.
float GetSingleLE(const unsigned char* bytes);
void PutSingleLE(unsigned char* bytes, float value);
std::int16_t GetInt16LE(const unsigned char* bytes);
void PutInt16LE(unsigned char* bytes, std::int16_t value);

}  // namespace platform
