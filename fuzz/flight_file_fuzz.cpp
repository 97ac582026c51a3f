// A flight file (a BIG file, or SHORT) as the dose runs read it: the flight
// count, the record reader, the header reads and every re-synchronisation
// rule, over any bytes a text editor can leave in the file.
#include <string>
#include <vector>

#include "fuzz/fuzz-support.h"
#include "main-program/flight-file.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace {

using mainprog::ResyncRule;

int ExpectedCount(std::string_view text) {
  int count = 0;
  for (const std::string& line : fuzzsupport::LinesOf(text)) {
    if (!line.empty() && (line.back() == '_' || line.back() == '-')) ++count;
  }
  return count;
}

constexpr ResyncRule kRules[] = {
    mainprog::kResyncShortDate,           mainprog::kResyncNoPotential,
    mainprog::kResyncOriginNotFound,      mainprog::kResyncDestinationNotFound,
    mainprog::kResyncAirportsTooClose,    mainprog::kBatchSkipRuleA,
    mainprog::kBatchSkipOriginNotFound,   mainprog::kBatchSkipDestinationNotFound,
    mainprog::kBatchSkipAirportsTooClose,
};

bool Expected(const platform::BasicError& e) {
  // The ends the run reports with their standard message.
  return e.number() == platform::kInputPastEndOfFile || e.number() == platform::kOverflow;
}

// Records read as items until none is left; each read consumes the file.
void ReadAllRecords(std::string_view text, std::size_t cap) {
  platform::TextInput in = platform::TextInput::FromBytes(std::string(text));
  try {
    for (std::size_t k = 0; k <= cap; ++k) {
      mainprog::FlightProfile profile;
      if (!mainprog::ReadFlightProfileItems(in, profile)) return;
      (void)mainprog::FormatFlightProfile(profile, mainprog::FlightFileForm::kBig);
      (void)mainprog::FormatFlightProfile(profile, mainprog::FlightFileForm::kShort);
    }
    fuzzsupport::Broken("the record reader did not come to the end of the file");
  } catch (const platform::BasicError& e) {
    if (!Expected(e)) throw;
  }
}

// The shape of the dose runs' loop for a record that cannot be computed:
// the two header lines, then the rule of a report skips the rest.
void SkipAllRecords(std::string_view text, std::size_t cap, std::size_t firstRule) {
  platform::TextInput in = platform::TextInput::FromBytes(std::string(text));
  std::size_t rule = firstRule;
  try {
    for (std::size_t k = 0; k <= cap; ++k) {
      mainprog::FlightHeader header;
      if (!mainprog::ReadFlightHeader(in, header)) return;
      if (!mainprog::Resynchronise(in, kRules[rule % std::size(kRules)])) return;
      ++rule;
    }
    fuzzsupport::Broken("the skip rules did not come to the end of the file");
  } catch (const platform::BasicError& e) {
    if (!Expected(e)) throw;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzzsupport::AsText(data, size);

  platform::TextInput in = platform::TextInput::FromBytes(std::string(text));
  const int count = mainprog::CountFlights(in);
  if (count != ExpectedCount(text)) fuzzsupport::Broken("flight count differs from the lines");
  if (mainprog::CountFlights(in) != count) fuzzsupport::Broken("the count did not rewind the file");

  for (const std::string& line : fuzzsupport::LinesOf(text)) {
    for (auto test : {mainprog::SeparatorTest::kLastFive, mainprog::SeparatorTest::kFirstFive,
                      mainprog::SeparatorTest::kFirstFiveBlanksKept}) {
      (void)mainprog::IsSeparatorLine(line, test);
    }
  }

  // Every read consumes at least one byte, so a file of n bytes holds at
  // most n records.
  const std::size_t cap = size + 1;
  ReadAllRecords(text, cap);
  SkipAllRecords(text, cap, size);
  return 0;
}
