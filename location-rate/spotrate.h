// SPOTRATE, the location dose-rate calculator: start-up, the DATAIN MENU
// and its five items, the emptiness check of DATAIN, the hardcopy
// question, the calculation over DATAIN with its printout, and the
// hand-back to KOVAMAIN, which ends every path.
#pragma once

#include <string>

namespace locationrate {

// The answer at the DATAIN MENU: "1" to "5", or empty when F1 or F10
// ended the prompt with nothing typed.
extern std::string DatainChoice;
// TRUE (-1) when DATAIN may hold places to compute.
extern float DatainHasData;
// TRUE when the user asked for a printout of DATAOUT.
extern float HardcopyWanted;

// Draws the menu and reads the choice; item 4 runs glance and draws the
// menu again, item 5 hands over to KOVAMAIN.
void DatainMenu();

// Clears `hasData` when DATAIN is missing, unreadable (kept), or holds
// fewer than two characters other than blanks and line ends (deleted).
void CheckDatainEmpty(float& hasData);

// "DATAIN file is empty" until F1; keys typed meanwhile stay waiting.
void ShowEmptyFileScreen();

// The results screen and the hardcopy question: Y, N, or F1 (returns at
// once). Y reads PRINTER ("File not found" when it is missing).
void AskHardcopy();

// The hardcopy: "TYPE DATAOUT > LPTn:" for the port PRINTER names. A
// PRINTER naming no port, or a print that fails, shows "Nothing printed: "
// and why for 3 seconds.
void PrintDataout();

// Clears the screen behind " Please wait " and hands over to KOVAMAIN.
[[noreturn]] void ReturnToMain();

// The program: start-up, then the menu loop, which always ends in a
// hand-over.
int RunSpotrate();

}  // namespace locationrate
