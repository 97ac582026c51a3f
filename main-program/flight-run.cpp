#include "main-program/flight-run.h"

#include <cmath>

#include "main-program/basic-text.h"
#include "main-program/distance.h"
#include "main-program/great-circle.h"
#include "main-program/route-builder.h"
#include "main-program/util-k.h"
#include "platform/console.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/keyevents.h"
#include "platform/numbers.h"
#include "platform/process.h"
#include "platform/signals.h"

namespace mainprog {
namespace {

using platform::EventKey;

constexpr std::string_view kDoseAnswerFile = "SUMDOSE.ANS";
constexpr float kShortestFlight = 10;  // nautical miles

bool IsTrue(float flag) { return flag != kFalse; }

// A child that left no answer file, or a short one, is reported by the
// program's own step where it has one; any other failure ends the program.
bool HandledAsNoAnswer(const platform::BasicError& e, const FlightRunSteps& steps) {
  const bool noAnswer = e.number() == platform::kFileNotFound ||
                        e.number() == platform::kInputPastEndOfFile ||
                        e.number() == platform::kOverflow;
  return noAnswer && static_cast<bool>(steps.noAnswer);
}

// A child that could not be started, or that a signal ended, is no child
// that left no answer: the first would leave every flight without one, the
// second was stopped by the user or the system, and the run ends.
void EndRunOnChildFailure(const platform::ChildRunResult& run, std::string_view program,
                          const std::function<void()>& closeFiles) {
  if (!run.failure.empty()) {
    platform::Fail(run.error != 0 ? run.error : platform::kFileNotFound,
                   "cannot run " + std::string(program) + ": " + run.failure);
  }
  if (run.signal != 0) AbortRun(closeFiles, 128 + run.signal);
}

// The distance from ARCLEN; false when it left no usable INVERSE.SAV and
// the program goes on without it.
bool DistanceFromArclen(FlightRunState& state, const FlightRunSteps& steps) {
  // Such a run ends the run outside the reading of its answer, whose
  // failures are a flight's own.
  struct ChildFailed {};
  platform::ChildRunResult arclen;
  try {
    RouteDistance(state.origin.latitude, state.origin.longitude, state.destination.latitude,
                  state.destination.longitude, state.distance,
                  [&arclen](const platform::ChildRunResult& run) {
                    arclen = run;
                    if (!run.failure.empty() || run.signal != 0) throw ChildFailed{};
                  });
  } catch (const ChildFailed&) {
    EndRunOnChildFailure(arclen, "arclen", steps.closeFiles);
  } catch (const platform::BasicError& e) {
    if (!HandledAsNoAnswer(e, steps)) throw;
    return false;
  }
  return true;
}

// A number stands at the start of the text: "NaN" or "Inf" (what a C
// library prints for a value that is no number) is none, though its
// numeric value would be 0.
bool StartsWithNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  if (i < text.size() && text[i] == '.') ++i;
  return i < text.size() && text[i] >= '0' && text[i] <= '9';
}

// Runs SUMDOSE and reads the first number of its answer. An answer left by
// an earlier flight is deleted first, so it is never taken for this one's.
bool DoseFromSumdose(FlightRunState& state, const FlightRunSteps& steps) {
  platform::RemoveIfExists(kDoseAnswerFile);
  EndRunOnChildFailure(platform::RunChild("SUMDOSE"), "sumdose", steps.closeFiles);
  try {
    platform::TextInput answer = platform::TextInput::Open(kDoseAnswerFile);
    const std::string first = answer.ReadLine();
    // An answer that is no number is no dose, never a dose of 0.
    if (!StartsWithNumber(first)) platform::Fail(platform::kInputPastEndOfFile, "SUMDOSE.ANS");
    state.total = platform::TextInput::FromBytes(first).ReadItemNumber();
  } catch (const platform::BasicError& e) {
    if (!HandledAsNoAnswer(e, steps)) throw;
    return false;
  }
  return true;
}

// While the run goes on, a signal that ends the program ends it as F5 does.
class EndSignalsAbortTheRun {
 public:
  explicit EndSignalsAbortTheRun(const std::function<void()>& closeFiles)
      : old_(platform::RouteEndSignal(
            [closeFiles](int signal) { AbortRun(closeFiles, 128 + signal); })) {}
  ~EndSignalsAbortTheRun() { platform::RouteEndSignal(std::move(old_)); }
  EndSignalsAbortTheRun(const EndSignalsAbortTheRun&) = delete;
  EndSignalsAbortTheRun& operator=(const EndSignalsAbortTheRun&) = delete;

