// Damaged inputs fed to the real tripdose and sumdose: every file of the
// working directory can be edited by hand, and none of them may crash a
// program, make it hang or cost the user a file. Each row damages the
// batch fixture's working directory in one way and states what the user
// must see; every row also checks that the program ended by itself with
// the expected status, that no sanitizer spoke, and that every input file
// is byte for byte what it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "flight-batch/tests/batch-fixture.h"
#include "main-program/basic-text.h"
#include "testsupport/program-run.h"
#include "testsupport/temp-work-dir.h"

namespace {

namespace fs = std::filesystem;
using batchfixture::BigText;
using batchfixture::Flight;
using mainprog::FlightProfile;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

const std::string kBin = SUITE_BIN_DIR;

// 400 minutes at the fixture's rate: 40 microsieverts.
FlightProfile Good(const std::string& title) {
  return Flight(title, "01/1999", "KAAA", "EBBB", 20, {{35000, 170}, {37000, 185}}, 25);
}
const std::string kForty = " Effective dose  40.0 microsieverts (0.0400 millisievert)";
const std::string kCode6 = " Data or formatting errors in file ";
const std::string kRule(50, '-');

// The text of one record with its altitude lines replaced (N and the
// lines as given, the rest of a good flight).
std::string RecordWithLegs(const std::string& title, const std::string& n,
                           const std::vector<std::string>& legLines) {
  std::string text = title + "\r\n01/1999\r\nKAAA\r\nEBBB\r\n" + n + "\r\n20\r\n";
  for (const std::string& line : legLines) text += line + "\r\n";
  return text + "25\r\n___________\r\n";
}

// Bytes that are no text at all, the same on every run. No Ctrl-Z among
// them: that would end the file for reading (a row of its own).
std::string Garbage(std::size_t size, std::uint32_t seed) {
  std::string bytes;
  while (bytes.size() < size) {
    seed = seed * 1664525u + 1013904223u;
    const char c = static_cast<char>(seed >> 24);
    if (c != '\x1a') bytes += c;
  }
  return bytes;
}

void CutFile(const std::string& name, std::size_t keep) {
  WriteFileBytes(name, ReadFileBytes(name).substr(0, keep));
}

// A route of three points for sumdose: 1999, over the North Atlantic.
constexpr std::string_view kDatadump =
    " 700  MV      Date of flight: 01/1999\r\n"
    "LAT           LONG          GCM2          NAUT. MILES   MINUTES\r\n"
    " 40           286           1000          0             0 \r\n"
    " 48           320           240           900           120 \r\n"
    " 51.5         359.5         1000          900           120 \r\n";

// A stand-in for arclen that answers with an INVERSE.SAV of three lines.
std::string ShortAnswerArclen() {
  const std::string dir = testsupport::ProgramDirectoryWith(
      {{kBin + "/tripdose", "tripdose"}, {kBin + "/sumdose", "sumdose"}});
  const fs::path arclen = fs::path(dir) / "arclen";
  WriteFileBytes(arclen.string(),
                 "#!/bin/sh\nprintf 'one\\r\\ntwo\\r\\nthree\\r\\n' > INVERSE.SAV\n");
  fs::permissions(arclen, fs::perms::owner_all);
  return dir + "/tripdose";
}

// A program directory of the row's own: tripdose with these children
// (paths; empty: the real one of SUITE_BIN_DIR).
std::function<std::string()> WithChildren(std::string sumdose, std::string arclen = {}) {
  return [sumdose, arclen] {
    const std::string dir = testsupport::ProgramDirectoryWith(
        {{kBin + "/tripdose", "tripdose"},
         {sumdose.empty() ? kBin + "/sumdose" : sumdose, "sumdose"},
         {arclen.empty() ? kBin + "/arclen" : arclen, "arclen"}});
    return dir + "/tripdose";
  };
}

std::string StandIn(const std::string& mode) {
  return std::string(STANDIN_DIR) + "/tripdose-standin-" + mode;
}

// Every four bytes of a table file replaced by one single-precision value.
void FillTable(const std::string& name, std::uint32_t bits) {
  std::string bytes = ReadFileBytes(name);
  for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) std::memcpy(&bytes[i], &bits, 4);
  WriteFileBytes(name, bytes);
}
constexpr std::uint32_t kNaNBits = 0x7FC00000u;
constexpr std::uint32_t kInfinityBits = 0x7F800000u;

