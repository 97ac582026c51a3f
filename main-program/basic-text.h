// The text functions the suite's procedures apply to data read from files:
// upper case of the letters a to z only, and removal of leading or trailing
// blanks (blanks only; other characters are data).
#pragma once

#include <string>
#include <string_view>

namespace mainprog {

std::string UpperCase(std::string_view text);
std::string_view TrimLeadingBlanks(std::string_view text);
std::string_view TrimTrailingBlanks(std::string_view text);

}  // namespace mainprog