 private:
  platform::EndSignalRoute old_;
};

// The check distance: 0 when both airports stand at the very same place.
float CheckDistance(const FlightRunState& state) {
  const long double spread =
      std::fabs(static_cast<long double>(state.origin.latitude) - state.destination.latitude) +
      std::fabs(static_cast<long double>(state.origin.longitude) - state.destination.longitude);
  return platform::StoreSingle(spread) == 0 ? 0.0f : state.distance;
}

}  // namespace

std::string AirportDisplayText(const AirportLookupResult& airport) {
  return std::string(TrimTrailingBlanks(airport.city)) + " (" + airport.codeText + ")";
}

FlightRunForm KovamainRunForm(std::string_view commonDate) {
  FlightRunForm form;
  form.afterShortDate = kResyncShortDate;
  form.afterNoPotential = kResyncNoPotential;
  form.afterOriginNotFound = kResyncOriginNotFound;
  form.afterDestinationNotFound = kResyncDestinationNotFound;
  form.afterAirportsTooClose = kResyncAirportsTooClose;
  form.profileRules = kKovamainProfileRules;
  // A report that cannot be written ends the program, code 7's included.
  form.trapProfileReports = false;
  form.showTitleBox = true;
  form.titleWithCode3 = true;
  form.goMainEndsRun = true;
  form.reportProfileCutShort = true;
  form.commonDate = commonDate;
  return form;
}

void AbortRun(const std::function<void()>& closeFiles, int status) {
  platform::ViewPrintAll();
  platform::Cls();
  platform::DisarmKeyEvent(EventKey::kF1);
  platform::DisarmKeyEvent(EventKey::kF5);
  if (closeFiles) closeFiles();
  platform::Locate(12, 30);
  platform::Print("User aborted program");
  throw platform::ProgramEnd{status};
}

std::string ExchangeFileOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  const std::string_view ownName = slash == std::string_view::npos ? path : path.substr(slash + 1);
  for (std::string_view exchange : kExchangeFiles) {
    if (UpperCase(ownName) == UpperCase(exchange) && platform::InDataDirectory(path)) {
      return std::string(exchange);
    }
    // A link or a second name of an exchange file is that file.
    if (platform::SameFile(path, exchange)) return std::string(exchange);
  }
  return {};
}

platform::DataDirectoryLock::Result TakeDataDirectory(platform::DataDirectoryLock& lock) {
  const platform::DataDirectoryLock::Result result = lock.TryAcquire();
  if (result == platform::DataDirectoryLock::Result::kHeld) {
    for (std::string_view exchange : kExchangeFiles) platform::RemoveStaleTemporaries(exchange);
  }
  return result;
}

std::string NoLockWarning(const platform::DataDirectoryLock& lock) {
  return "warning: this directory cannot be locked (" + lock.Reason() +
         "); another dose run here at the same time would mix its flights with this one's";
}

