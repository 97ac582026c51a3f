/*
 * Turns the lines of a flight record into a FlightProfile and back, and moves a flight file from
 * one record to the next. The reading functions share the position of the one TextInput they are
 * given, so each continues where the last stopped; CountFlights alone goes back to the start.
 * Running out of data between records comes back as false, and other read errors pass to the
 * caller.
 */
#include "main-program/flight-file.h"

#include "main-program/basic-text.h"
#include "platform/errors.h"
#include "platform/numbers.h"

namespace mainprog {
namespace {

bool PastEnd(const platform::BasicError& e) { return e.number() == platform::kInputPastEndOfFile; }

// The next whole line, or false at the end of the file.
bool NextLine(platform::TextInput& in, std::string& line) {
  if (in.AtEnd()) return false;
  line = in.ReadLine();
  return true;
}

// The five must be of one kind: a mixed run such as "--___" is no separator.
bool IsSeparatorRun(std::string_view five) { return five == "-----" || five == "_____"; }

// A whole number in the digits-only form of a BIG file.
std::string Digits(float value) {
  return std::string(TrimLeadingBlanks(platform::NumberText(value)));
}

}  // namespace

FlightProfile MakeFlightProfile(std::string_view identification, std::string_view date,
                                std::string_view origin, std::string_view destination,
                                float climbMinutes, std::vector<AltitudeLeg> legs,
                                float descentMinutes) {
  FlightProfile p;
  p.identification = identification;
  p.date = date;
  p.origin = origin;
  p.destination = destination;
  // Must be taken before legs is moved from below, while its size is still the record's.
  p.n = static_cast<float>(legs.size());
  p.climbMinutes = climbMinutes;
  p.legs = std::move(legs);
  p.descentMinutes = descentMinutes;
  p.separator = std::string(kFlightSeparator);
  return p;
}

int CountFlights(platform::TextInput& flightFile) {
  int count = 0;
  std::string line;
  while (NextLine(flightFile, line)) {
    // The empty test comes first because back() on an empty string is undefined.
    if (!line.empty() && (line.back() == '_' || line.back() == '-')) ++count;
  }
  flightFile.Rewind();
  return count;
}

bool ReadFlightHeader(platform::TextInput& flightFile, FlightHeader& header) {
  try {
    // Both items go into locals first, so a file ending after the title leaves the caller's header
    // as it was.
    std::string title = flightFile.ReadItemText();
    std::string date = flightFile.ReadItemText();
    header.title = std::move(title);
    header.date = std::move(date);
  } catch (const platform::BasicError& e) {
    if (!PastEnd(e)) throw;
    return false;
  }
  return true;
}

bool ReadFlightProfileItems(platform::TextInput& flightFile, FlightProfile& profile,
                            bool withIdentification) {
  // Filled apart and moved out at the end, so an error halfway leaves the caller's profile
  // unchanged.
  FlightProfile read;
  if (withIdentification) {
    try {
      read.identification = flightFile.ReadItemText();
    } catch (const platform::BasicError& e) {
      if (!PastEnd(e)) throw;
      return false;
    }
  } else {
    read.identification = profile.identification;
  }
  read.date = flightFile.ReadItemText();
  read.origin = flightFile.ReadItemText();
  read.destination = flightFile.ReadItemText();
  read.n = flightFile.ReadItemNumber();
  read.climbMinutes = flightFile.ReadItemNumber();
  // Each pair read consumes file data, so a corrupt N ends at the file's end.
  const long long pairs = platform::RoundEven(read.n);
  // Halves round to even, so an N of 2.5 reads two pairs and 3.5 reads four; zero or a negative N
  // reads none, and the next number becomes the descent.
  for (long long i = 1; i <= pairs; ++i) {
    AltitudeLeg leg;
    leg.feet = flightFile.ReadItemNumber();
    leg.minutes = flightFile.ReadItemNumber();
    read.legs.push_back(leg);
  }
  read.descentMinutes = flightFile.ReadItemNumber();
  read.separator = flightFile.ReadItemText();
  profile = std::move(read);
  return true;
}

// N is written from profile.n, not from the number of legs, so the two must agree or the record
// will not read back as the same flight.
std::string FormatFlightProfile(const FlightProfile& profile, FlightFileForm form) {
  const bool big = form == FlightFileForm::kBig;
  auto number = [big](float value) { return big ? Digits(value) : platform::PrintNumber(value); };
  std::string out;
  auto line = [&out](std::string_view text) {
    out.append(text);
    out.append("\r\n");
  };
  line(profile.identification);
  line(profile.date);
  line(profile.origin);
  line(profile.destination);
  line(number(profile.n));
  line(number(profile.climbMinutes));
  for (const AltitudeLeg& leg : profile.legs) {
    line(number(leg.feet) + (big ? ",  " : ", ") + number(leg.minutes));
  }
  line(number(profile.descentMinutes));
  line(profile.separator);
  return out;
}

bool IsSeparatorLine(std::string_view line, SeparatorTest test) {
  if (test != SeparatorTest::kFirstFiveBlanksKept) line = TrimLeadingBlanks(line);
  // Tested after the trimming: "  ----" has six characters but only four remain, and size() - 5
  // would wrap round.
  if (line.size() < 5) return false;
  return IsSeparatorRun(test == SeparatorTest::kLastFive ? line.substr(line.size() - 5)
                                                         : line.substr(0, 5));
}

bool Resynchronise(platform::TextInput& flightFile, const ResyncRule& rule) {
  std::string line;
  if (rule.skipLine && !NextLine(flightFile, line)) return false;
  try {
    // These items get no separator test. With "TNN" after an unknown origin, the destination, N
    // and climb are consumed before whole lines are examined.
    for (char kind : rule.items) {
      if (kind == 'N') {
        flightFile.ReadItemNumber();
      } else {
        flightFile.ReadItemText();
      }
    }
  } catch (const platform::BasicError& e) {
    if (!PastEnd(e)) throw;
    return false;
  }
  while (NextLine(flightFile, line)) {
    // The separator itself has been consumed by now, which puts the next read at the following
    // record.
    if (IsSeparatorLine(line, rule.test)) return true;
  }
  return false;
}

}  // namespace mainprog
