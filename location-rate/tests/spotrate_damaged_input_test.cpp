// SPOTRATE over damaged files: each run ends at its hand-over or with a
// standard message, and DATAIN is never touched by a calculation.
#include <gtest/gtest.h>

#include <filesystem>

#include "location-rate/spotrate.h"
#include "platform/console.h"
#include "platform/errors.h"
#include "testsupport/dose_tables.h"
#include "testsupport/fake-process-runner.h"
#include "testsupport/screen-script.h"
#include "testsupport/temp-work-dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::kEnter;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

// A good record, with its line end, so that cases can join it to other bytes. By the two-knot
// altitude list of SetUp, 35,000 ft lies at 1033 - 1023 * 35 / 50 = 316.9 g/cm2, well within the
// permitted depths.
constexpr const char* kPlace = "N,45.5000,  E,120.2500,   F,35000 , MV,   457 ,03/1990       \r\n";

// A hand-over to another program surfaces here as a HandedOver exception carrying the program's
// name, which lets a test see how a run ended without starting anything.
class SpotrateDamaged : public ::testing::Test {
 protected:
  // SupportFiles also calls this directly, so it must write every support file anew and not rely
  // on an empty directory.
  void SetUp() override {
    testsupport::WriteTables(testsupport::ConstantDoseTables(5, 1, 600, 300));
    WriteFileBytes("FT-GM.DAT", "kft, g/cm2\r\n0,1033\r\n50,10\r\n");
    WriteFileBytes("MV-DATES.L99", "03/1990, 457\r\n00/1995, 1200\r\n");
    WriteFileBytes("PRINTER", "LPT1:\r\n");
  }
  // Item 1 without a hardcopy; the program handed over to, or the standard
  // message that ended it.
  std::string RunItemOne() {
    // One test makes many runs in the same process, so each starts from a cleared screen.
    platform::ResetScreen();
    // The keys are queued before the program starts: 1 and Enter for the menu, then N for the
    // hardcopy question.
    keys.Type("1").Press(kEnter).Type("N");
    try {
      locationrate::RunSpotrate();
    } catch (const testsupport::HandedOver& h) {
      return h.program;
    } catch (const platform::BasicError& e) {
      return "error " + std::to_string(e.number());
    }
    // Matches neither ending the tests accept, so a plain return from RunSpotrate fails them.
    return "returned";
  }
  testsupport::TempWorkDir dir;
  testsupport::ScriptedKeys keys;
  testsupport::FakeClock clock;
  testsupport::FakeProcessRunner runner;
};

TEST_F(SpotrateDamaged, DatainContents) {
  // Strings holding a zero byte are built with an explicit length, because a plain literal would
  // end at that byte. Each case has at least two characters other than blanks and line ends; with
  // fewer, the emptiness check would delete DATAIN and the comparison below could not hold.
  const std::string cases[] = {
      std::string("\x01\x02\xff\xfe junk \x00\x7f", 13),
      std::string(100000, 'x') + "\r\n",
      std::string(100000, '9') + "\r\n",
      "N,1e30,E,-1e30,F,1e30,MV,1e30,03/1990\r\n",
      "N,-1e30,E,1e30,G,-1e30,MV,-1e30,03/1990\r\n",
      "N,NaN,E,nan,F,inf,MV,NaN,03/1990\r\n",
      "N,1e-40,E,1e-40,F,1e-40,MV,1e-40,03/1990\r\n",
      "N,45\r\n",
      "N,45,E\r\n,,,,,,,,\r\n",
      "\"N,45\",\"E\t120\",F,35000,MV,457,\"03/1990\r\n",
      "N\t45\tE\t120\tF\t35000\tMV\t457\t03/1990\r\n",
      std::string(kPlace).substr(0, 40) + "\x1A" + kPlace,
      "N,45,E,120,F,35000,MV,457,03/1990\rS,30,W,70,G,250,MV,1200,00/1995\r",
      "N,45,E,120,F,35000,MV,457,\r\n",
      "N,45,E,120,F,35000,MV,457,99/99999999999\r\n",
      "N,45,E,120,F,35000,MV,457,-3/1990\r\n",
      "N,45,E,120,F,35000,MV,457,/\r\n",
      std::string(kPlace) + std::string(5000, ',') + "\r\n",
      std::string(100000, '"'),
      std::string(100000, '\r') + kPlace,
  };
  for (const std::string& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.substr(0, 60)));
    // A calculation appends to DATAOUT, so the lines of the previous case have to go first.
    fs::remove("DATAOUT");
    WriteFileBytes("DATAIN", c);
    const std::string end = RunItemOne();
    EXPECT_TRUE(end == "kovamain" || end.rfind("error ", 0) == 0) << end;
    EXPECT_EQ(ReadFileBytes("DATAIN"), c);
  }
}

