#include "main-program/altitude-profile.h"

#include <string>
#include <vector>

#include "main-program/flight-file.h"
#include "platform/errors.h"
#include "platform/numbers.h"

namespace mainprog {
namespace {

enum class Step { kDone, kPastEnd, kTrapped };

// One step under the profile reader's error trap. The end of the flight
// file is the caller's to handle; other errors go on with the next step
// (KOVAMAIN) or to the caller's own trap (TRIPDOSE).
template <typename Body>
Step UnderTrap(const AltitudeProfileRules& rules, Body body) {
  try {
    body();
  } catch (const platform::BasicError& e) {
    if (e.number() == platform::kInputPastEndOfFile) return Step::kPastEnd;
    if (!rules.continueAfterError || e.number() == platform::kFileNotFound) throw;
    return Step::kTrapped;
  }
  return Step::kDone;
}

constexpr std::int16_t kLinesDoNotMatch = 6;
constexpr std::int16_t kAltitudeTooHigh = 7;

}  // namespace

int AltitudeProfile::Count() const {
  const long long whole = platform::RoundEven(n);
  if (whole < 0) return 0;
  return whole > kMaxEnRouteAltitudes ? kMaxEnRouteAltitudes : static_cast<int>(whole);
}

int AltProfileTrap(const std::function<void()>& step) {
  try {
    step();
  } catch (const platform::BasicError& e) {
    if (e.number() == platform::kFileNotFound) throw;
    return e.number();
  }
  return 0;
}

AltitudeProfileRead ReadAltitudeProfile(platform::TextInput& flightFile, AltitudeProfile& profile,
                                        const AltitudeProfileRules& rules) {
  AltitudeProfileRead result;
  profile = AltitudeProfile{};
  auto ended = [&result] {
    result.errorCode = kLinesDoNotMatch;
    result.endOfFile = true;
    return result;
  };

  if (UnderTrap(rules, [&] { profile.n = flightFile.ReadItemNumber(); }) == Step::kPastEnd) {
    return ended();
  }
  if (UnderTrap(rules, [&] { profile.climbMinutes = flightFile.ReadItemNumber(); }) ==
      Step::kPastEnd) {
    return ended();
  }

  // The lines from the first altitude line up to and including the
  // separator; they are read again from here, so the values of a record
  // can never be taken from the record after it.
  std::vector<std::string> lines;
  for (;;) {
    if (flightFile.AtEnd()) return ended();
    std::string line;
    // A line that cannot be read ends the counting: it must not be retried.
    if (UnderTrap(rules, [&] { line = flightFile.ReadLine(); }) != Step::kDone) return ended();
    lines.push_back(line);
    if (IsSeparatorLine(line, SeparatorTest::kFirstFive)) break;
  }

  const long long count = static_cast<long long>(lines.size());
  // The tables hold 20 altitudes: any other N is refused with the count
  // mismatch, so nothing is ever written past them.
  if (static_cast<double>(count - 2) != static_cast<double>(profile.n) || count - 2 < 1 ||
      count - 2 > kMaxEnRouteAltitudes) {
    result.errorCode = kLinesDoNotMatch;
    return result;
  }

  std::string record;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) record += "\r\n";
    record += lines[i];
  }
  platform::TextInput again = platform::TextInput::FromBytes(std::move(record));
  const int n = profile.Count();
  double largestFeet = 0;
  bool filled = true;
  auto read = [&](auto body) {
    if (filled && UnderTrap(rules, body) == Step::kPastEnd) filled = false;
  };
  for (int i = 1; i <= n; ++i) {
    float feet = 0;
    read([&] { feet = again.ReadItemNumber(); });
    read([&] { profile.minutes[i] = again.ReadItemNumber(); });
    profile.alt[i] = platform::StoreSingle(static_cast<long double>(feet) / 1000.0L);
    if (feet > largestFeet) largestFeet = feet;
  }
  read([&] { profile.descentMinutes = again.ReadItemNumber(); });
  read([&] { again.ReadItemText(); });
  // Values missing from the record's lines, or more of them than it should
  // hold, are formatting errors: the values would not be this flight's.
  if (!filled || !again.AtEnd()) {
    result.errorCode = kLinesDoNotMatch;
    return result;
  }

  if (largestFeet > rules.ceilingFeet) {
    result.errorCode = kAltitudeTooHigh;
    return result;
  }

  // One formula, MIN(1) + ... + MIN(N): summed in extended precision and
  // stored once, not rounded after every term.
  long double sum = 0;
  for (int i = 1; i <= n; ++i) sum += profile.minutes[i];
  profile.sumMin = platform::StoreSingle(sum);
  return result;
}

}  // namespace mainprog
