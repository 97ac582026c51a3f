/*
 * UpperCase works on a copy by plain ASCII arithmetic, while the trimming functions only narrow
 * the caller's view.
 */
#include "main-program/basic-text.h"

namespace mainprog {

std::string UpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// The result points into the caller's characters, so it must not outlive them; blanks alone give
// an empty view.
std::string_view TrimLeadingBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

std::string_view TrimTrailingBlanks(std::string_view text) {
  const auto last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

}  // namespace mainprog