FlightRunEnd FlightDoseLoop(std::string_view flightFileName, const FlightRunForm& form,
                            const FlightRunSteps& steps, FlightRunState& state) {
  const std::function<void()> closeFiles = steps.closeFiles;
  platform::DisarmKeyEvent(EventKey::kF1);
  platform::ArmKeyEvent(EventKey::kF5);
  platform::RouteKeyEvent(EventKey::kF1, GoMainHandler);
  platform::ArmKeyEvent(EventKey::kF1);
  platform::RouteKeyEvent(EventKey::kF5, [closeFiles] { AbortRun(closeFiles); });
  platform::ArmKeyEvent(EventKey::kF5);
  const EndSignalsAbortTheRun endSignals(closeFiles);
  platform::Locate(1, 50);
  platform::Print(" Press <F5> to abort program ");
  ShowMessageBox(" Please Wait ", 20);

  platform::TextInput flights = platform::TextInput::Open(flightFileName);
  state = FlightRunState{};
  state.flightCount = CountFlights(flights);

  // A report, then the rest of the record skipped; false once the file has
  // nothing left, which ends the run.
  auto reportAndSkip = [&](std::string_view item, std::int16_t code, const ResyncRule& rule) {
    state.errorCode = code;
    steps.report(state, item, code);
    return Resynchronise(flights, rule);
  };
  auto goMainEnds = [&] { return form.goMainEndsRun && IsTrue(GoMain); };

  for (int k = 1; k <= state.flightCount; ++k) {
    state.flightIndex = k;
    state.errorCode = 0;
    state.total = 0;
    // Before anything of the record is read, so a flight counted beyond the
    // records present still has its trip line.
    if (steps.beginFlight) steps.beginFlight(state);

    FlightHeader header;
    if (!ReadFlightHeader(flights, header)) return FlightRunEnd::kFileExhausted;
    state.title = header.title;
    state.date = form.commonDate.empty() ? header.date : form.commonDate;

    if (state.date.size() < 7) {
      if (!reportAndSkip("", kShortDate, form.afterShortDate)) return FlightRunEnd::kFileExhausted;
      continue;
    }

    platform::ViewPrintAll();
    platform::Cls();
    platform::ViewPrint(2, 25);
    if (form.showTitleBox) ShowMessageBox(" " + state.title + " ", 6);

    if (!steps.lookUpPotential(state)) {
      if (!reportAndSkip(state.date, kNoPotentialForDate, form.afterNoPotential)) {
        return FlightRunEnd::kFileExhausted;
      }
      continue;
    }
    state.date = UpperCase(state.date);
    state.title = UpperCase(state.title);

    GoMain = kFalse;
    if (!LookupAirport(flights, state.origin)) return FlightRunEnd::kFileExhausted;
    if (state.origin.notFound) {
      if (!reportAndSkip(state.origin.codeText, kAirportNotFound, form.afterOriginNotFound)) {
        return FlightRunEnd::kFileExhausted;
      }
      continue;
    }
    if (goMainEnds()) return FlightRunEnd::kGoMain;
    state.originText = AirportDisplayText(state.origin);

    GoMain = kFalse;
    if (!LookupAirport(flights, state.destination)) return FlightRunEnd::kFileExhausted;
    if (state.destination.notFound) {
      if (!reportAndSkip(state.destination.codeText, kAirportNotFound,
                         form.afterDestinationNotFound)) {
        return FlightRunEnd::kFileExhausted;
      }
      continue;
    }
    if (goMainEnds()) return FlightRunEnd::kGoMain;
    state.destinationText = AirportDisplayText(state.destination);

    if (!DistanceFromArclen(state, steps)) {
      steps.noAnswer(state, MissingAnswer::kDistance);
      // The record stands where a code-3 flight is skipped from.
      if (!Resynchronise(flights, form.afterAirportsTooClose)) return FlightRunEnd::kFileExhausted;
      continue;
    }
    if (CheckDistance(state) < kShortestFlight) {
      if (!reportAndSkip(form.titleWithCode3 ? std::string_view(state.title) : std::string_view(),
                         kAirportsTooClose, form.afterAirportsTooClose)) {
        return FlightRunEnd::kFileExhausted;
      }
      continue;
    }

    AltitudeProfileRead read;
    try {
      read = ReadAltitudeProfile(flights, state.profile, form.profileRules);
      if (read.endOfFile) {
        if (form.reportProfileCutShort) {
          state.errorCode = kProfileLinesWrong;
          steps.report(state, "", kProfileLinesWrong);
        }
        return FlightRunEnd::kFileExhausted;
      }
      if (read.errorCode != 0) {
        state.errorCode = read.errorCode;
        // The profile reader's trap is still in force while this is reported.
        if (form.profileRules.continueAfterError && form.trapProfileReports) {
          AltProfileTrap([&] { steps.report(state, "", read.errorCode); });
        } else {
          steps.report(state, "", read.errorCode);
        }
      }
    } catch (const platform::BasicError&) {
      if (form.profileRules.continueAfterError) throw;
      platform::Print("Unrecoverable error");
      return FlightRunEnd::kUnrecoverable;
    }
    if (read.errorCode != 0) continue;

    PointTable wayPoints;
    RouteFlight flight{state.origin,  state.destination, state.distance,
                       state.profile, state.potential,   state.date};
    const BuildRouteResult built = BuildRoute(flight, wayPoints);
    if (built.errorCode != 0) {
      state.errorCode = built.errorCode;
      steps.report(state, "", built.errorCode);
      continue;
    }
    if (goMainEnds()) return FlightRunEnd::kGoMain;

    if (!DoseFromSumdose(state, steps)) {
      steps.noAnswer(state, MissingAnswer::kDose);
      continue;
    }
    if (state.total < 0) AbortRun(closeFiles);
    if (goMainEnds()) return FlightRunEnd::kGoMain;

    if (!steps.output(state)) return FlightRunEnd::kOutputEnded;
    platform::DisarmKeyEvent(EventKey::kF1);
    state.errorCode = 0;
  }
  return FlightRunEnd::kAllFlights;
}

}  // namespace mainprog
