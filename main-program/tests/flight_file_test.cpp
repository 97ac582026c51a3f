// Flight files: counting, reading records as items, the two written forms,
// and the re-synchronisation after a flight that cannot be computed.
#include "main-program/flight-file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/errors.h"

namespace mainprog {
namespace {

using platform::TextInput;

// Checks how flight files are counted, read, written and passed over, with byte strings in memory
// in place of files. Lines and BigRecord build the bytes, TextInput::FromBytes makes an input of
// them, and the function under test moves its read position; a following ReadFlightHeader or AtEnd
// shows where it stopped. The Resynchronise tests first call ReadUpTo, because a skip rule counts
// its lines from the place where the record was given up. Lines puts CR LF after the last line
// too, so records can be joined with a plus sign.
std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += line + "\r\n";
  return out;
}

// A record as TRIPEDIT writes it, with two en-route altitudes.
std::string BigRecord(const std::string& id, const std::string& date = "07/1999",
                      const std::string& origin = "JFK", const std::string& destination = "LHR") {
  // The order is identification, date, origin, destination, number of altitudes, climb minutes,
  // altitude lines, descent minutes, separator. The 2 has to agree with the two altitude lines
  // after it.
  return Lines({id, date, origin, destination, "2", "20", "35000,  120", "37000,  200", "25",
                "___________"});
}

// The count rests on the last character of a line and not on the structure of a record. With the
// identification "FLIGHT-" two records count as 3, because that line ends in a hyphen as well.
TEST(CountFlights, CountsEveryLineEndingInUnderscoreOrHyphen) {
  struct Case {
    const char* what;
    std::string bytes;
    int flights;
  };
  // The base for the cases that put something after the last separator: an empty line, a Ctrl-Z or
  // the start of a fourth record leave the count at 3.
  const std::string three = BigRecord("A1") + BigRecord("B2") + BigRecord("C3");
  // A Ctrl-Z ends the file even when bytes follow it, so B2 behind it is not counted. A bare LF
  // ends a line just as CR LF does.
  const std::vector<Case> cases = {
      {"empty file", "", 0},
      {"three BIG records", three, 3},
      {"SHORT of two records",
       Lines({"A1", "07/1999", "JFK", "LHR", " 1 ", " 20 ", " 35000 ,  120 ", " 25 ", "___________"}) +
           Lines({"C3", "07/1999", "JFK", "LHR", " 1 ", " 20 ", " 35000 ,  120 ", " 25 ", "___________"}),
       2},
      {"separator of hyphens", Lines({"A1", "07/1999", "JFK", "LHR", "1", "20", "35000,  120", "25",
                                      "-----------"}),
       1},
      {"trailing empty line", three + "\r\n", 3},
      {"trailing Ctrl-Z", three + "\x1A", 3},
      {"Ctrl-Z ends the file", BigRecord("A1") + "\x1A" + BigRecord("B2"), 1},
      {"last record without separator", three + Lines({"D4", "07/1999", "JFK"}), 3},
      {"LF line ends", "A1\n07/1999\nJFK\nLHR\n1\n20\n35000,  120\n25\n___________\n", 1},
      {"identification ending in a hyphen", BigRecord("FLIGHT-") + BigRecord("B2"), 3},
      {"lines but no separator", Lines({"A1", "07/1999"}), 0},
  };
  for (const auto& c : cases) {
    TextInput in = TextInput::FromBytes(c.bytes);
    EXPECT_EQ(CountFlights(in), c.flights) << c.what;
  }
}

// A caller can count and then read from the same input. Without the rewind the header read would
// start at the end of the file and find no record.
TEST(CountFlights, RewindsToTheFirstRecord) {
  TextInput in = TextInput::FromBytes(BigRecord("A1") + BigRecord("B2"));
  ASSERT_EQ(CountFlights(in), 2);
  FlightHeader header;
  ASSERT_TRUE(ReadFlightHeader(in, header));
  EXPECT_EQ(header.title, "A1");
  EXPECT_EQ(header.date, "07/1999");
}

// The end is told by a false return, and the header keeps its old contents. An identification with
// no date after it counts as the end too: "D4" gives false and is not stored as the title.
TEST(ReadFlightHeader, TellsWhenTheFileIsExhausted) {
  struct Case {
    const char* what;
    std::string rest;
  };
  const std::vector<Case> cases = {
      {"nothing left", ""},
      {"an empty line left", "\r\n"},
      {"blank lines left", "   \r\n\r\n  "},
      {"a Ctrl-Z left", "\x1A"},
      {"only an identification left", "D4\r\n"},
  };
  for (const auto& c : cases) {
    TextInput in = TextInput::FromBytes(c.rest);
    // Filled beforehand, so that a title overwritten on a false return would show.
    FlightHeader header{"kept", "kept"};
    EXPECT_FALSE(ReadFlightHeader(in, header)) << c.what;
    EXPECT_EQ(header.title, "kept") << c.what;
  }
}

TEST(ReadFlightProfileItems, ReadsTheBigAndShortFormsAlike) {
  // Two blanks after the comma, blanks round both numbers, and no blanks at all: the three
  // spellings must read as the pair 35000 and 120.
  const std::vector<std::string> altitudeLines = {"35000,  120", " 35000 ,  120 ", "35000,120"};
  for (const auto& altitudeLine : altitudeLines) {
    // The climb time carries blanks as well, so a number alone on its line is covered along with
    // the altitude pair.
    TextInput in = TextInput::FromBytes(
        Lines({"NY-LON 1", "07/1999", "JFK", "LHR", "1", " 20 ", altitudeLine, "25", "___________"}));
    FlightProfile profile;
    ASSERT_TRUE(ReadFlightProfileItems(in, profile)) << altitudeLine;
    EXPECT_EQ(profile.identification, "NY-LON 1");
    EXPECT_EQ(profile.date, "07/1999");
    EXPECT_EQ(profile.origin, "JFK");
    EXPECT_EQ(profile.destination, "LHR");
    // The numbers are whole and small enough for a single to hold exactly, so they can be compared
    // for equality.
    EXPECT_EQ(profile.n, 1.0f);
    EXPECT_EQ(profile.climbMinutes, 20.0f);
    // An ASSERT, because legs[0] is read next.
    ASSERT_EQ(profile.legs.size(), 1u) << altitudeLine;
    EXPECT_EQ(profile.legs[0].feet, 35000.0f) << altitudeLine;
    EXPECT_EQ(profile.legs[0].minutes, 120.0f) << altitudeLine;
    EXPECT_EQ(profile.descentMinutes, 25.0f);
    EXPECT_EQ(profile.separator, "___________");
    // The separator was read as the record's last item; a further read would begin with the next
    // record.
    EXPECT_TRUE(in.AtEnd());
  }
}

// Tells two kinds of end apart: between records the reader returns false, inside a record it
// raises an error.
TEST(ReadFlightProfileItems, EndsCleanlyOnlyBetweenRecords) {
  // The additional CR LF leaves an empty line behind the record, which must still pass for a clean
  // end.
  TextInput in = TextInput::FromBytes(BigRecord("A1") + "\r\n");
  FlightProfile profile;
  ASSERT_TRUE(ReadFlightProfileItems(in, profile));
  EXPECT_EQ(profile.legs.size(), 2u);
  EXPECT_FALSE(ReadFlightProfileItems(in, profile));
  // The false return has left the profile of the record before as it was.
  EXPECT_EQ(profile.identification, "A1");

  // The identification is there but the items after the origin are missing, so a false return
  // would hide a damaged record.
  TextInput cut = TextInput::FromBytes(Lines({"A1", "07/1999", "JFK"}));
  try {
    ReadFlightProfileItems(cut, profile);
    // Reached when the call returns at all, whether with true or with false.
    FAIL() << "a record cut short must not be taken for the end of the file";
  } catch (const platform::BasicError& e) {
    EXPECT_EQ(e.number(), platform::kInputPastEndOfFile);
  }
}

// With false as the third argument the reader starts at the date. The caller must already have
// taken the identification from the input and stored it in the profile; otherwise the reader would
// take "A1" for the date and the later fields would move by one line.
TEST(ReadFlightProfileItems, TakesTheIdentificationReadByTheCaller) {
  TextInput in = TextInput::FromBytes(BigRecord("A1"));
  EXPECT_EQ(in.ReadItemText(), "A1");
  FlightProfile profile;
  profile.identification = "A1";
  ASSERT_TRUE(ReadFlightProfileItems(in, profile, false));
  EXPECT_EQ(profile.identification, "A1");
  EXPECT_EQ(profile.date, "07/1999");
  EXPECT_EQ(profile.legs.size(), 2u);
}

// The two forms hold the same items in the same order and differ in the blanks round the numbers:
// 35000 and 120 become "35000,  120" in kBig and " 35000 ,  120 " in kShort. The texts and the
// separator are alike in both.
TEST(FormatFlightProfile, WritesTheBigAndShortFormsByteForByte) {
  FlightProfile profile;
  profile.identification = "NY-LON 1";
  profile.date = "07/1999";
  profile.origin = "JFK";
  profile.destination = "LHR";
  profile.n = 2;
  profile.climbMinutes = 20;
  profile.legs = {{35000, 120}, {37000, 200}};
  profile.descentMinutes = 25;
  profile.separator = "___________";
  EXPECT_EQ(FormatFlightProfile(profile, FlightFileForm::kBig),
            "NY-LON 1\r\n07/1999\r\nJFK\r\nLHR\r\n2\r\n20\r\n35000,  120\r\n37000,  200\r\n25\r\n"
            "___________\r\n");
  EXPECT_EQ(FormatFlightProfile(profile, FlightFileForm::kShort),
            "NY-LON 1\r\n07/1999\r\nJFK\r\nLHR\r\n 2 \r\n 20 \r\n 35000 ,  120 \r\n 37000 ,  200 \r\n"
            " 25 \r\n___________\r\n");
}

// Writes, reads and writes again, then compares the two texts instead of single fields. One
// comparison so covers what the form puts into the file, here with three altitudes and a date
// whose month is 00.
TEST(FormatFlightProfile, ReadsBackWhatItWrote) {
  FlightProfile profile;
  profile.identification = "LAX-NRT (A)";
  profile.date = "00/2021";
  profile.origin = "KLAX";
  profile.destination = "RJAA";
  profile.n = 3;
  profile.climbMinutes = 18;
  profile.legs = {{31000, 60}, {35000, 300}, {39000, 240}};
  profile.descentMinutes = 30;
  profile.separator = "___________";
  for (FlightFileForm form : {FlightFileForm::kBig, FlightFileForm::kShort}) {
    TextInput in = TextInput::FromBytes(FormatFlightProfile(profile, form));
    FlightProfile back;
    ASSERT_TRUE(ReadFlightProfileItems(in, back));
    EXPECT_EQ(FormatFlightProfile(back, form), FormatFlightProfile(profile, form));
    // Shows that the separator was consumed with the record and no line is left over.
    EXPECT_TRUE(in.AtEnd());
  }
}

// The record holds texts and not numbers, so what was typed reaches the file unchanged: "05" keeps
// its zero and "  ab-1 " its blanks. Just the layout is added, as when "09000" and "0030" become
// "09000,  0030". The test sets no separator, yet the text ends with one.
TEST(FormatFlightRecord, WritesTheTextsAsTyped) {
  FlightRecordText record;
  record.identification = "  ab-1 ";
  record.date = "03/2021";
  record.origin = "KJFK";
  record.destination = "EGLL";
  record.n = "02";
  record.climbMinutes = "05";
  record.legs = {{"09000", "0030"}, {"35000", "400"}};
  record.descentMinutes = "09";
  EXPECT_EQ(FormatFlightRecord(record, FlightFileForm::kBig),
            "  ab-1 \r\n03/2021\r\nKJFK\r\nEGLL\r\n02\r\n05\r\n09000,  0030\r\n35000,  400\r\n"
            "09\r\n___________\r\n");
  // The readers take the typed texts as the numbers they stand for.
  TextInput in = TextInput::FromBytes(FormatFlightRecord(record, FlightFileForm::kBig));
  FlightProfile back;
  ASSERT_TRUE(ReadFlightProfileItems(in, back, true, RecordBounds::kRecordLines));
  EXPECT_FALSE(back.cutShort);
  // Reading is not the exact reverse of writing: the blanks round the identification are dropped,
  // and below "02" comes back as 2 and "0030" as 30.
  EXPECT_EQ(back.identification, "ab-1");
  EXPECT_EQ(back.n, 2.0f);
  EXPECT_EQ(back.climbMinutes, 5.0f);
  ASSERT_EQ(back.legs.size(), 2u);
  EXPECT_EQ(back.legs[0].feet, 9000.0f);
  EXPECT_EQ(back.legs[0].minutes, 30.0f);
  EXPECT_EQ(back.descentMinutes, 9.0f);
}

// The three tests differ in which end of the line they look at and in what they do with blanks.
// Three blanks before the underscores pass kLastFive and kFirstFive but not kFirstFiveBlanksKept;
// two blanks after them make kLastFive fail and leave the other two true.
TEST(IsSeparatorLine, LooksAtTheFirstOrLastFiveCharacters) {
  struct Case {
    std::string line;
    bool lastFive, firstFive, firstFiveBlanksKept;
  };
  // Five equal characters are needed. Four are too few, even with blanks in front, and "__-__"
  // fails because it mixes the two kinds. Text at the other end does no harm: "FLIGHT_____" passes
  // kLastFive and "_____ X" the two tests of the first five.
  const std::vector<Case> cases = {
      {"___________", true, true, true},
      {"-----------", true, true, true},
      {"_____", true, true, true},
      {"   ___________", true, true, false},
      {"____", false, false, false},
      {"  ____", false, false, false},
      {"___________  ", false, true, true},
      {"__-__", false, false, false},
      {"FLIGHT_____", true, false, false},
      {"_____ X", false, true, true},
      {"", false, false, false},
  };
  for (const auto& c : cases) {
    // The quotes make blanks at either end of the line visible in a failure.
    EXPECT_EQ(IsSeparatorLine(c.line, SeparatorTest::kLastFive), c.lastFive) << '"' << c.line << '"';
    EXPECT_EQ(IsSeparatorLine(c.line, SeparatorTest::kFirstFive), c.firstFive) << '"' << c.line << '"';
    EXPECT_EQ(IsSeparatorLine(c.line, SeparatorTest::kFirstFiveBlanksKept), c.firstFiveBlanksKept)
        << '"' << c.line << '"';
  }
}

// What the flight loop has read of a record when it meets each reason to
// skip it.
enum class Reached { kDate, kOrigin, kDestination, kDistance };

// Puts the input where the skip begins. The items are dropped, since just the position matters:
// kDate leaves the third line next, kOrigin the fourth, the later stages the fifth.
void ReadUpTo(TextInput& in, Reached reached) {
  in.ReadItemText();  // identification
  in.ReadItemText();  // date
  if (reached == Reached::kDate) return;
  in.ReadItemText();  // origin code
  if (reached == Reached::kOrigin) return;
  in.ReadItemText();  // destination code
}

// Runs nine rules on four shapes of the first record, 36 skips in all. Each must stop right behind
// the first separator, so that NEXT is read as a title and 08/1999 as its date.
TEST(Resynchronise, EveryRuleGoesOnWithTheNextRecord) {
  struct Case {
    const char* what;
    Reached reached;
    const ResyncRule* rule;
  };
  // The stage and the rule belong together. A rule paired with an earlier or later stage would
  // consume the wrong lines before it begins to look for the separator.
  const std::vector<Case> cases = {
      {"code 8", Reached::kDate, &kResyncShortDate},
      {"code 1", Reached::kDate, &kResyncNoPotential},
      {"origin not found", Reached::kOrigin, &kResyncOriginNotFound},
      {"destination not found", Reached::kDestination, &kResyncDestinationNotFound},
      {"code 3", Reached::kDestination, &kResyncAirportsTooClose},
      {"batch rule A", Reached::kDate, &kBatchSkipRuleA},
      {"batch origin not found", Reached::kOrigin, &kBatchSkipOriginNotFound},
      {"batch destination not found", Reached::kDestination, &kBatchSkipDestinationNotFound},
      {"batch code 3", Reached::kDestination, &kBatchSkipAirportsTooClose},
  };
  const std::vector<std::pair<const char*, std::string>> firsts = {
      {"BIG form", BigRecord("FIRST")},
      {"SHORT form", Lines({"FIRST", "07/1999", "JFK", "LHR", " 2 ", " 20 ", " 35000 ,  120 ",
                            " 37000 ,  200 ", " 25 ", "___________"})},
      {"one altitude", Lines({"FIRST", "07/1999", "JFK", "LHR", "1", "20", "35000,  120", "25",
                              "___________"})},
      {"hyphen separator", Lines({"FIRST", "07/1999", "JFK", "LHR", "1", "20", "35000,  120", "25",
                                  "-----------"})},
  };
  for (const auto& [form, first] : firsts) {
    for (const auto& c : cases) {
      TextInput in = TextInput::FromBytes(first + BigRecord("NEXT", "08/1999"));
      ReadUpTo(in, c.reached);
      EXPECT_TRUE(Resynchronise(in, *c.rule)) << c.what << ", " << form;
      FlightHeader header;
      ASSERT_TRUE(ReadFlightHeader(in, header)) << c.what << ", " << form;
      EXPECT_EQ(header.title, "NEXT") << c.what << ", " << form;
      EXPECT_EQ(header.date, "08/1999") << c.what << ", " << form;
    }
  }
}

TEST(Resynchronise, AnIndentedSeparatorIsFoundExceptAfterADestinationNotFound) {
  const std::string indented = Lines({"FIRST", "07/1999", "JFK", "LHR", "1", "20", "35000,  120", "25",
                                      "   ___________"});
  // Two records follow, so a rule that misses the indented separator still finds the one of SECOND
  // and returns true. The return value cannot tell the two outcomes apart; the title read
  // afterwards does.
  const std::string rest = BigRecord("SECOND") + BigRecord("THIRD");
  struct Case {
    const char* what;
    Reached reached;
    const ResyncRule* rule;
    const char* next;
  };
  const std::vector<Case> cases = {
      {"code 8", Reached::kDate, &kResyncShortDate, "SECOND"},
      {"code 1", Reached::kDate, &kResyncNoPotential, "SECOND"},
      {"origin not found", Reached::kOrigin, &kResyncOriginNotFound, "SECOND"},
      // Leading blanks are kept here, so the indented separator is passed
      // and the run goes on after the next record's separator.
      {"destination not found", Reached::kDestination, &kResyncDestinationNotFound, "THIRD"},
      {"code 3", Reached::kDestination, &kResyncAirportsTooClose, "SECOND"},
      {"batch destination not found", Reached::kDestination, &kBatchSkipDestinationNotFound,
       "SECOND"},
  };
  for (const auto& c : cases) {
    TextInput in = TextInput::FromBytes(indented + rest);
    ReadUpTo(in, c.reached);
    EXPECT_TRUE(Resynchronise(in, *c.rule)) << c.what;
    FlightHeader header;
    ASSERT_TRUE(ReadFlightHeader(in, header)) << c.what;
    EXPECT_EQ(header.title, c.next) << c.what;
  }
}

TEST(Resynchronise, ConsumesItsLinesBeforeTesting) {
  // A code or number line that looks like a separator is never taken for
  // one by the rules that consume it first.
  const std::string line3 = Lines({"FIRST", "07/1999", "-----", "LHR", "1", "20", "35000,  120", "25",
                                   "___________"});
  const std::string line4 = Lines({"FIRST", "07/1999", "JFK", "_____", "1", "20", "35000,  120", "25",
                                   "___________"});
  const std::string line6 = Lines({"FIRST", "07/1999", "JFK", "LHR", "1", "-----", "35000,  120", "25",
                                   "___________"});
  struct Case {
    const char* what;
    // Points to one of the strings above, which live until the test ends.
    const std::string* first;
    Reached reached;
    const ResyncRule* rule;
  };
  const std::vector<Case> cases = {
      {"code 8 consumes line 3", &line3, Reached::kDate, &kResyncShortDate},
      {"code 1 consumes lines 3 to 6", &line4, Reached::kDate, &kResyncNoPotential},
      {"code 1 consumes line 6", &line6, Reached::kDate, &kResyncNoPotential},
      {"origin not found consumes lines 4 to 6", &line4, Reached::kOrigin, &kResyncOriginNotFound},
      {"destination not found consumes line 6", &line6, Reached::kDestination,
       &kResyncDestinationNotFound},
      {"batch rule A consumes line 3", &line3, Reached::kDate, &kBatchSkipRuleA},
      {"batch origin consumes lines 4 to 6", &line4, Reached::kOrigin, &kBatchSkipOriginNotFound},
      {"batch destination consumes line 6", &line6, Reached::kDestination,
       &kBatchSkipDestinationNotFound},
  };
  for (const auto& c : cases) {
    TextInput in = TextInput::FromBytes(*c.first + BigRecord("NEXT"));
    ReadUpTo(in, c.reached);
    EXPECT_TRUE(Resynchronise(in, *c.rule)) << c.what;
    FlightHeader header;
    ASSERT_TRUE(ReadFlightHeader(in, header)) << c.what;
    EXPECT_EQ(header.title, "NEXT") << c.what;
  }
}

// False means that the file ended before a separator was found. The input is then used up, so the
// header read after it fails too and no half record is taken for a flight.
TEST(Resynchronise, ReportsAFileThatEndsBeforeASeparator) {
  struct Case {
    const char* what;
    std::string bytes;
    Reached reached;
    const ResyncRule* rule;
  };
  // The file ends at different moments: while the rule looks for a separator, among the lines it
  // consumes, or before the first of them.
  const std::vector<Case> cases = {
      {"no separator", Lines({"A1", "7/1999", "JFK", "LHR", "1", "20", "35000,  120", "25"}),
       Reached::kDate, &kResyncShortDate},
      {"ends in the items", Lines({"A1", "07/1999", "JFK"}), Reached::kDate, &kResyncNoPotential},
      {"ends before the skipped line", Lines({"A1", "7/1999"}), Reached::kDate, &kBatchSkipRuleA},
      {"trailing empty line", Lines({"A1", "07/1999", "XXX", "LHR", "1", "20", "35000,  120", "25"}) +
                                  "\r\n",
       Reached::kOrigin, &kResyncOriginNotFound},
  };
  for (const auto& c : cases) {
    TextInput in = TextInput::FromBytes(c.bytes);
    ReadUpTo(in, c.reached);
    EXPECT_FALSE(Resynchronise(in, *c.rule)) << c.what;
    FlightHeader header;
    EXPECT_FALSE(ReadFlightHeader(in, header)) << c.what;
  }
}

TEST(ReadFlightProfileItems, ByRecordLinesTakesOnlyTheRecordsOwnLines) {
  // N says 2 but the record holds one altitude line: read as it stands,
  // and the next record is read whole.
  TextInput in = TextInput::FromBytes(
      Lines({"SHORT ONE", "07/1999", "JFK", "LHR", "2", "20", "35000,  120", "25", "___________"}) +
      BigRecord("B2") + "\r\n\r\n\x1a");
  FlightProfile first, second, none;
  // With kRecordLines the separator bounds the record and N does not. After such a read n is still
  // 2 while legs holds one pair, so code that walks the altitudes must go by legs.size().
  ASSERT_TRUE(ReadFlightProfileItems(in, first, true, RecordBounds::kRecordLines));
  EXPECT_EQ(first.identification, "SHORT ONE");
  EXPECT_EQ(first.n, 2.0f);
  ASSERT_EQ(first.legs.size(), 1u);
  EXPECT_EQ(first.legs[0].feet, 35000.0f);
  EXPECT_EQ(first.legs[0].minutes, 120.0f);
  // The last number line before the separator is the descent time; it is not used up as the second
  // altitude that N announces.
  EXPECT_EQ(first.descentMinutes, 25.0f);
  EXPECT_EQ(first.separator, "___________");
  EXPECT_FALSE(first.cutShort);
  ASSERT_TRUE(ReadFlightProfileItems(in, second, true, RecordBounds::kRecordLines));
  EXPECT_EQ(second.identification, "B2");
  EXPECT_EQ(second.legs.size(), 2u);
  // Empty lines and a Ctrl-Z after the last separator end the file.
  none.identification = "kept";
  EXPECT_FALSE(ReadFlightProfileItems(in, none, true, RecordBounds::kRecordLines));
  EXPECT_EQ(none.identification, "kept");
}

// A record that ends with the file is returned with true and cutShort set, where the read without
// kRecordLines raises an error. A caller that uses kRecordLines has to look at cutShort itself.
TEST(ReadFlightProfileItems, ByRecordLinesReportsARecordCutShort) {
  struct Case {
    std::vector<std::string> lines;
    std::size_t legs;
  };
  // The first record stops after the origin, so it has no altitude; the second lacks just its
  // separator, so its one pair has been read.
  const Case cases[] = {
      {{"A1", "07/1999", "JFK"}, 0},
      {{"A1", "07/1999", "JFK", "LHR", "1", "20", "35000,  120", "25"}, 1},
  };
  for (const Case& c : cases) {
    TextInput in = TextInput::FromBytes(Lines(c.lines));
    FlightProfile profile;
    ASSERT_TRUE(ReadFlightProfileItems(in, profile, true, RecordBounds::kRecordLines));
    EXPECT_TRUE(profile.cutShort) << c.lines.size();
    EXPECT_EQ(profile.identification, "A1");
    EXPECT_EQ(profile.origin, "JFK");
    EXPECT_EQ(profile.legs.size(), c.legs) << c.lines.size();
    EXPECT_EQ(profile.separator, "");
    EXPECT_TRUE(in.AtEnd());
  }
  // A separator too early leaves the missing fields empty, and the next
  // record untouched.
  TextInput early = TextInput::FromBytes(Lines({"A1", "07/1999", "JFK", "___________"}) +
                                         BigRecord("B2"));
  FlightProfile profile;
  ASSERT_TRUE(ReadFlightProfileItems(early, profile, true, RecordBounds::kRecordLines));
  // cutShort speaks of the end of the file and not of missing fields: a separator was met here, so
  // it stays false although the destination and the numbers are absent.
  EXPECT_FALSE(profile.cutShort);
  EXPECT_EQ(profile.destination, "");
  EXPECT_EQ(profile.n, 0.0f);
  EXPECT_TRUE(profile.legs.empty());
  // Reading goes on directly behind the early separator, and the same profile object is filled
  // again.
  ASSERT_TRUE(ReadFlightProfileItems(early, profile, true, RecordBounds::kRecordLines));
  EXPECT_EQ(profile.identification, "B2");
}

}  // namespace
}  // namespace mainprog
