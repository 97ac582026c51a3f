// Monthly heliocentric potentials: the user's list mordates.2k and the
// shipped list mv-dates.l99, both of PotentialLine lines "MM/YYYY, MV".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mainprog {

inline constexpr std::string_view kUserPotentialFile = "mordates.2k";
inline constexpr std::string_view kShippedPotentialFile = "mv-dates.l99";

// The web page where recent heliocentric potentials are published, in the
// two lines the screens show it on (each screen indents them its own way).
inline constexpr std::string_view kPotentialWebAddress[2] = {
    "https://cosmic-dose.example.org/",
    "heliocentric-potentials/recent.html"};

// Look-up status values.
inline constexpr float kPotentialNotFound = 0.0f;
inline constexpr float kPotentialInUserList = -10.0f;
inline constexpr float kPotentialInShippedList = -20.0f;
// The potential left when neither list holds the month.
inline constexpr float kNoPotential = -1.0f;

// One line of a potential file: month text and potential in megavolts.
struct PotentialLine {
  std::string month;
  float potential = 0;
};
// The line's month (an item ended by the comma) and its number; nothing
// for a line without a comma or without a number after it, which the
// look-up passes over.
std::optional<PotentialLine> ParsePotentialLine(std::string_view line);

// The potential of `month` (compared whole against whole): the last line of
// mordates.2k that holds it (status -10), else the first of mv-dates.l99
// (status -20), else potential -1 with status 0. mordates.2k is read only
// when it exists; mv-dates.l99 must exist ("File not found" otherwise).
void PotentialLookup(std::string_view month, float& potential, float& status);

}  // namespace mainprog
