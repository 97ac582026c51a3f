// Flight files (a BIG file or the temporary file SHORT): FlightProfile
// records one after the other, each ended by its separator line, read as
// items or as whole lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace mainprog {

// The separator line every writer ends a record with (11 underscores).
inline constexpr std::string_view kFlightSeparator = "___________";

struct AltitudeLeg {
  float feet = 0;
  float minutes = 0;
};

// One record read as items. The altitude lines are kept as read, however
// many; each caller refuses what its own tables cannot hold.
struct FlightProfile {
  std::string identification;
  std::string date;
  std::string origin;
  std::string destination;
  float n = 0;
  float climbMinutes = 0;
  std::vector<AltitudeLeg> legs;  // RoundEven(n) entries once read
  float descentMinutes = 0;
  std::string separator;
  // Read line by line only: the file ended before the record's separator,
  // and the fields hold what its lines gave.
  bool cutShort = false;
};

// A whole record as the flight entry program writes one: N is the number of
// legs and the separator the standard one.
FlightProfile MakeFlightProfile(std::string_view identification, std::string_view date,
                                std::string_view origin, std::string_view destination,
                                float climbMinutes, std::vector<AltitudeLeg> legs,
                                float descentMinutes);

// Flight counting of the dose runs: every line whose last character is "_"
// or "-" counts as one flight; the file is then read again from its first
// byte. Lines after the last counted one (a record without separator, an
// empty line, a Ctrl-Z) add nothing and are never an error.
int CountFlights(platform::TextInput& flightFile);

// Lines 1 and 2 of the next record, as items.
struct FlightHeader {
  std::string title;
  std::string date;
};
// False when the file holds no further record (only blanks and line ends
// are left, or it ends inside the two lines): the run is over.
bool ReadFlightHeader(platform::TextInput& flightFile, FlightHeader& header);

// How far a record's items are taken from.
enum class RecordBounds {
  // Items run on from line to line, N altitude lines taken whatever the
  // lines hold, as the dose runs read a record.
  kItemStream,
  // Each field from its own line, and only the record's own lines: line 1
  // to 6, then every line up to the separator (from line 3 on, a line that
  // begins or ends with "-----" or "_____" once leading blanks are dropped).
  // The lines between line 6 and the last before the separator are the
  // altitude lines, however many, and the last is the descent; a line short
  // of an item gives an empty text or 0. A record whose altitude lines do
  // not match N is thus read as it stands and never shifts the next.
  kRecordLines,
};

// A whole record as items; `withIdentification` false when the caller has
// read line 1 already. False, with `profile` untouched, when no record is
// left before the identification (only blanks, line ends or a Ctrl-Z).
// A record cut short after it: in the item stream, the program ends with
// "Input past end of file"; read by record lines, true is returned with
// `profile.cutShort` set, for the caller to decide.
bool ReadFlightProfileItems(platform::TextInput& flightFile, FlightProfile& profile,
                            bool withIdentification = true,
                            RecordBounds bounds = RecordBounds::kItemStream);

enum class FlightFileForm {
  kBig,    // numbers as their digits, altitude line "35000,  120"
  kShort,  // numbers in the print format, altitude line " 35000 ,  120 "
};

// A record as the texts of its lines: what the flight entry program types
// ("03", "09000") is written exactly so.
struct FlightRecordText {
  struct Leg {
    std::string feet;
    std::string minutes;
  };
  std::string identification;
  std::string date;
  std::string origin;
  std::string destination;
  std::string n;
  std::string climbMinutes;
  std::vector<Leg> legs;
  std::string descentMinutes;
  std::string separator = std::string(kFlightSeparator);
};
// The record's lines, each ended by CR LF, every text as it stands; the two
// values of an altitude line joined as the form joins them.
std::string FormatFlightRecord(const FlightRecordText& record, FlightFileForm form);

// The record's lines, each ended by CR LF, in the form of a BIG file or of
// SHORT. Texts are written as given (SHORT's writer upper-cases the
// identification itself).
std::string FormatFlightProfile(const FlightProfile& profile, FlightFileForm form);

// Where the separator test looks, once leading blanks are removed from the
// line (or kept, for the rule after a destination not found).
enum class SeparatorTest {
  kLastFive,              // its last five characters are "-----" or "_____"
  kFirstFive,             // its first five characters are "-----" or "_____"
  kFirstFiveBlanksKept,   // the same, on the line as read
};
bool IsSeparatorLine(std::string_view line, SeparatorTest test);

// One row of the re-synchronisation tables: what is consumed first, then
// the test each following whole line is put to.
struct ResyncRule {
  bool skipLine;           // one whole line consumed without a test
  std::string_view items;  // then items: 'T' read as a text, 'N' as a number
  SeparatorTest test;
};

// KOVAMAIN's flight-dose run.
inline constexpr ResyncRule kResyncShortDate{true, "", SeparatorTest::kLastFive};           // code 8
inline constexpr ResyncRule kResyncNoPotential{false, "TTNN", SeparatorTest::kFirstFive};   // code 1
inline constexpr ResyncRule kResyncOriginNotFound{false, "TNN", SeparatorTest::kFirstFive}; // code 2
inline constexpr ResyncRule kResyncDestinationNotFound{false, "NN",
                                                       SeparatorTest::kFirstFiveBlanksKept};  // code 2
inline constexpr ResyncRule kResyncAirportsTooClose{false, "NN", SeparatorTest::kFirstFive};  // code 3

// TRIPDOSE's skip rules: A after codes 8 and 1, B after codes 2 and 3 with
// the items that its flight loop reads before it.
inline constexpr ResyncRule kBatchSkipRuleA{true, "", SeparatorTest::kLastFive};
inline constexpr ResyncRule kBatchSkipOriginNotFound{false, "TTN", SeparatorTest::kFirstFive};
inline constexpr ResyncRule kBatchSkipDestinationNotFound{false, "TTN", SeparatorTest::kFirstFive};
inline constexpr ResyncRule kBatchSkipAirportsTooClose{false, "NN", SeparatorTest::kFirstFive};

// Skips the rest of a record that cannot be computed: the next read starts
// with the next record. False when the file ended before a separator was
// found: nothing is left to read.
bool Resynchronise(platform::TextInput& flightFile, const ResyncRule& rule);

}  // namespace mainprog
