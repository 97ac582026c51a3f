#include "platform/numbers.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/errors.h"

namespace platform {

long long RoundEven(long double x) {
  // The default rounding mode is to nearest, ties to even, which is the
  // suite's rule for turning a real into a whole number.
  const long double r = std::nearbyintl(x);
  // 2^63 is the first value that no long long holds.
  constexpr long double kLimit = 9223372036854775808.0L;
  if (!(r >= -kLimit && r < kLimit)) Fail(kOverflow, "whole-number conversion out of range");
  return static_cast<long long>(r);
}

namespace {

// Values printed in fixed notation have a decimal exponent from kFixedLowest
// up to one less than the digits of the type (6 for singles, 15 for
// doubles), so every whole number the type holds exactly prints as itself;
// the others are written as mantissa and exponent.
constexpr int kFixedLowest = -7;

using Wide = unsigned __int128;

constexpr std::array<Wide, 39> kPowersOfTen = [] {
  std::array<Wide, 39> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}();

bool MultipliedFits(Wide& x, Wide by) { return !__builtin_mul_overflow(x, by, &x); }
bool ShiftedFits(Wide& x, int bits) {
  if (bits <= 0) return true;
  if (bits >= 128 || (x >> (128 - bits)) != 0) return false;
  x <<= bits;
  return true;
}

// The `digits` significant digits of a positive value whose mantissa has 24
// bits or fewer (every single), rounded half to even on its exact binary
// value as "%.*e" rounds, and the decimal exponent of the first digit. Whole
// numbers of 128 bits do it exactly; false where they cannot (the caller
// then goes the general way).
bool RoundSingleMantissa(double value, int digits, std::uint64_t& rounded, int& exponent) {
  if (digits < 1 || digits > 17) return false;
  int binaryExponent = 0;
  const double scaled = std::ldexp(std::frexp(value, &binaryExponent), 24);
  if (scaled != std::floor(scaled)) return false;
  const auto mantissa = static_cast<std::uint64_t>(scaled);  // value = mantissa * 2^e
  const int e = binaryExponent - 24;
  const Wide low = kPowersOfTen[static_cast<std::size_t>(digits - 1)];
  const Wide high = kPowersOfTen[static_cast<std::size_t>(digits)];
  int x = static_cast<int>(std::floor(std::log10(value)));  // a guess, put right below
  for (int attempt = 0; attempt < 4; ++attempt) {
    const int s = x - (digits - 1);  // value / 10^s has `digits` whole digits
    if (s < -38 || s > 38) return false;
    Wide num = mantissa, den = 1;
    if (!MultipliedFits(num, kPowersOfTen[static_cast<std::size_t>(s < 0 ? -s : 0)]) ||
        !ShiftedFits(num, e) || !MultipliedFits(den, kPowersOfTen[static_cast<std::size_t>(s > 0 ? s : 0)]) ||
        !ShiftedFits(den, -e)) {
      return false;
    }
    Wide q = num / den;
    if (q < low) {
      --x;
      continue;
    }
    if (q >= high) {
      ++x;
      continue;
    }
    const Wide r = num % den;
    if (r > den - r || (r == den - r && (q & 1) != 0)) ++q;
    if (q == high) {  // 9.9999996 to 7 digits: 1.000000 of the next decade
      q = low;
      ++x;
    }
    rounded = static_cast<std::uint64_t>(q);
    exponent = x;
    return true;
  }
  return false;
}

// The print format, with its trailing blank or without: `digits`
// significant digits, trailing zeros dropped, no 0 before the point,
// `letter` before an exponent.
std::string FormatSignificant(double value, int digits, char letter, int fixedHighest, bool trailingBlank) {
  const char* const blank = trailingBlank ? " " : "";
  if (std::isnan(value)) return std::string(" NaN") + blank;
  if (std::isinf(value)) return std::string(value < 0 ? "-Inf" : " Inf") + blank;
  if (value == 0) return std::string(" 0") + blank;  // also -0, which prints as 0

  // The exact binary value rounded to the digit count, half to even, as
  // "%.*e" does, without the C library's multi-precision printing: singles
  // (every number of a route or an answer) in whole numbers, the rest by
  // to_chars.
  char mantissa[32];
  int n = 0;
  int exponent = 0;
  std::uint64_t rounded = 0;
  if (RoundSingleMantissa(std::fabs(value), digits, rounded, exponent)) {
    n = static_cast<int>(std::to_chars(mantissa, mantissa + sizeof mantissa, rounded).ptr - mantissa);
  } else {
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                                         std::chars_format::scientific, digits - 1);
    if (ec != std::errc()) return std::string(" 0") + blank;  // never: 64 places hold any double
    // buf: d.ddddde[+-]xx
    const char* p = buf;
    for (; p != end && *p != 'e'; ++p) {
      if (*p != '.' && n < static_cast<int>(sizeof mantissa)) mantissa[n++] = *p;
    }
    if (p != end) {
      const bool negative = p + 1 != end && p[1] == '-';
      for (const char* q = p + 2; q < end; ++q) exponent = exponent * 10 + (*q - '0');
      if (negative) exponent = -exponent;
    }
  }
  while (n > 1 && mantissa[n - 1] == '0') --n;

