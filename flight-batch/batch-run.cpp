#include "flight-batch/batch-run.h"

#include <array>

#include "flight-batch/batch-report.h"
#include "main-program/altitude-depth.h"
#include "main-program/basic-text.h"
#include "main-program/flight-run.h"
#include "main-program/potentials.h"
#include "main-program/required-files.h"
#include "main-program/util-k.h"
#include <iostream>

#include "platform/console.h"
#include "platform/directory-lock.h"
#include "platform/files.h"
#include "platform/keyevents.h"
#include "platform/numbers.h"

namespace flightbatch {
namespace {

// The entries are string literals, so the span handed out by TripdoseRequiredFiles stays valid for
// the whole program.
constexpr std::array<std::string_view, 17> kTripdoseRequiredFiles = {
    "SUMDOSE.EXE",  "ARCLEN.EXE",   "VURK",         "VORN",         "FILE-1.V4",    "CODES",
    "NEWCUTOF.095", "NEWCUTOF.090", "NEWCUTOF",     "NEWCUTOF.065", "EFF-D-41.L99", "FT-GM.DAT",
    "EFF-DOSE.090", "EFF-DOSE.08A", "EFF-DOSE.065", "EFF-DOSE.095", "MV-DATES.L99",
};

bool IsSeparatorChar(char c) { return c == ' ' || c == '\t'; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return mainprog::UpperCase(a) == mainprog::UpperCase(b);
}

// A start that cannot go on: the message at row 10, column 10, as the
// missing flight file is told, and a status that tells the failure; `why`
// adds the reason on standard error.
int RefuseStart(const std::string& message, const std::string& why = {}) {
  platform::Locate(10, 10);
  platform::Print(message);
  mainprog::AlsoToStandardError("tripdose: " + message);
  if (!why.empty()) mainprog::AlsoToStandardError("tripdose: " + why);
  return 1;
}

// The words of the tail as SplitCommandLine finds them, in upper case or
// as typed.
void SplitWords(std::string_view commandTail, bool upperCase, float& count,
                std::vector<std::string>& words, float maxWords) {
  count = 0;
  bool inWord = false;
  words.assign(static_cast<std::size_t>(maxWords > 0 ? maxWords : 0), std::string());
  std::string_view tail = commandTail.substr(0, commandTail.find('\r'));
  tail = mainprog::TrimLeadingBlanks(tail);
  const std::string text = upperCase ? mainprog::UpperCase(tail) : std::string(tail);
  for (const char c : text) {
    if (IsSeparatorChar(c)) {
      inWord = false;
      continue;
    }
    if (!inWord) {
      if (count == maxWords) break;
      count = platform::StoreSingle(static_cast<long double>(count) + 1);
      inWord = true;
    }
    words[static_cast<std::size_t>(count) - 1].push_back(c);
  }
}

// The flight file as typed, found as DECISIONS of the suite say: the exact
// spelling first, then without regard to case. Empty when there is none.
std::string FindFlightFile(std::string_view commandTail) {
  float count = 0;
  std::vector<std::string> typed;
  SplitWords(commandTail, false, count, typed, 1);
  return typed[0].empty() ? std::string() : platform::FindExisting(typed[0]);
}

}  // namespace

void SplitCommandLine(std::string_view commandTail, float& count, std::vector<std::string>& words,
                      float maxWords) {
  SplitWords(commandTail, true, count, words, maxWords);
}

std::string CommandTail(const std::vector<std::string>& arguments) {
  std::string tail;
  for (const std::string& argument : arguments) {
    if (!tail.empty()) tail += ' ';
    tail += argument;
  }
  return tail;
}

std::optional<std::string> FormReportName(std::string_view flightFileName, std::string& refusal,
                                          std::string_view shownName) {
  const std::size_t slash = flightFileName.rfind('/');
  const std::string_view directory =
      slash == std::string_view::npos ? std::string_view() : flightFileName.substr(0, slash + 1);
  const std::string_view ownName =
      slash == std::string_view::npos ? flightFileName : flightFileName.substr(slash + 1);
  const std::string shown(shownName.empty() ? flightFileName : shownName);
  if (ownName.size() < 3) {
    refusal = shown + " is too short a name to form the report file name from";
    return std::nullopt;
  }
  // The extension is replaced, so the name itself and its directory stay.
  const std::size_t dot = ownName.rfind('.');
  const std::string_view stem =
      dot == std::string_view::npos || dot == 0 ? ownName : ownName.substr(0, dot);
  std::string report = std::string(directory) + std::string(stem) + ".ANS";
  // The report is emptied at the start of the run: it must never be the
  // flight file that is to be read.
  // Nor the flight file under another name (a link, a second name).
  if (SameIgnoringCase(report, flightFileName) ||
      platform::ResolveName(report) == platform::ResolveName(flightFileName) ||
      platform::SameFile(report, flightFileName)) {
    refusal = shown + " would be its own report file; rename it to another extension";
    return std::nullopt;
  }
  return report;
}

std::span<const std::string_view> TripdoseRequiredFiles() { return kTripdoseRequiredFiles; }

int TripdoseMain(std::string_view commandTail, std::span<const std::string_view> requiredFiles) {
  platform::ViewPrintAll();
  platform::Cls();
  mainprog::ShowMessageBox(" Please wait ", 10);

  float count = 0;
  std::vector<std::string> words;
  SplitCommandLine(commandTail, count, words, 2);
  // The messages name the flight file in upper case, as the words are; the
  // file read is the one typed.
  const std::string shownName = words[0];
  const std::string monthOverride = words[1];
  const std::string flightFileName = FindFlightFile(commandTail);

  const std::string notAvailable = shownName + " is not available in this directory ";
  if (shownName.empty()) return RefuseStart(notAvailable);
  if (flightFileName.empty()) {
    return RefuseStart(notAvailable, "cannot find " + shownName + " in the data directory " +
                                         platform::DataDirectory());
  }
  const std::string problem = platform::ReadProblem(flightFileName);
  if (problem == "not a regular file") {
    // A FIFO would hang the run, a device gives no flights.
    return RefuseStart(shownName + " is not a regular file");
  }
  if (!problem.empty()) return RefuseStart(notAvailable, "cannot read " + shownName + ": " + problem);

  std::string refusal;
  const std::optional<std::string> reportName =
      FormReportName(flightFileName, refusal, shownName);
  if (!reportName) return RefuseStart(refusal);
  // The run rewrites or deletes the exchange files for every flight: a
  // flight file or report that is one of them would be lost.
  const std::string exchangeFlights = mainprog::ExchangeFileOf(flightFileName);
  if (!exchangeFlights.empty()) {
    return RefuseStart(shownName + " is one of the files the dose run rewrites for every flight; "
                                   "rename it");
  }
  if (!mainprog::ExchangeFileOf(*reportName).empty()) {
    return RefuseStart(shownName + " would have the report " +
                       mainprog::UpperCase(platform::ResolveName(*reportName)) +
                       ", which the dose run rewrites for every flight; rename it");
  }

  mainprog::ShowMessageBox(" Please wait ", 10);
  // Every check that can fail comes before the report is opened, so a
  // failed start leaves an old report as it was.
  mainprog::CheckRequiredFiles(requiredFiles);
  mainprog::LoadTables();
  platform::DataDirectoryLock lock;
  switch (mainprog::TakeDataDirectory(lock)) {
    case platform::DataDirectoryLock::Result::kHeld:
      break;
    case platform::DataDirectoryLock::Result::kRefused:
      return RefuseStart(std::string(mainprog::kDataDirectoryBusy));
    case platform::DataDirectoryLock::Result::kUnsupported:
      std::cerr << "tripdose: " << mainprog::NoLockWarning(lock) << std::endl;
      break;
  }
  platform::TextOutput report =
      platform::TextOutput::Open(*reportName, platform::TextOutput::Mode::kCreate);

  // The key handlers hold the report: they must not outlive this run.
  struct KeyEventsReleased {
    ~KeyEventsReleased() {
      for (platform::EventKey key : {platform::EventKey::kF1, platform::EventKey::kF5}) {
        platform::DisarmKeyEvent(key);
        platform::RouteKeyEvent(key, {});
      }
    }
  } keyEventsReleased;

  platform::Cls();
  mainprog::FlightRunForm form;
  form.afterShortDate = mainprog::kBatchSkipRuleA;
  form.afterNoPotential = mainprog::kBatchSkipRuleA;
  form.afterOriginNotFound = mainprog::kBatchSkipOriginNotFound;
  form.afterDestinationNotFound = mainprog::kBatchSkipDestinationNotFound;
  form.afterAirportsTooClose = mainprog::kBatchSkipAirportsTooClose;
  form.profileRules = mainprog::kTripdoseProfileRules;
  form.commonDate = monthOverride;

  mainprog::FlightRunSteps steps;
  steps.beginFlight = [&report](mainprog::FlightRunState& flight) {
    report.Line(TripLine(flight.flightIndex)).Flush();
  };
  steps.lookUpPotential = [](mainprog::FlightRunState& flight) {
    float status = 0;
    mainprog::PotentialLookup(flight.date, flight.potential, status);
    return flight.potential >= 0;
  };
  steps.report = [&report](mainprog::FlightRunState& flight, std::string_view item,
                           std::int16_t code) { ReportToAns(report, flight, item, code); };
  steps.noAnswer = [&report](mainprog::FlightRunState& flight, mainprog::MissingAnswer which) {
    NoAnswerToAns(report, flight, which);
  };
  steps.output = [&report](mainprog::FlightRunState& flight) {
    ResultToAns(report, flight);
    return true;
  };
  steps.closeFiles = [&report] { report.Close(); };

  mainprog::FlightRunState flight;
  const mainprog::FlightRunEnd end = mainprog::FlightDoseLoop(flightFileName, form, steps, flight);
  if (end == mainprog::FlightRunEnd::kUnrecoverable) {
    mainprog::AlsoToStandardError(
        "tripdose: Unrecoverable error while the altitude profile of flight" +
        platform::PrintNumber(static_cast<float>(flight.flightIndex)) +
        "was read; the run ended there");
  }

  report.Close();
  platform::Cls();
  mainprog::ShowMessageBox(" No More ", 12);
  return end == mainprog::FlightRunEnd::kUnrecoverable ? 1 : 0;
}

}  // namespace flightbatch
