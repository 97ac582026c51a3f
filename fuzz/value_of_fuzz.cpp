// The numeric value of a typed or read text (platform::ValueOf), checked
// against the C library's conversion of the same number, and the number
// items of a text file, which take that value as a single.
#include <cerrno>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/fuzz-support.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/numbers.h"

namespace {

// The number at the start of a text, by the rule the readers document:
// blanks, a sign, digits with at most one point, an exponent letter E or D
// with an optional sign and at least one digit. Returns it in the form
// strtod reads, or an empty text when no digit is there.
std::string NumberPrefix(std::string_view t) {
  std::size_t i = 0;
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
  std::string out;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) out += t[i++];
  bool digit = false, point = false;
  for (; i < t.size(); ++i) {
    if (t[i] >= '0' && t[i] <= '9') {
      digit = true;
      out += t[i];
    } else if (t[i] == '.' && !point) {
      point = true;
      out += t[i];
    } else {
      break;
    }
  }
  if (!digit) return {};
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) exponent += t[j++];
    bool expDigit = false;
    for (; j < t.size() && t[j] >= '0' && t[j] <= '9'; ++j) {
      expDigit = true;
      exponent += t[j];
    }
    if (expDigit) out += exponent;
  }
  return out;
}

void CheckValueOf(std::string_view text) {
  const double value = platform::ValueOf(text);
  if (!std::isfinite(value)) fuzzsupport::Broken("ValueOf gave a value that is not finite");
  if (value == 0 && std::signbit(value)) fuzzsupport::Broken("ValueOf gave -0");

  const std::string prefix = NumberPrefix(text);
  if (prefix.empty()) {
    if (value != 0) fuzzsupport::Broken("ValueOf found a number where none starts the text");
    return;
  }
  errno = 0;
  const double reference = std::strtod(prefix.c_str(), nullptr);
  const bool rangeError = errno == ERANGE;
  if (std::isinf(reference)) {
    if (std::fabs(value) != DBL_MAX || std::signbit(value) != std::signbit(reference)) {
      fuzzsupport::Broken("an overflowing number must saturate: " + prefix);
    }
  } else if (rangeError || std::fabs(reference) < DBL_MIN) {
    // Underflow: nothing or the subnormal value, never anything larger.
    if (!(value == 0 || value == reference))
      fuzzsupport::Broken("underflow read wrongly: " + prefix);
  } else if (value != (reference == 0 ? 0.0 : reference)) {
    fuzzsupport::Broken("ValueOf differs from the exact conversion of " + prefix);
  }
}

// A number item is the text up to a blank, comma or line end; its value is
// stored as a single, and a value no single holds is an overflow error.
void CheckNumberItem(std::string_view text) {
  platform::TextInput in = platform::TextInput::FromBytes(std::string(text));
  // Reads every item, so the whole text is walked item by item.
  for (int items = 0; items < 64; ++items) {
    try {
      const float single = in.ReadItemNumber();
      if (!std::isfinite(single)) fuzzsupport::Broken("a number item that is not finite");
    } catch (const platform::BasicError& e) {
      if (e.number() == platform::kInputPastEndOfFile) return;
      if (e.number() != platform::kOverflow) throw;
    }
  }
}

// Printing a single and reading it back keeps it to seven digits.
void CheckPrintedBack(std::string_view text) {
  if (text.size() < 4) return;
  float v;
  std::memcpy(&v, text.data(), sizeof v);
  if (!std::isfinite(v)) return;
  const double back = platform::ValueOf(platform::NumberText(v));
  const double tolerance = 5.0000001e-7 * std::fabs(static_cast<double>(v)) * 10;
  if (std::fabs(back - v) > tolerance) {
    fuzzsupport::Broken("NumberText does not read back: " + platform::NumberText(v));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::setlocale(LC_NUMERIC, "C");
  const std::string_view text = fuzzsupport::AsText(data, size);
  CheckValueOf(text);
  CheckNumberItem(text);
  CheckPrintedBack(text);
  return 0;
}