  char out[64];
  int o = 0;
  const auto put = [&](char c) { out[o++] = c; };
  put(value < 0 ? '-' : ' ');
  if (exponent >= kFixedLowest && exponent <= fixedHighest) {
    if (exponent >= 0) {
      const int whole = exponent + 1;
      for (int i = 0; i < n; ++i) {
        if (i == whole) put('.');
        put(mantissa[i]);
      }
      for (int i = n; i < whole; ++i) put('0');
    } else {
      put('.');
      for (int i = 0; i < -exponent - 1; ++i) put('0');
      for (int i = 0; i < n; ++i) put(mantissa[i]);
    }
  } else {
    put(mantissa[0]);
    if (n > 1) {
      put('.');
      for (int i = 1; i < n; ++i) put(mantissa[i]);
    }
    // At least two digits of exponent, as "%02d" gives.
    put(letter);
    put(exponent < 0 ? '-' : '+');
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude >= 100) put(static_cast<char>('0' + magnitude / 100));
    put(static_cast<char>('0' + magnitude / 10 % 10));
    put(static_cast<char>('0' + magnitude % 10));
  }
  if (trailingBlank) put(' ');
  return std::string(out, static_cast<std::size_t>(o));
}

// A double is printed in the shortest form of its value: the fewest digits,
// at most sixteen, that read back as the same double (82 / 10 prints as 8.2,
// not 8.199999999999999).
int ShortestDoubleDigits(double value) {
  constexpr int kMost = 16;
  if (!std::isfinite(value) || value == 0) return kMost;
  char buf[64];
  const auto [end, ec] =
      std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
  if (ec != std::errc()) return kMost;
  int digits = 0;
  for (const char* p = buf; p != end && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') ++digits;
  }
  return digits < kMost ? digits : kMost;
}

}  // namespace

std::string NumberText(float value) { return FormatSignificant(value, 7, 'E', 6, false); }
std::string NumberText(double value) {
  return FormatSignificant(value, ShortestDoubleDigits(value), 'D', 15, false);
}
std::string PrintNumber(float value) { return FormatSignificant(value, 7, 'E', 6, true); }
std::string PrintNumber(double value) {
  return FormatSignificant(value, ShortestDoubleDigits(value), 'D', 15, true);
}

