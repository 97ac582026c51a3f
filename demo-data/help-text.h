// The help file KOVAMAIN.HLP of the demo working directory, in the page
// structure the help viewer reads.
#pragma once

#include <string>
#include <vector>

namespace demo {

// The pages of the help text, each a list of lines; the first line of a
// page is its title, to which " Page k of P" is added.
const std::vector<std::vector<std::string>>& HelpPages();

// The whole file: each page's start line ends with "of" and the page
// count, each page ends with a line holding only "2", the file with a line
// holding only "3"; CR LF line ends.
std::string HelpFileText();

}  // namespace demo