// The flights of the rows that end a run from outside: the first is
// reported without a child run, the second's child ends the run.
std::string ShortThenGood() {
  mainprog::FlightProfile shortDate = Good("SHORT");
  shortDate.date = "1/1999";
  return BigText({shortDate, Good("ONE"), Good("TWO")});
}
const std::string kShortThenGoodCut =
    "Trip # 1 \r\n\r\nSHORT\r\n1/1999\r\nWrong date format.  Correct format is MM/YYYY\r\n" +
    std::string(50, '-') + "\r\nTrip # 2 \r\n";

struct SweepRow {
  std::string name;
  std::function<void()> damage;  // writes the damaged inputs over the fixture
  int status = 0;                // the exit status expected
  // Texts the report file must hold, in this order (the report must exist).
  std::vector<std::string> report;
  // Texts the report must not hold.
  std::vector<std::string> reportLacks;
  // Texts standard error must hold, in this order.
  std::vector<std::string> err;
  bool noReport = false;  // the report file must not have been made
  std::string answer;     // what sumdose's answer must begin with, when it succeeds
  std::vector<std::string> args = {"FLIGHTS.BIG"};
  std::string program = "tripdose";          // of SUITE_BIN_DIR
  std::function<std::string()> programPath;  // or one of a program directory of the row's own
  std::string exactReport;                   // the whole report, when not empty
  std::function<void()> after;               // more checks after the run

  SweepRow& Status(int s) {
    status = s;
    return *this;
  }
  SweepRow& Report(std::vector<std::string> texts) {
    report = std::move(texts);
    return *this;
  }
  SweepRow& ReportLacks(std::vector<std::string> texts) {
    reportLacks = std::move(texts);
    return *this;
  }
  SweepRow& Err(std::vector<std::string> texts) {
    err = std::move(texts);
    return *this;
  }
  SweepRow& NoReport() {
    noReport = true;
    return *this;
  }
  SweepRow& Answer(std::string text) {
    answer = std::move(text);
    return *this;
  }
  SweepRow& Args(std::vector<std::string> a) {
    args = std::move(a);
    return *this;
  }
  SweepRow& Sumdose() {
    program = "sumdose";
    args = {};
    return *this;
  }
  SweepRow& From(std::function<std::string()> path) {
    programPath = std::move(path);
    return *this;
  }
  SweepRow& ExactReport(std::string text) {
    exactReport = std::move(text);
    return *this;
  }
  SweepRow& After(std::function<void()> check) {
    after = std::move(check);
    return *this;
  }
};

// gtest names a failing row by its name.
void PrintTo(const SweepRow& row, std::ostream* os) { *os << row.name; }

SweepRow Row(std::string name, std::function<void()> damage) {
  SweepRow row;
  row.name = std::move(name);
  row.damage = std::move(damage);
  return row;
}

// The files a run may write: tripdose its report and the exchange files of
// a flight, sumdose its answer.
bool IsOutput(const std::string& program, const std::string& name) {
  static const std::set<std::string> batch = {"FLIGHTS.ANS", "DATADUMP", "INVERSE.DAT",
                                              "INVERSE.SAV", "SUMDOSE.ANS"};
  const std::string upper = mainprog::UpperCase(name);
  return program == "sumdose" ? upper == "SUMDOSE.ANS" : batch.count(upper) > 0;
}

std::map<std::string, std::string> InputFiles(const std::string& program) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(fs::current_path())) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && !IsOutput(program, name)) files[name] = ReadFileBytes(name);
  }
  return files;
}

// Each text after the one before it.
void ExpectInOrder(const std::string& where, const std::string& text,
                   const std::vector<std::string>& parts) {
  std::size_t at = 0;
  for (const std::string& part : parts) {
    const std::size_t found = text.find(part, at);
    ASSERT_NE(found, std::string::npos) << where << " lacks \"" << part << "\" (in order):\n"
                                        << text;
    at = found + part.size();
  }
}

