/*
 * Reads flight records from an open file, writes them as text, and skips to the next record when
 * one cannot be used. The position in the TextInput is what links one call to the next, so a
 * caller has to choose the read or skip rule that fits what is already consumed. A record is read
 * either as a stream of items led by N, or as lines bounded by the separator. Writing has two
 * stages: FormatFlightProfile turns numbers into texts, and FormatFlightRecord lays the texts out
 * as lines.
 */
#include "main-program/flight-file.h"

#include "main-program/basic-text.h"
#include "platform/errors.h"
#include "platform/numbers.h"

namespace mainprog {
namespace {

// Running out of data is the one error the handlers below turn into a result; they throw all
// others on.
bool PastEnd(const platform::BasicError& e) { return e.number() == platform::kInputPastEndOfFile; }

// The next whole line, or false at the end of the file.
bool NextLine(platform::TextInput& in, std::string& line) {
  if (in.AtEnd()) return false;
  line = in.ReadLine();
  return true;
}

// The five characters must be all of one kind: "--___" is no separator.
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
  // The count must be taken before `legs` is moved from below, or N would no longer match the
  // altitude lines.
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
    // The test for an empty line comes first because back() must not be called on an empty string.
    if (!line.empty() && (line.back() == '_' || line.back() == '-')) ++count;
  }
  flightFile.Rewind();
  return count;
}

