// KOVAMAIN's shared state, its required-files list, and the MAIN MENU: the
// hub every item comes back to unless it hands over or ends the program.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kovamain {

// ---------------------------------------------------------------------------
// Shared state: lives for the whole run and is lost at every hand-over. The
// F1 flag GoMain and the truth values are UTIL-K's (mainprog::GoMain,
// mainprog::kTrue, mainprog::kFalse).

// The flight file chosen for the flight-dose run: a BIG file name or "SHORT".
extern std::string FlightFileName;
// Where results go: 1 screen, 2 printer, 3 report file, 4 printer and report.
extern std::int16_t OutputChoice;
// TRUE when each flight's own date is used.
extern float UseProfileDates;
// "1": dates given with the flight profiles; "2": one date for all flights.
extern std::string DateMode;
// MM/YYYY of the DATE MENU's item 2, empty otherwise.
extern std::string CommonDate;
// Heliocentric potential in MV of the flight being computed.
extern float CurrentPotential;
inline constexpr float kStartingPotential = 764;
// The DATE MENU's potential file, read at start-up.
inline constexpr std::string_view kDefaultPotentialFile = "Default.MV";
// "LPT1:" to "LPT3:" as read from PRINTER; empty at start.
extern std::string PrinterPort;
// The banner the FLIGHT PROFILES MENU shows.
inline constexpr std::string_view kMainMenuBanner = " To return to MAIN MENU, press <F1> ";
extern std::string MainMenuBanner;

// Sets the shared state as a start of the program finds it.
void ResetSharedState();

// ---------------------------------------------------------------------------

// The 28 files the start-up checks, in their order (the .EXE names are
// programs of the program directory).
std::span<const std::string_view> KovamainRequiredFiles();

// The program's entry: " Please wait ", the required-files check (which
// ends the program when a file is missing), the potential of default.mv,
// the altitude-to-depth table, then the MAIN MENU. Returns the exit status.
int StartUp(std::span<const std::string_view> requiredFiles = KovamainRequiredFiles());

// Where the MAIN MENU loop goes on after an item.
enum class MenuReturn {
  kEntry,  // the MAIN MENU entry: reindex runs, then the draw
  kDraw,   // the draw, without reindex
};

// The MAIN MENU entry: the child run of reindex (its status is not read;
// one that cannot start or fails leaves the old indexes).
void MainMenuEntry();

// The MAIN MENU loop from its entry until item 7 (returns the exit
// status) or a hand-over.
int MainMenu();

}  // namespace kovamain
