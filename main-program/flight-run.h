// The flight-dose run over a flight file, shared by KOVAMAIN and TRIPDOSE:
// each flight's date, potential, airports and distance are checked, its
// route is built into datadump, SUMDOSE computes its dose, and the program's
// own writers report or output it. A flight that cannot be computed gets its
// FlightErrorCode and the run goes on with the next one.
//
// The two programs' loops differ in a few details (the skip rules after a
// report, the altitude ceiling, the title box, what F1 does, where results
// go); FlightRunForm and FlightRunSteps carry them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "main-program/airport-lookup.h"
#include "main-program/altitude-profile.h"
#include "main-program/flight-file.h"
#include "platform/directory-lock.h"

namespace mainprog {

// FlightErrorCode values.
inline constexpr std::int16_t kNoPotentialForDate = 1;
inline constexpr std::int16_t kAirportNotFound = 2;
inline constexpr std::int16_t kAirportsTooClose = 3;
inline constexpr std::int16_t kProfileLinesWrong = 6;
inline constexpr std::int16_t kAltitudeTooHigh = 7;
inline constexpr std::int16_t kShortDate = 8;

// The values of the flight being computed, which the program's report and
// result writers read.
struct FlightRunState {
  int flightCount = 0;  // flights counted in the flight file
  int flightIndex = 0;  // the current one, 1 to flightCount
  std::string title;    // identification, upper case once date and potential passed
  std::string date;     // as used: the flight's own or the common date
  float potential = 0;  // MV; -1 when the date has none
  AirportLookupResult origin;
  AirportLookupResult destination;
  std::string originText;  // city without trailing blanks, " (", code, ")"
  std::string destinationText;
  float distance = 0;  // nautical miles
  AltitudeProfile profile;
  float total = 0;             // microrem, from SUMDOSE.ANS
  std::int16_t errorCode = 0;  // FlightErrorCode, 0 while none
};

// Which child run left no answer file.
enum class MissingAnswer {
  kDistance,  // ARCLEN: INVERSE.SAV
  kDose,      // SUMDOSE: SUMDOSE.ANS
};

// How a program's run differs.
struct FlightRunForm {
  // What is read after each report before the next record.
  ResyncRule afterShortDate;
  ResyncRule afterNoPotential;
  ResyncRule afterOriginNotFound;
  ResyncRule afterDestinationNotFound;
  ResyncRule afterAirportsTooClose;
  // The profile reader's altitude ceiling; when it passes errors on, an
  // error while the profile is read ends the run after "Unrecoverable error".
  AltitudeProfileRules profileRules;
  // When the profile reader goes on after errors, the report of its code 6
  // or 7 is written under its trap (a failing output is passed over);
  // false lets an output that fails end the program with its message.
  bool trapProfileReports = true;
  // The flight's title in a box on row 6 while it is computed.
  bool showTitleBox = false;
  // The report of code 3 names the flight's title as its item.
  bool titleWithCode3 = false;
  // F1 (GoMain TRUE) ends the run after an airport look-up, BuildRoute and
  // the dose; otherwise F1 has no effect on the run.
  bool goMainEndsRun = false;
  // A flight file that ends inside a profile gets the report of code 6
  // before the run ends.
  bool reportProfileCutShort = false;
  // Replaces every flight's date when not empty.
  std::string commonDate;
};

// KOVAMAIN's form: its re-synchronisation rules, the 60000-feet ceiling,
// the title box, F1 back to the menu, code 6 for a file ending inside a
// profile, every report written outside the profile reader's trap, and
// every flight on `commonDate` when it is not empty.
FlightRunForm KovamainRunForm(std::string_view commonDate = {});

// The program's own steps.
struct FlightRunSteps {
  // At the start of each counted flight, before its record is read
  // (TRIPDOSE writes its trip line here). May be empty.
  std::function<void(FlightRunState&)> beginFlight;
  // Sets state.potential for state.date; false gives code 1.
  std::function<bool(FlightRunState&)> lookUpPotential;
  // Reports a flight that cannot be computed (the item as the loop passes it).
  std::function<void(FlightRunState&, std::string_view item, std::int16_t code)> report;
  // A child run that left no answer: the flight is not computed and the run
  // goes on. Empty: the missing file ends the program ("File not found").
  std::function<void(FlightRunState&, MissingAnswer)> noAnswer;
  // Outputs a computed flight; false ends the run.
  std::function<bool(FlightRunState&)> output;
  // Closes the program's files before an abort ends it. May be empty.
  std::function<void()> closeFiles;
};

enum class FlightRunEnd {
  kAllFlights,     // every counted flight was taken
  kFileExhausted,  // the flight file ended before the count did
  kGoMain,         // F1
  kOutputEnded,    // the output step asked to stop
  kUnrecoverable,  // an error while a profile was read ("Unrecoverable error")
};

// The F5 handler of a dose run: the whole screen is cleared, the files are
// closed, "User aborted program" stands at row 12, column 30 and the
// program ends (status 0: the user chose to stop). A run that a signal
// ends ends the same way with status 128 + the signal.
[[noreturn]] void AbortRun(const std::function<void()>& closeFiles = {}, int status = 0);

// The exchange files of the data directory, rewritten or deleted for every
// flight of a run.
inline constexpr std::string_view kExchangeFiles[] = {"INVERSE.DAT", "INVERSE.SAV", "datadump",
                                                     "SUMDOSE.ANS"};
// The exchange file (as spelt in kExchangeFiles) that `path` would be: one
// of the data directory itself, by name in any case or by identity; empty
// when it is none (sub/SUMDOSE.ANS is no exchange file).
std::string ExchangeFileOf(std::string_view path);

// Takes the data directory for a run that drives the exchange files. When
// held, hidden temporary files of the exchange files left by a run that was
// killed are removed. A refused run shows kDataDirectoryBusy and writes
// nothing; an unsupported one goes on after the warning NoLockWarning.
platform::DataDirectoryLock::Result TakeDataDirectory(platform::DataDirectoryLock& lock);
inline constexpr std::string_view kDataDirectoryBusy =
    "Another dose run is using this directory; try again when it has ended";
std::string NoLockWarning(const platform::DataDirectoryLock& lock);

// The run: arms F1 (GoMainHandler) and F5 (AbortRun), shows the F5 banner
// and " Please Wait ", opens and counts the flight file, and computes its
// flights. SUMDOSE.ANS is read after every SUMDOSE run; a negative total
// (SUMDOSE aborted) ends the program through AbortRun's screen. A child run
// that a signal ended, and SIGINT, SIGTERM or SIGHUP to the program itself,
// end it there too, with status 128 + the signal; a child that could not be
// started ends it with the standard message and the reason (standard
// error). Returns how the run ended; `state` holds the last flight's values.
FlightRunEnd FlightDoseLoop(std::string_view flightFileName, const FlightRunForm& form,
                            const FlightRunSteps& steps, FlightRunState& state);

// One flight's display text: the city without trailing blanks, " (", the
// code as the look-up left it, ")".
std::string AirportDisplayText(const AirportLookupResult& airport);

}  // namespace mainprog