bool ReadFlightHeader(platform::TextInput& flightFile, FlightHeader& header) {
  try {
    // Both items go into locals first, so `header` keeps its old values when the file ends between
    // them.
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

namespace {

// The first item of one line: an empty text when it holds none.
std::string LineText(const std::string& line) {
  // The line becomes an input of its own, so a missing item cannot be taken from the line after
  // it.
  platform::TextInput items = platform::TextInput::FromBytes(line);
  try {
    return items.ReadItemText();
  } catch (const platform::BasicError& e) {
    if (!PastEnd(e)) throw;
    return "";
  }
}

// The first `count` numbers of one line, 0 for those it lacks.
std::vector<float> LineNumbers(const std::string& line, int count) {
  platform::TextInput items = platform::TextInput::FromBytes(line);
  // Filled with zeros beforehand: when the line runs out, the loop is left and the remaining
  // entries keep 0. The line "35000" read for two numbers gives 35000 and 0.
  std::vector<float> numbers(count, 0.0f);
  try {
    for (float& number : numbers) number = items.ReadItemNumber();
  } catch (const platform::BasicError& e) {
    if (!PastEnd(e)) throw;
  }
  return numbers;
}

// Collects the record's lines up to the separator first and gives them their meaning by position
// afterwards, so N is stored but never decides how many lines are read.
bool ReadRecordLines(platform::TextInput& flightFile, FlightProfile& profile,
                     bool withIdentification) {
  // Filled apart from `profile` and moved over at the end, so a return of false leaves the
  // caller's record as it was.
  FlightProfile read;
  std::vector<std::string> lines;  // the record's lines after the identification
  if (withIdentification) {
    std::string line;
    do {
      if (!NextLine(flightFile, line)) return false;
    } while (TrimLeadingBlanks(TrimTrailingBlanks(line)).empty());
    read.identification = LineText(line);
  } else {
    read.identification = profile.identification;
  }
  // The date (line 2) is taken whatever it holds; the separator is sought
  // from line 3 on, where no other line of a record may look like one.
  bool separatorFound = false;
  for (std::string line; NextLine(flightFile, line);) {
    lines.push_back(line);
    if (lines.size() >= 2 && (IsSeparatorLine(line, SeparatorTest::kFirstFive) ||
                              IsSeparatorLine(line, SeparatorTest::kLastFive))) {
      separatorFound = true;
      break;
    }
  }
  read.cutShort = !separatorFound;
  if (separatorFound) {
    read.separator = LineText(lines.back());
    // With the separator removed, the last entry is the descent, as the indexes below expect.
    lines.pop_back();
  }
  auto text = [&lines](std::size_t i) { return i < lines.size() ? LineText(lines[i]) : ""; };
  auto number = [&lines](std::size_t i) {
    return i < lines.size() ? LineNumbers(lines[i], 1)[0] : 0.0f;
  };
  read.date = text(0);
  read.origin = text(1);
  read.destination = text(2);
  read.n = number(3);
  read.climbMinutes = number(4);
  if (lines.size() > 5) {
    // Entries 0 to 4 are date, origin, destination, N and climb. With 8 entries, 5 and 6 become
    // altitude legs and 7 the descent; with 6 entries there are no legs and entry 5 is the
    // descent.
    for (std::size_t i = 5; i + 1 < lines.size(); ++i) {
      const std::vector<float> pair = LineNumbers(lines[i], 2);
      read.legs.push_back(AltitudeLeg{pair[0], pair[1]});
    }
    read.descentMinutes = number(lines.size() - 1);
  }
  profile = std::move(read);
  return true;
}

}  // namespace

bool ReadFlightProfileItems(platform::TextInput& flightFile, FlightProfile& profile,
                            bool withIdentification, RecordBounds bounds) {
  if (bounds == RecordBounds::kRecordLines) {
    return ReadRecordLines(flightFile, profile, withIdentification);
  }
  FlightProfile read;
  if (withIdentification) {
    try {
      read.identification = flightFile.ReadItemText();
    } catch (const platform::BasicError& e) {
      if (!PastEnd(e)) throw;
      return false;
    }
  } else {
    // Carried over because the whole of `profile` is replaced at the end, and the identification
    // the caller has already read would be lost.
    read.identification = profile.identification;
  }
  // From here on the end of the file is not caught: the record has begun, so the error goes to the
  // caller and `profile` stays unchanged.
  read.date = flightFile.ReadItemText();
  read.origin = flightFile.ReadItemText();
  read.destination = flightFile.ReadItemText();
  read.n = flightFile.ReadItemNumber();
  read.climbMinutes = flightFile.ReadItemNumber();
  // Each pair read consumes file data, so a corrupt N ends at the file's end.
  const long long pairs = platform::RoundEven(read.n);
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

std::string FormatFlightRecord(const FlightRecordText& record, FlightFileForm form) {
  std::string out;
  auto line = [&out](std::string_view text) {
    out.append(text);
    out.append("\r\n");
  };
  line(record.identification);
  line(record.date);
  line(record.origin);
  line(record.destination);
  line(record.n);
  line(record.climbMinutes);
  // Digits have no blanks of their own, so the BIG form adds two. In SHORT the second number
  // brings its leading blank, so one is enough for the same gap.
  const std::string_view between = form == FlightFileForm::kBig ? ",  " : ", ";
  for (const FlightRecordText::Leg& leg : record.legs) {
    line(leg.feet + std::string(between) + leg.minutes);
  }
  line(record.descentMinutes);
  line(record.separator);
  return out;
}

// N is written from `profile.n` and not counted from the legs, so a caller that changes the legs
// has to update N as well.
std::string FormatFlightProfile(const FlightProfile& profile, FlightFileForm form) {
  const bool big = form == FlightFileForm::kBig;
  auto number = [big](float value) { return big ? Digits(value) : platform::PrintNumber(value); };
  FlightRecordText record;
  record.identification = profile.identification;
  record.date = profile.date;
  record.origin = profile.origin;
  record.destination = profile.destination;
  record.n = number(profile.n);
  record.climbMinutes = number(profile.climbMinutes);
  for (const AltitudeLeg& leg : profile.legs) {
    record.legs.push_back({number(leg.feet), number(leg.minutes)});
  }
  record.descentMinutes = number(profile.descentMinutes);
  record.separator = profile.separator;
  return FormatFlightRecord(record, form);
}

bool IsSeparatorLine(std::string_view line, SeparatorTest test) {
  // With leading blanks, "  -----" passes the first-five test but fails kFirstFiveBlanksKept,
  // which looks at the line as it stands.
  if (test != SeparatorTest::kFirstFiveBlanksKept) line = TrimLeadingBlanks(line);
  // Checked after trimming and before the cut: on a shorter line, size() - 5 would wrap round to a
  // huge position.
  if (line.size() < 5) return false;
  return IsSeparatorRun(test == SeparatorTest::kLastFive ? line.substr(line.size() - 5)
                                                         : line.substr(0, 5));
}

// The rule's items have to match what the caller has left unread. After title and date, "TTNN"
// takes origin, destination, N and climb, so that the line tests begin with what follows them.
bool Resynchronise(platform::TextInput& flightFile, const ResyncRule& rule) {
  std::string line;
  if (rule.skipLine && !NextLine(flightFile, line)) return false;
  try {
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
  // The separator is consumed by the read that finds it, which leaves the file at the record after
  // it.
  while (NextLine(flightFile, line)) {
    if (IsSeparatorLine(line, rule.test)) return true;
  }
  return false;
}

}  // namespace mainprog