class BadInputSweep : public ::testing::TestWithParam<SweepRow> {
 protected:
  void SetUp() override { batchfixture::WriteDataDirectory(); }
  testsupport::TempWorkDir dir_;
};

TEST_P(BadInputSweep, EndsCleanlyWithItsMessageAndKeepsEveryInput) {
  const SweepRow& row = GetParam();
  WriteFileBytes("FLIGHTS.BIG", BigText({Good("FIRST"), Good("SECOND")}));
  row.damage();
  const std::string program = row.programPath ? row.programPath() : kBin + "/" + row.program;
  const std::map<std::string, std::string> before = InputFiles(row.program);

  const testsupport::ProgramRun run = testsupport::RunProgram(program, row.args, 120);

  EXPECT_NE(run.status, 124) << "the program hung";
  if (row.status < 128) {
    EXPECT_LT(run.status, 128) << "ended by a signal; standard error:\n" << run.err;
  }
  EXPECT_FALSE(testsupport::SanitizerReported(run.err)) << run.err;
  EXPECT_EQ(run.status, row.status) << run.err;
  ExpectInOrder("standard error", run.err, row.err);
  if (row.program == "sumdose") {
    // A failed run leaves no answer that a caller could take for this route's.
    if (run.status != 0) {
      EXPECT_FALSE(testsupport::FileIsThere("SUMDOSE.ANS"));
    } else {
      EXPECT_EQ(ReadFileBytes("SUMDOSE.ANS").substr(0, row.answer.size()), row.answer);
    }
  } else if (row.noReport) {
    EXPECT_FALSE(testsupport::FileIsThere("FLIGHTS.ANS"));
  } else {
    ASSERT_TRUE(testsupport::FileIsThere("FLIGHTS.ANS")) << run.err;
    const std::string report = ReadFileBytes("FLIGHTS.ANS");
    if (!row.exactReport.empty()) {
      EXPECT_EQ(report, row.exactReport);
    }
    ExpectInOrder("the report", report, row.report);
    for (const std::string& text : row.reportLacks) {
      EXPECT_EQ(report.find(text), std::string::npos) << "the report holds \"" << text << "\":\n"
                                                      << report;
    }
  }
  const std::map<std::string, std::string> after = InputFiles(row.program);
  for (const auto& [name, bytes] : before) {
    const auto it = after.find(name);
    ASSERT_NE(it, after.end()) << name << " is gone";
    EXPECT_TRUE(it->second == bytes) << name << " was changed";
  }
  if (row.after) row.after();
}