double ValueOf(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;

  // A cleaned copy of the longest numeric prefix, in the form from_chars reads.
  std::string clean;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  bool anyDigit = false;
  bool point = false;
  int wholeDigits = 0;     // significant digits before the point
  int leadingZeros = 0;    // zeros after the point before the first significant digit
  bool significant = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      anyDigit = true;
      if (c != '0') significant = true;
      if (!point && significant) ++wholeDigits;
      if (point && !significant) ++leadingZeros;
      clean.push_back(c);
    } else if (c == '.' && !point) {
      point = true;
      clean.push_back(c);
    } else {
      break;
    }
  }
  if (!anyDigit) return 0.0;
  if (!significant) return 0.0;  // "-0" and "0.000" are plain zero

  long exponent = 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::size_t j = i + 1;
    bool expNegative = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
      expNegative = text[j] == '-';
      ++j;
    }
    if (j < text.size() && text[j] >= '0' && text[j] <= '9') {
      std::string expDigits;
      for (; j < text.size() && text[j] >= '0' && text[j] <= '9'; ++j) {
        if (expDigits.empty() && text[j] == '0') continue;
        if (expDigits.size() < 9) expDigits.push_back(text[j]);  // beyond that it saturates anyway
      }
      if (expDigits.empty()) expDigits.push_back('0');
      exponent = std::atol(expDigits.c_str());
      if (expNegative) exponent = -exponent;
      clean += 'e';
      clean += std::to_string(exponent);
    }
  }

  double value = 0.0;
  const auto [end, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), value,
                                         std::chars_format::general);
  (void)end;
  if (ec == std::errc::result_out_of_range) {
    // Decimal exponent of the leading digit decides overflow or underflow.
    const long magnitude = exponent + (wholeDigits > 0 ? wholeDigits - 1 : -(leadingZeros + 1));
    value = magnitude > 0 ? std::numeric_limits<double>::max() : 0.0;
  } else if (ec != std::errc()) {
    value = 0.0;
  }
  if (value == 0.0) return 0.0;
  return negative ? -value : value;
}

// --- Print zones ---------------------------------------------------------

PrintLine& PrintLine::Num(float value) { return Text(PrintNumber(value)); }
PrintLine& PrintLine::Num(double value) { return Text(PrintNumber(value)); }

PrintLine& PrintLine::Text(std::string_view text) {
  if (!text.empty()) {
    text_.append(text);
    zone_pending_empty_ = false;
  }
  return *this;
}

PrintLine& PrintLine::Zone() {
  const std::size_t used = text_.size();  // columns already written
  std::size_t start = (used + kZoneWidth - 1) / kZoneWidth * kZoneWidth;  // 0-based zone start
  // A comma with nothing before it (line start, or right after another comma)
  // still takes a whole zone.
  if (text_.empty() || zone_pending_empty_) {
    if (start == used) start += kZoneWidth;
  }
  text_.append(start - used, ' ');
  zone_pending_empty_ = true;
  return *this;
}

void PrintLine::Clear() {
  text_.clear();
  zone_pending_empty_ = false;
}

// --- Pictures ------------------------------------------------------------

namespace {

struct NumericField {
  int before = 0;    // digit positions before the point
  int after = 0;     // digit positions after the point
  bool point = false;
};

std::string FormatNumericField(const NumericField& f, double value) {
  std::string full;
  if (std::isfinite(value) && std::fabs(value) < 1e300) {
    const int n = std::snprintf(nullptr, 0, "%.*f", f.after, value);
    full.resize(static_cast<std::size_t>(n) + 1);
    std::snprintf(full.data(), full.size(), "%.*f", f.after, value);
    full.resize(static_cast<std::size_t>(n));
  } else {
    full = NumberText(value);
    if (!full.empty() && full[0] == ' ') full.erase(0, 1);
    return "%" + full;
  }
  // full: [-]digits[.digits]
  bool negative = false;
  std::string digits = full;
  if (!digits.empty() && digits[0] == '-') {
    negative = true;
    digits.erase(0, 1);
  }
  std::string whole = digits;
  std::string fraction;
  if (const auto dot = digits.find('.'); dot != std::string::npos) {
    whole = digits.substr(0, dot);
    fraction = digits.substr(dot + 1);
  }
  // A value that rounds to zero is written without a sign.
  if (negative && digits.find_first_not_of("0.") == std::string::npos) negative = false;
  if (whole == "0") whole.clear();

  std::string left = (negative ? "-" : "") + whole;
  const std::string right = f.point ? "." + fraction : std::string();
  if (static_cast<int>(left.size()) > f.before) {
    std::string overflow(1, '%');
    if (negative) overflow += '-';
    overflow += whole.empty() ? std::string(1, '0') : whole;
    return overflow + right;
  }
  if (whole.empty() && static_cast<int>(left.size()) < f.before) left = (negative ? "-0" : "0");
  return std::string(static_cast<std::size_t>(f.before) - left.size(), ' ') + left + right;
}

std::string FormatTextField(std::size_t width, const std::string& text) {
  std::string out = text.substr(0, width);
  out.append(width - out.size(), ' ');
  return out;
}

}  // namespace

