// The DATABASE MENU (MAIN MENU item 5): a month's heliocentric potential
// added to the user's list, or the airport database editor.
#pragma once

#include <string_view>

namespace kovamain {

// Returns to the MAIN MENU, which redraws itself without reindex; item 2
// writes goback and hands over to HUBEDIT.
void DatabaseMenu();

// Shows the potential of a month typed by the user, or appends the one the
// user gives to mordates.2k (never rewriting a line: the last one counts).
// Returns when a potential was shown or added, or on F1 (GoMain TRUE).
void AddPotential();

}  // namespace kovamain