// A damaged table, altitude list, potential list or PRINTER beside a good
// DATAIN: the run ends at its hand-over or with a standard message.
TEST_F(SpotrateDamaged, SupportFiles) {
  struct Case {
    const char* file;
    std::string bytes;  // "<cut N>": the file cut to N bytes; "<nan>": every 4 bytes a NaN
  };
  // Among the altitude lists are one with a single knot and two that repeat an altitude, which
  // leaves a span of zero to interpolate over.
  const Case cases[] = {
      {"FT-GM.DAT", std::string("\x01\xff junk\r\n\x00\x00", 12)},
      {"FT-GM.DAT", "kft, g/cm2\r\n0,1033\r\n"},
      {"FT-GM.DAT", "kft, g/cm2\r\n10,1033\r\n10,10\r\n"},
      {"FT-GM.DAT", "kft, g/cm2\r\n10,1033\r\n10,10\r\n10,5\r\n"},
      {"FT-GM.DAT", "kft, g/cm2\r\nNaN,1e30\r\n1e30,-1e30\r\n"},
      {"FT-GM.DAT", "kft, g/cm2\r\n" + std::string(100000, '7') + "\r\n"},
      {"FT-GM.DAT", ""},
      {"MV-DATES.L99", std::string("\x01\xff junk\r\n\x00\x1a", 12)},
      {"MV-DATES.L99", "03/1990\r\n"},
      {"MV-DATES.L99", std::string(100000, '3') + "\r\n"},
      {"MV-DATES.L99", "03/1990, 1e30\r\n03/1990, NaN\r\n"},
      {"MV-DATES.L99", ""},
      {"NEWCUTOF.090", "<cut 100>"},
      {"EFF-D-41.L99", "<cut 1000>"},
      {"EFF-DOSE.090", "<cut 7>"},
      {"EFF-DOSE.090", "<nan>"},
      {"EFF-D-41.L99", "<nan>"},
      {"NEWCUTOF.090", "<nan>"},
      {"EFF-DOSE.090", "<grow>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + testing::PrintToString(c.bytes.substr(0, 40)));
    // Undoes the damage of the previous case; without it the faults would add up and a case would
    // no longer test its one file.
    SetUp();
    std::string bytes = c.bytes;
    if (bytes.rfind("<cut ", 0) == 0) {
      // stoul stops at the closing bracket, so "<cut 100>" gives 100.
      bytes = ReadFileBytes(c.file).substr(0, std::stoul(bytes.substr(5)));
    } else if (bytes == "<nan>") {
      bytes = ReadFileBytes(c.file);
      // The four bytes are a quiet NaN as a little-endian single. Testing i + 4 against the size
      // leaves a tail shorter than four bytes as it is.
      for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) bytes.replace(i, 4, std::string("\x00\x00\xc0\x7f", 4));
    } else if (bytes == "<grow>") {
      // Thirteen is no multiple of four, so the added bytes do not make whole singles.
      bytes = ReadFileBytes(c.file) + std::string(13, '\x7f');
    }
    WriteFileBytes(c.file, bytes);
    WriteFileBytes("DATAIN", kPlace);
    fs::remove("DATAOUT");
    const std::string end = RunItemOne();
    EXPECT_TRUE(end == "kovamain" || end.rfind("error ", 0) == 0) << end;
    EXPECT_EQ(ReadFileBytes("DATAIN"), kPlace);
    // A run must leave the damaged file as it found it, neither repaired nor rewritten.
    EXPECT_EQ(ReadFileBytes(c.file), bytes);
  }
}

