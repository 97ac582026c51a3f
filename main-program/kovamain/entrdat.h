// ENTRDAT: the FLIGHT PROFILES MENU (new flights, reviews of a BIG file or
// of a Short List, the flight file of a dose run), the Short Lists and the
// DATE MENU of KOVAMAIN's flight doses.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "main-program/flight-file.h"
#include "platform/files.h"

namespace kovamain {

using mainprog::FlightProfile;

// The module's shared state, rebuilt by every scan of the BIG files.
inline constexpr int kMaxBigFiles = 16;
extern std::array<std::string, kMaxBigFiles + 1> BigFileNames;    // slots 1 to 16
extern std::array<std::string, kMaxBigFiles + 1> ShortListNames;  // "" when none
extern float BigFileCount;
extern float ShortListCount;
extern float NoBigFiles;  // TRUE once a scan found no BIG file

// The temporary flight file of a Short List's dose run.
inline constexpr std::string_view kShortFile = "SHORT";

// The menu. Returns with GoMain FALSE only when a flight file for a dose
// run was chosen (items 3 and 6); `flightFileName` then names it (a BIG
// file, or "SHORT"). Item 1 hands over to TRIPEDIT.
void FlightProfilesMenu(std::string& flightFileName);

// The BIG files of the directory into the module's state. False, after the
// explanation screen and F1, when there are more than 16 of them.
bool ScanBigFiles();

// The next whole record of a flight file, each field from the record's own
// lines; `withIdentification` false when the caller read line 1. False when
// no record is left; a record cut short by the file's end comes back with
// `profile.cutShort` set.
bool ReadFlightProfile(platform::TextInput& flightFile, FlightProfile& profile,
                       bool withIdentification = true);

// How a profile is shown: the review's form (banner, " Press any key "
// pager) or the Short List builder's.
struct ProfileShowForm {
  bool banner = true;
  std::string pagingPrompt = "Press any key to continue";
};
// Shows a profile from row 3, every altitude line it holds, paging the
// altitudes below row 21.
void ShowFlightProfile(const FlightProfile& profile, const ProfileShowForm& form = {});

// The list screens; `name` is left as it was after F1.
void PickBigFile(float count, std::string& name);
void PickBigFileForDose(float count, std::string& name);
// mode "View" or "Calc" selects the prompt.
void PickShortList(float count, std::string& name, std::string_view mode, float bigCount);

// " Press any key to continue " at (24, 50) and one key; F1 read as a key
// sets GoMain.
void WaitAnyKey();

// The F5 handler while SHORT is written: SHORT keeps what was copied.
[[noreturn]] void ShortListAbort();

// Builds or replaces the Short List of a BIG file chosen on its screen;
// `flightFileName` gets that BIG file. Returns with GoMain TRUE after F1 or
// when there is no BIG file.
void BuildShortList(int mode, std::string& flightFileName);

// Writes SHORT from a Short List and its BIG file: the listed profiles in
// the order found, each sought after the last one copied.
void ExtractShortList(std::string_view shortListName);

// The DATE MENU: each flight's own date, or one month for all flights with
// its potential looked up here (and written to default.mv).
void DateMenu(float& useProfileDates, std::string& dateMode, std::string& commonDate,
              float& currentPotential);

// The one line of default.mv for a potential.
std::string DefaultPotentialLine(float potential);

}  // namespace kovamain