std::string FormatPicture(std::string_view picture, const std::vector<PictureArg>& args) {
  std::string out;
  std::size_t next = 0;  // next argument
  bool anyField = false;
  for (;;) {
    std::size_t i = 0;
    while (i < picture.size()) {
      const char c = picture[i];
      const bool numericStart =
          c == '#' || (c == '.' && i + 1 < picture.size() && picture[i + 1] == '#');
      const bool textStart = c == '\\' && picture.find('\\', i + 1) != std::string_view::npos;
      if (!numericStart && !textStart) {
        out.push_back(c);
        ++i;
        continue;
      }
      anyField = true;
      if (next >= args.size()) return out;
      const PictureArg& arg = args[next++];
      if (textStart) {
        const std::size_t close = picture.find('\\', i + 1);
        const std::size_t width = close - i + 1;
        const auto* s = std::get_if<std::string>(&arg);
        if (!s) Fail(kTypeMismatch, "number given to a text field of a picture");
        out += FormatTextField(width, *s);
        i = close + 1;
      } else {
        NumericField f;
        while (i < picture.size() && picture[i] == '#') {
          ++f.before;
          ++i;
        }
        if (i < picture.size() && picture[i] == '.') {
          f.point = true;
          ++i;
          while (i < picture.size() && picture[i] == '#') {
            ++f.after;
            ++i;
          }
        }
        const auto* v = std::get_if<double>(&arg);
        if (!v) Fail(kTypeMismatch, "text given to a numeric field of a picture");
        out += FormatNumericField(f, *v);
      }
    }
    if (next >= args.size()) return out;
    // More arguments than fields: the picture starts again. A picture without
    // fields cannot take them.
    if (!anyField) Fail(kIllegalFunctionCall, "picture without fields given values");
  }
}

// --- Little-endian fields ------------------------------------------------

float GetSingleLE(const unsigned char* bytes) {
  const std::uint32_t bits = static_cast<std::uint32_t>(bytes[0]) |
                             (static_cast<std::uint32_t>(bytes[1]) << 8) |
                             (static_cast<std::uint32_t>(bytes[2]) << 16) |
                             (static_cast<std::uint32_t>(bytes[3]) << 24);
  float value;
  static_assert(sizeof value == sizeof bits);
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

void PutSingleLE(unsigned char* bytes, float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  for (int k = 0; k < 4; ++k) bytes[k] = static_cast<unsigned char>(bits >> (8 * k));
}

std::int16_t GetInt16LE(const unsigned char* bytes) {
  const std::uint16_t bits =
      static_cast<std::uint16_t>(bytes[0] | (static_cast<unsigned>(bytes[1]) << 8));
  return static_cast<std::int16_t>(bits);
}

void PutInt16LE(unsigned char* bytes, std::int16_t value) {
  const auto bits = static_cast<std::uint16_t>(value);
  bytes[0] = static_cast<unsigned char>(bits & 0xFF);
  bytes[1] = static_cast<unsigned char>(bits >> 8);
}

}  // namespace platform