TEST_F(SpotrateDamaged, APrinterFileOfJunkPrintsNothingAndSaysSo) {
  std::string junk(300, '\0');
  // 29 is odd, so i * 29 + 3 passes through all 256 byte values before it repeats; 300 bytes
  // therefore include zero, both line-end characters and 0x1A.
  for (std::size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<char>(i * 29 + 3);
  for (const std::string& printer : {junk, std::string(100000, 'L'), "LPT1:" + std::string(100000, ' '),
                                     std::string("\x1a") + "LPT1:\r\n", std::string("LPT9:\r\n")}) {
    SCOPED_TRACE(testing::PrintToString(printer.substr(0, 40)));
    platform::ResetScreen();
    WriteFileBytes("PRINTER", printer);
    WriteFileBytes("DATAIN", kPlace);
    keys.Type("1").Press(kEnter).Type("Y");
    std::string seen;
    // The message stands only while the program waits, and the hand-over clears the screen, so it
    // has to be read from inside the sleep.
    clock.onSleep = [&] { seen = platform::TextAt(12, 27, 54); };
    try {
      locationrate::RunSpotrate();
      ADD_FAILURE() << "returned";
    } catch (const testsupport::HandedOver& h) {
      EXPECT_EQ(h.program, "kovamain");
      EXPECT_EQ(seen.substr(0, 17), "Nothing printed: ");
    } catch (const platform::BasicError&) {
    }
    EXPECT_EQ(ReadFileBytes("PRINTER"), printer);
    EXPECT_EQ(ReadFileBytes("DATAIN"), kPlace);
  }
}

// A potential list with values out of range: the place typed is stored,
// and its calculation refuses the potential rather than using another.
TEST_F(SpotrateDamaged, ATypedPlaceWithAPotentialOutOfRangeIsRefusedWhenCalculated) {
  struct Case {
    std::string potentials;
    const char* stored;  // the potential's zone in DATAIN
    // The last case writes mordates.2k instead and leaves SetUp's MV-DATES.L99, with 457 for the
    // same month, in place. The 99999 expected in DATAIN shows which of the two lists supplies the
    // potential.
    const char* file = "MV-DATES.L99";
  };
  // The zone holds four digits: 2001 and -5 fit although they are out of range, while 99999
  // overflows and is written in full behind a percent sign. 1e30 shows the exact decimal value of
  // the nearest single.
  const Case cases[] = {
      {"03/1990, 1e30\r\n", " %1000000015047466219876688855040 "},
      {"03/1990, -1e30\r\n", " %-1000000015047466219876688855040 "},
      {"03/1990, 99999\r\n", " %99999 "},
      {"03/1990, -5\r\n", "   -5 "},
      {"03/1990, 2001\r\n", " 2001 "},
      {std::string("\x01\xff junk\r\n,,,\r") + std::string(100000, ',') + "\r03/1990\r\n03/1990, 99999\r",
       " %99999 ", "mordates.2k"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.potentials.substr(0, 20));
    platform::ResetScreen();
    fs::remove("DATAOUT");
    WriteFileBytes(c.file, c.potentials);
    keys.Type("2").Press(kEnter);
    // Degrees and minutes are separate answers: 45 and 30 are stored as 45.5000, 120 and 15 as
    // 120.2500. No answer gives the potential, which comes from the list by the date.
    for (const char* answer : {"N", "45", "30", "E", "120", "15", "F", "35000", "03/1990"}) {
      keys.Type(answer).Press(kEnter);
    }
    keys.Type("N").Type("N");
    try {
      locationrate::RunSpotrate();
      ADD_FAILURE() << "returned";
    } catch (const testsupport::HandedOver& h) {
      EXPECT_EQ(h.program, "kovamain");
    }
    EXPECT_EQ(ReadFileBytes("DATAIN"),
              std::string("N,45.5000,  E,120.2500,   F,35000 , MV, ") + c.stored + ",03/1990       \r\n");
    // The error line stands alone: no rate is printed beside it.
    EXPECT_EQ(ReadFileBytes("DATAOUT"), "Error in file DATAIN:  Heliocentric potential must be 0 to 2000\r\n");
  }
}

}  // namespace