std::vector<SweepRow> Rows() {
  std::vector<SweepRow> rows;
  auto add = [&rows](SweepRow row) { rows.push_back(std::move(row)); };

  // --- The flight file -----------------------------------------------------------
  // The cut record has no separator line left, so it is not counted: the
  // flights before it are computed and it gets no entry.
  add(Row("BigFileCutInsideItsLastRecord", [] {
        CutFile("FLIGHTS.BIG", ReadFileBytes("FLIGHTS.BIG").size() - 30);
      })
          .Report({"Trip # 1 ", " FIRST", kForty})
          .ReportLacks({"Trip # 2 "}));
  add(Row("BigFileCutInsideItsFirstRecord", [] {
        const std::string first = BigText({Good("FIRST")});
        WriteFileBytes("FLIGHTS.BIG",
                       first.substr(0, first.size() - 40) + BigText({Good("SECOND")}));
      }).Report({"Trip # 1 ", "FIRST", kCode6}));
  // A flight whose identification and date are garbage. One garbage line
  // ends in "-" or "_" and is counted as a flight more: its trip line is written,
  // then the exhausted file ends the run.
  add(Row("BigFileOfBinaryGarbage",
          [] { WriteFileBytes("FLIGHTS.BIG", Garbage(4096, 7) + "\r\n-----\r\n"); })
          .Report({"Trip # 1 ", " - No heliocentric potential in database for this date\r\n",
                   kRule, "Trip # 2 "})
          .ReportLacks({"Trip # 3 "}));
  // A Ctrl-Z ends the file for reading: the record it cuts is not counted.
  add(Row("BigFileWithCtrlZInsideItsSecondRecord",
          [] {
            const std::string text = BigText({Good("FIRST"), Good("SECOND")});
            WriteFileBytes("FLIGHTS.BIG", text.substr(0, text.size() - 30) + "\x1a" +
                                              text.substr(text.size() - 30));
          })
          .Report({"Trip # 1 ", " FIRST", kForty})
          .ReportLacks({"Trip # 2 "}));
  add(Row("GarbageBetweenTwoGoodFlights", [] {
        WriteFileBytes("FLIGHTS.BIG", BigText({Good("FIRST")}) + Garbage(300, 11) +
                                          "\r\n___________\r\n" + BigText({Good("THIRD")}));
      }).Report({"Trip # 1 ", " FIRST", kForty, "Trip # 2 ", "Trip # 3 "}));
  for (const char* n : {"0", "-1", "21", "99999", "2.5"}) {
    add(Row(std::string("NumberOfAltitudes_") + (n[0] == '-'   ? "minus1"
                                                 : n[1] == '.' ? "2point5"
                                                               : n),
            [n] {
              WriteFileBytes("FLIGHTS.BIG",
                             RecordWithLegs("BAD N", n, {"35000,  170", "37000,  185"}) +
                                 BigText({Good("AFTER")}));
            })
            .Report({"Trip # 1 ", "BAD N", kCode6, "Trip # 2 ", " AFTER", kForty}));
  }
  add(Row("TwentyOneAltitudesAnnouncedAndGiven", [] {
        WriteFileBytes("FLIGHTS.BIG",
                       RecordWithLegs("MANY", "21", std::vector<std::string>(21, "35000,  10")) +
                           BigText({Good("AFTER")}));
      }).Report({"Trip # 1 ", "MANY", kCode6, "Trip # 2 ", " AFTER", kForty}));
  // A blank ends a number item as a comma does.
  add(Row("AltitudeLineWithABlankForTheComma", [] {
        WriteFileBytes("FLIGHTS.BIG", RecordWithLegs("BLANK", "2", {"35000  170", "37000  185"}) +
                                          BigText({Good("AFTER")}));
      }).Report({"Trip # 1 ", " BLANK", kForty, "Trip # 2 ", " AFTER", kForty}));
  add(Row("AltitudeLineWithoutItsMinutes", [] {
        WriteFileBytes("FLIGHTS.BIG", RecordWithLegs("NO MINUTES", "2", {"35000", "37000,  185"}) +
                                          BigText({Good("AFTER")}));
      }).Report({"Trip # 1 ", "NO MINUTES", kCode6, "Trip # 2 ", " AFTER", kForty}));
  add(Row("MonthThirteen",
          [] {
            FlightProfile f = Good("MONTH 13");
            f.date = "13/2021";
            WriteFileBytes("FLIGHTS.BIG", BigText({f, Good("AFTER")}));
          })
          .Report({"Trip # 1 ", "MONTH 13",
                   "13/2021 - No heliocentric potential in database for this date", "Trip # 2 ",
                   " AFTER", kForty}));
  add(Row("DateOfLetters",
          [] {
            FlightProfile f = Good("LETTERS");
            f.date = "ab/cdef";
            WriteFileBytes("FLIGHTS.BIG", BigText({f, Good("AFTER")}));
          })
          .Report({"Trip # 1 ", "LETTERS",
                   "ab/cdef - No heliocentric potential in database for this date", "Trip # 2 ",
                   " AFTER", kForty}));
  add(Row("MonthOverrideOfLetters", [] {})
          .Report({"Trip # 1 ", "AB/CDEF - No heliocentric potential in database for this date",
                   "Trip # 2 ", "AB/CDEF - No heliocentric potential"})
          .Args({"FLIGHTS.BIG", "ab/cdef"}));
  add(Row("IdentificationOfTenThousandCharacters",
          [] {
            WriteFileBytes("FLIGHTS.BIG", BigText({Good(std::string(10000, 'W')), Good("AFTER")}));
          })
          .Report(
              {"Trip # 1 ", " " + std::string(10000, 'W'), kForty, "Trip # 2 ", " AFTER", kForty}));
  // Ten thousand digits are no single: an error while the profile is read
  // ends the run after the flights before it.
  add(Row("AltitudeOfTenThousandDigits",
          [] {
            WriteFileBytes("FLIGHTS.BIG",
                           BigText({Good("BEFORE")}) +
                               RecordWithLegs("HUGE", "1", {std::string(10000, '9') + ",  170"}) +
                               BigText({Good("NEVER")}));
          })
          .Status(1)
          .Report({"Trip # 1 ", " BEFORE", kForty, "Trip # 2 "})
          .Err({"Unrecoverable error"}));
  add(Row("EmptyBigFile", [] { WriteFileBytes("FLIGHTS.BIG", ""); }).Report({}));

  // --- Reference data ------------------------------------------------------------
  add(Row("AltitudeTableWithOnePair",
          [] { WriteFileBytes("FT-GM.DAT", "ALTITUDE, DEPTH\r\n0, 1033.2\r\n"); })
          .Status(1)
          .Err({"Input past end of file", "at least two altitude and depth pairs are needed"})
          .NoReport());
  add(Row("EmptyCodes",
          [] {
            WriteFileBytes("CODES", "");
            FlightProfile alias = Good("ALIAS");
            alias.origin = "AAA";
            WriteFileBytes("FLIGHTS.BIG", BigText({alias, Good("DIRECT")}));
          })
          .Report({"Trip # 1 ", "ALIAS", "AAA - ICAO code not in database", "Trip # 2 ", " DIRECT",
                   kForty}));
  // FILE-1.V4 holds KEEE and KFFF; cut inside KFFF, KFFF is no airport.
  add(Row("AirportFileCutInsideARecord",
          [] {
            CutFile("FILE-1.V4", 2 * mainprog::kAirportRecordLength - 40);
            FlightProfile cut = Good("CUT AIRPORT");
            cut.destination = "KFFF";
            WriteFileBytes("FLIGHTS.BIG", BigText({cut, Good("AFTER")}));
          })
          .Report({"Trip # 1 ", "CUT AIRPORT", "KFFF - ICAO code not in database", "Trip # 2 ",
                   " AFTER", kForty}));
  // A latitude field edited to 99 degrees: arclen refuses the position. A
  // longitude field edited to "5D5" (500000 degrees): the dose engine
  // refuses the route. Either way the flight is reported and the run goes on.
  struct FieldEdit {
    std::string name;
    std::size_t offset;
    std::string field;
    std::string why;
  };
  for (const FieldEdit& edit :
       {FieldEdit{"AirportLatitudeBeyondThePole", mainprog::kLatitudeOffset, "99000000",
                  "ARCLEN gave no distance"},
        FieldEdit{"AirportLongitudeInExponentForm", mainprog::kLongitudeOffset, "5D5000000",
                  "SUMDOSE gave no dose"}}) {
    add(Row(edit.name, [edit] {
          std::string bytes = ReadFileBytes("FILE-1.V4");
          bytes.replace(edit.offset, edit.field.size(), edit.field);
          WriteFileBytes("FILE-1.V4", bytes);
          FlightProfile odd = Good("ODD AIRPORT");
          odd.origin = "KEEE";
          WriteFileBytes("FLIGHTS.BIG", BigText({odd, Good("AFTER")}));
        }).Report({"Trip # 1 ", "ODD AIRPORT", edit.why, "Trip # 2 ", " AFTER", kForty}));
  }
  add(Row("AirportFileWithBytesAfterItsLastRecord", [] {
        WriteFileBytes("FILE-1.V4", ReadFileBytes("FILE-1.V4") + Garbage(50, 3));
      }).Report({"Trip # 1 ", " FIRST", kForty, "Trip # 2 ", " SECOND", kForty}));
  add(Row("DoseTableCutShort", [] { CutFile("EFF-DOSE.095", 1000); })
          .Report({"Trip # 1 ", "FIRST", "SUMDOSE gave no dose (SUMDOSE.ANS missing or incomplete)", "Trip # 2 ",
                   "SECOND", "SUMDOSE gave no dose"})
          .Err({"Input past end of file"}));
  add(Row("CutoffGridCutShort", [] { CutFile("NEWCUTOF.095", 4096); })
          .Report({"Trip # 1 ", "FIRST", "SUMDOSE gave no dose (SUMDOSE.ANS missing or incomplete)"})
          .Err({"Input past end of file"}));
  add(Row("PotentialListOfGarbage", [] { WriteFileBytes("MV-DATES.L99", Garbage(2000, 5)); })
          .Report({"Trip # 1 ", "FIRST",
                   "01/1999 - No heliocentric potential in database for this date"}));

  // --- Answers of the children -----------------------------------------------------
  // An answer without its fifth line is no distance: the flight is not
  // computed and the run goes on.
  add(Row("DistanceAnswerOfThreeLines", [] {})
          .Report({"Trip # 1 ", "FIRST", "ARCLEN gave no distance", "Trip # 2 ", "SECOND",
                   "ARCLEN gave no distance"})
          .From(ShortAnswerArclen));

  // --- Links under the report's name --------------------------------------------------
  // The report is never written through a link: one to the flight file is
  // refused, one to any other file is replaced by a new report.
  for (const bool symbolic : {true, false}) {
    add(Row(symbolic ? "ReportIsASymbolicLinkToTheFlightFile" : "ReportIsAHardLinkOfTheFlightFile",
            [symbolic] {
              symbolic ? fs::create_symlink("FLIGHTS.BIG", "FLIGHTS.ANS")
                       : fs::create_hard_link("FLIGHTS.BIG", "FLIGHTS.ANS");
            })
            .Status(1)
            .Err({"FLIGHTS.BIG would be its own report file"})
            .After([symbolic] {
              EXPECT_EQ(fs::is_symlink("FLIGHTS.ANS"), symbolic);
              EXPECT_TRUE(fs::equivalent("FLIGHTS.ANS", "FLIGHTS.BIG"));
            }));
  }
  add(Row("ReportIsASymbolicLinkToAFileElsewhere",
          [] {
            fs::create_directory("elsewhere");
            WriteFileBytes("elsewhere/KEEP.TXT", "keep");
            fs::create_symlink("elsewhere/KEEP.TXT", "FLIGHTS.ANS");
          })
          .Report({"Trip # 1 ", " FIRST", kForty, "Trip # 2 ", " SECOND", kForty})
          .After([] {
            EXPECT_EQ(ReadFileBytes("elsewhere/KEEP.TXT"), "keep");
            EXPECT_FALSE(fs::is_symlink("FLIGHTS.ANS"));
          }));
  add(Row("ReportIsAHardLinkOfAnotherFile",
          [] {
            WriteFileBytes("KEEP.TXT", "keep");
            fs::create_hard_link("KEEP.TXT", "FLIGHTS.ANS");
          })
          .Report({"Trip # 1 ", " FIRST", kForty, "Trip # 2 ", " SECOND", kForty})
          .After([] { EXPECT_FALSE(fs::equivalent("FLIGHTS.ANS", "KEEP.TXT")); }));

  // --- Exchange files of the data directory -------------------------------------------
  // A flight file or report that the run would rewrite or delete for every
  // flight is refused before anything is written.
  for (const std::string name : {"SUMDOSE.BIG", "datadump", "INVERSE.DAT", "inverse.sav"}) {
    add(Row("FlightFileNamed_" + std::string(name == "SUMDOSE.BIG"   ? "SumdoseBig"
                                             : name == "datadump"    ? "Datadump"
                                             : name == "INVERSE.DAT" ? "InverseDat"
                                                                     : "InverseSav"),
            [name] { WriteFileBytes(name, BigText({Good("FIRST")})); })
            .Args({name})
            .Status(1)
            .Err({"rename it"})
            .NoReport()
            .After([name] {
              EXPECT_EQ(ReadFileBytes(name), BigText({Good("FIRST")}));
              EXPECT_FALSE(testsupport::FileIsThere("SUMDOSE.ANS"));
            }));
  }
  add(Row("FlightFileLinkedToDatadump",
          [] {
            WriteFileBytes("datadump", BigText({Good("FIRST")}));
            fs::create_symlink("datadump", "LINKED.BIG");
          })
          .Args({"LINKED.BIG"})
          .Status(1)
          .Err({"LINKED.BIG is one of the files the dose run rewrites"})
          .NoReport()
          .After([] { EXPECT_EQ(ReadFileBytes("datadump"), BigText({Good("FIRST")})); }));
  // The same names elsewhere are no exchange files.
  add(Row("SumdoseBigInASubdirectory",
          [] {
            fs::create_directory("sub");
            WriteFileBytes("sub/SUMDOSE.BIG", BigText({Good("FIRST")}));
          })
          .Args({"sub/SUMDOSE.BIG"})
          .NoReport()
          .After([] {
            const std::string report = ReadFileBytes("sub/SUMDOSE.ANS");
            EXPECT_NE(report.find(kForty), std::string::npos) << report;
          }));

  // --- Runs ended from outside ------------------------------------------------------------
  // Whatever ends the run, the report keeps every entry finished and the
  // trip line of the flight under way, and never a cut line.
  struct OutsideEnd {
    std::string name;
    std::string standIn;
    int status;
  };
  for (const OutsideEnd& end : {OutsideEnd{"SigtermToTheRun", "term_parent", 128 + SIGTERM},
                                OutsideEnd{"SighupToTheRun", "hup_parent", 128 + SIGHUP},
                                OutsideEnd{"SigkillToTheRun", "kill_parent", 128 + SIGKILL},
                                // Ctrl-C at a terminal reaches the child alone.
                                OutsideEnd{"DoseEngineEndedByCtrlC", "interrupted", 128 + SIGINT}}) {
    add(Row(end.name, [] { WriteFileBytes("FLIGHTS.BIG", ShortThenGood()); })
            .Status(end.status)
            .ExactReport(kShortThenGoodCut)
            .From(WithChildren(StandIn(end.standIn))));
  }
  add(Row("DistanceProgramEndedByCtrlC", [] { WriteFileBytes("FLIGHTS.BIG", ShortThenGood()); })
          .Status(128 + SIGINT)
          .ExactReport(kShortThenGoodCut)
          .From(WithChildren({}, StandIn("interrupted"))));
  // A file-size limit fails the write as a full disk does.
  add(Row("ReportBeyondAFileSizeLimit",
          [] {
            std::vector<FlightProfile> many;
            for (int i = 1; i <= 40; ++i) many.push_back(Good("FLIGHT " + std::to_string(i)));
            WriteFileBytes("FLIGHTS.BIG", BigText(many));
          })
          .Status(1)
          .Err({"Disk full"})
          .Report({"Trip # 1 ", " FLIGHT 1", kForty})
          .From([] {
            const std::string tripdose = WithChildren({})();
            const std::string limited = fs::path(tripdose).parent_path() / "limited";
            WriteFileBytes(limited, "#!/bin/sh\nulimit -f 8\nexec \"${0%/*}/tripdose\" \"$@\"\n");
            fs::permissions(limited, fs::perms::owner_all);
            return limited;
          })
          .After([] {
            const std::string report = ReadFileBytes("FLIGHTS.ANS");
            EXPECT_LE(report.size(), 4096u);
            // It ends with a whole entry: a result block's rule or a trip line.
            const bool afterRule = report.size() >= 52 && report.substr(report.size() - 52) ==
                                                              std::string(50, '-') + "\r\n";
            const bool afterTrip = report.rfind("Trip # ") != std::string::npos &&
                                   report.find("\r\n", report.rfind("Trip # ")) == report.size() - 2;
            EXPECT_TRUE(afterRule || afterTrip) << report.substr(report.size() - 80);
          }));

  // --- Files that are no regular files -------------------------------------------------
  add(Row("FlightFileIsAFifo", [] { ASSERT_EQ(::mkfifo("PIPE.BIG", 0644), 0); })
          .Args({"pipe.big"})
          .Status(1)
          .Err({"PIPE.BIG is not a regular file"})
          .NoReport()
          .After([] { EXPECT_FALSE(testsupport::FileIsThere("PIPE.ANS")); }));
  add(Row("FlightFileIsADevice", [] {})
          .Args({"/dev/null"})
          .Status(1)
          .Err({"/DEV/NULL is not a regular file"})
          .NoReport());
  add(Row("ReferenceFileIsAFifo",
          [] {
            fs::remove("VORN");
            ASSERT_EQ(::mkfifo("VORN", 0644), 0);
          })
          .Status(1)
          .Err({"MISSING FILES: VORN", "cannot read VORN: not a regular file"})
          .NoReport());

  // --- Children that cannot be run ----------------------------------------------------------
  add(Row("DistanceProgramNotExecutable", [] {})
          .Status(1)
          .Err({"MISSING FILES: ARCLEN.EXE", "cannot run ARCLEN.EXE: Permission denied"})
          .NoReport()
          .From([] {
            const std::string tripdose = WithChildren({})();
            fs::permissions(fs::path(tripdose).parent_path() / "arclen",
                            fs::perms::owner_read | fs::perms::owner_write);
            return tripdose;
          }));

  // --- Values that are no numbers ------------------------------------------------------------
  for (const auto& [name, bits] :
       {std::pair<std::string, std::uint32_t>{"DoseTablesOfNaN", kNaNBits},
        std::pair<std::string, std::uint32_t>{"DoseTablesOfInfinity", kInfinityBits}}) {
    add(Row(name,
            [bits = bits] {
              FillTable("EFF-DOSE.095", bits);
              FillTable("EFF-D-41.L99", bits);
            })
            .Report({"Trip # 1 ", "FIRST", "SUMDOSE gave no dose", "Trip # 2 ", "SECOND",
                     "SUMDOSE gave no dose"})
            .ReportLacks({"Effective dose"})
            .Err({"no finite"}));
  }
  add(Row("DoseAnswerOfNaN", [] {})
          .Report({"Trip # 1 ", "FIRST", "SUMDOSE gave no dose", "Trip # 2 ", "SECOND",
                   "SUMDOSE gave no dose"})
          .ReportLacks({"Effective dose"})
          .From(WithChildren(StandIn("nan"))));

  // --- Quoted texts ----------------------------------------------------------------------------
  // A quote left open ends with its line: the flights after it are read.
  add(Row("IdentificationWithAnOpenQuote",
          [] {
            WriteFileBytes("FLIGHTS.BIG", BigText({Good("\"QUOTED"), Good("SECOND"), Good("THIRD")}));
          })
          .Report({"Trip # 1 ", " QUOTED", kForty, "Trip # 2 ", " SECOND", kForty, "Trip # 3 ",
                   " THIRD", kForty}));

  // --- sumdose on its own ----------------------------------------------------------
  add(Row("SumdoseWithATableCutShort",
          [] {
            WriteFileBytes("datadump", std::string(kDatadump));
            CutFile("EFF-DOSE.095", 1000);
          })
          .Status(1)
          .Err({"Input past end of file"})
          .Sumdose());
  add(Row("SumdoseWithARouteOfOnePoint",
          [] {
            const std::string dump(kDatadump);
            WriteFileBytes("datadump", dump.substr(0, dump.find("\r\n 48")) + "\r\n");
          })
          .Status(1)
          .Err({"Input past end of file"})
          .Sumdose());
  add(Row("SumdoseWithDoseTablesOfNaN",
          [] {
            WriteFileBytes("datadump", std::string(kDatadump));
            FillTable("EFF-DOSE.095", kNaNBits);
            FillTable("EFF-D-41.L99", kNaNBits);
          })
          .Status(1)
          .Err({"no finite"})
          .Sumdose());
  // No year in the date text: no epoch applies, and the answer is a total
  // of 0, as for a flight before 1958.
  add(Row("SumdoseWithARouteOfGarbage", [] { WriteFileBytes("datadump", Garbage(3000, 9)); })
          .Answer(" 0 total microrem\r\n")
          .Sumdose());
  return rows;
}

INSTANTIATE_TEST_SUITE_P(Rows, BadInputSweep, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<SweepRow>& info) {
                           return info.param.name;
                         });

}  // namespace
