/*
 * Drives the printer settings, the port menu, the print command menu and the output menu with real
 * files in a temporary directory and scripted keys, then compares screen cells, colours, cursor
 * and file bytes. A test queues its keys first, calls the menu, and reads the screen or the files
 * afterwards. Menus that run out of keys are called through ExpectStillWaiting, so the screen they
 * stopped at can be examined. The menu tests share a fixture that writes a known set of print
 * files, and GoMain, the program's global flag, is cleared around them.
 */
#include "main-program/nuport3.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "main-program/util-k.h"
#include "platform/console.h"
#include "platform/errors.h"
#include "platform/keyevents.h"
#include "platform/printer.h"
#include "testsupport/file-size-limit.h"
#include "testsupport/screen-script.h"
#include "testsupport/temp-work-dir.h"

namespace {

using testsupport::ColoursAre;
using testsupport::CursorIs;
using testsupport::ExpectStillWaiting;
using testsupport::F;
using testsupport::kEnter;
using testsupport::kEscape;
using testsupport::ReadFileBytes;
using testsupport::ScriptedKeys;
using testsupport::TextIs;
using testsupport::WriteFileBytes;

// The item ends at a comma or at the line's end and loses the blanks around it, while blanks
// inside it stay, so a whole print command comes back as one item. The case of its letters is
// kept.
TEST(PrinterSetting, FirstItemOfTheFileEmptyFileEmptyText) {
  testsupport::TempWorkDir dir;
  struct Case {
    std::string bytes;
    std::string item;
  };
  // The last three rows hold no usable text and must give an empty item, not an error: no bytes,
  // blank lines, and a 1A byte, the DOS end-of-file mark, ahead of a port.
  const Case cases[] = {
      {"LPT2:\r\n", "LPT2:"},
      {"  lpt3:  \r\n", "lpt3:"},
      {"LPT1:, more\r\n", "LPT1:"},
      {"TYPE KOVA-OUT.TXT > LPT1:\r\n", "TYPE KOVA-OUT.TXT > LPT1:"},
      {"TXT2PS KOVA-OUT.TXT > LPT2:", "TXT2PS KOVA-OUT.TXT > LPT2:"},
      {"", ""},
      {"\r\n  \r\n", ""},
      {"\x1a" "LPT1:\r\n", ""},
  };
  for (const Case& c : cases) {
    WriteFileBytes("PRINTER", c.bytes);
    EXPECT_EQ(mainprog::ReadPrinterSetting(mainprog::kPrinterFile), c.item) << c.bytes;
  }
  // What the callers make of it.
  WriteFileBytes("PRINTER", "lpt3:\r\n");
  // Written as PRINTER and asked for as printer, so the name must be found in any case; lpt3: then
  // parses to port 3.
  EXPECT_EQ(platform::ParsePortName(mainprog::ReadPrinterSetting("printer")), 3);
  WriteFileBytes("PRINT2.BAT", "TXT2PS KOVA-OUT.TXT > LPT2:\r\n");
  auto command = platform::ParsePrintCommand(mainprog::ReadPrinterSetting(mainprog::PrintFileName(2)));
  // ASSERT, not EXPECT: the lines below dereference command, so the test has to end here if the
  // text did not parse.
  ASSERT_TRUE(command);
  EXPECT_EQ(command->kind, platform::PrintCommand::Kind::kTxt2ps);
  EXPECT_EQ(command->port, 2);
}

// A missing file is told apart from an empty one: it raises an error, where the empty file gives
// an empty item.
TEST(PrinterSetting, MissingFileIsFileNotFound) {
  testsupport::TempWorkDir dir;
  try {
    mainprog::ReadPrinterSetting("PRINT3.BAT");
    // Reached only when the read returns. An exception of another type passes the catch below and
    // fails the test as well.
    FAIL() << "no error";
  } catch (const platform::BasicError& e) {
    EXPECT_EQ(e.number(), platform::kFileNotFound);
  }
}

// ---------------------------------------------------------------------------
// The printer menus and the OUTPUT MENU.

std::string Batch(const std::string& command, int k) {
  // Batch("TYPE", 2) gives TYPE KOVA-OUT.TXT > LPT2: with its CR LF.
  return command + " KOVA-OUT.TXT > LPT" + std::to_string(k) + ":\r\n";
}

// The members are built before SetUp runs, so the relative file names it writes fall in the
// temporary directory.
class PrinterMenus : public ::testing::Test {
 protected:
  testsupport::TempWorkDir dir;
  ScriptedKeys keys;

  // Starting state: port LPT1: and print file k sending TYPE to LPTk:. Table tests call this again
  // for each case to undo what the case before wrote.
  void SetUp() override {
    mainprog::GoMain = mainprog::kFalse;
    WriteFileBytes("PRINTER", "LPT1:\r\n");
    for (int k = 1; k <= 3; ++k) WriteFileBytes(mainprog::PrintFileName(k), Batch("TYPE", k));
  }
  // GoMain outlives a test, and the F1 test ends with it set, so it is cleared for whatever runs
  // next.
  void TearDown() override { mainprog::GoMain = mainprog::kFalse; }
  // Compares bytes, so a line end that is missing or added counts as a difference.
  void ExpectFiles(const std::string& printer, const std::string& b1, const std::string& b2,
                   const std::string& b3) {
    EXPECT_EQ(ReadFileBytes("PRINTER"), printer);
    EXPECT_EQ(ReadFileBytes("PRINT1.BAT"), b1);
    EXPECT_EQ(ReadFileBytes("PRINT2.BAT"), b2);
    EXPECT_EQ(ReadFileBytes("PRINT3.BAT"), b3);
  }
};

// No key is queued, so the menu draws itself and must still be waiting when its screen is read.
TEST_F(PrinterMenus, ThePortMenuScreen) {
  std::string port = "LPT1:";
  EXPECT_TRUE(ExpectStillWaiting([&] { mainprog::SetPrinterPort(port); }));
  EXPECT_TRUE(TextIs(8, 35, " Current port is LPT1:"));
  // 22 cells are the text's own length: 17 characters ahead of the port and 5 for LPT1:.
  EXPECT_TRUE(ColoursAre(8, 35, 22, 15, 4));
  EXPECT_TRUE(TextIs(10, 35, "Printer port ?"));
  EXPECT_TRUE(testsupport::BlankFrom(11, 1));
  EXPECT_TRUE(TextIs(12, 37, "<1> LPT1"));
  EXPECT_TRUE(TextIs(13, 37, "<2> LPT2"));
  EXPECT_TRUE(TextIs(14, 37, "<3> LPT3"));
  EXPECT_TRUE(TextIs(15, 37, "<4> Make no change"));
  EXPECT_TRUE(TextIs(17, 35, "Type 1, 2, 3, or 4 and press <ENTER> "));
  EXPECT_TRUE(ColoursAre(17, 35, 37, 15, 0));
  EXPECT_TRUE(TextIs(19, 25, " Be sure printer is connected and turned <ON> "));
  EXPECT_TRUE(ColoursAre(19, 25, 46, 15, 1));
}

// PRINTER and the print files after each answer of the port menu.
TEST_F(PrinterMenus, EachAnswerOfThePortMenu) {
  struct Case {
    std::vector<std::string> keys;
    // Expected in two places: the caller's string after the call, and the text of PRINTER.
    std::string portAfter;
    bool written;
  };
  // Answering 1 while the port is already LPT1: still rewrites the files. In the last row
  // Backspace takes back the 3, so the 2 is what Enter confirms.
  const Case cases[] = {
      {{"2", kEnter}, "LPT2:", true},
      {{"3", kEnter}, "LPT3:", true},
      {{"1", kEnter}, "LPT1:", true},
      {{"5", "9", "x", F(1), "2", kEnter}, "LPT2:", true},  // only 1 to 4 are taken
      {{"4", kEnter}, "LPT1:", false},
      {{kEscape}, "LPT1:", false},  // as item 4
      {{"3", testsupport::kBackspace, "2", kEnter}, "LPT2:", true},
  };
  for (const Case& c : cases) {
    SetUp();
    // Batch lines pointing at the wrong ports, so a rewrite shows.
    WriteFileBytes("PRINT1.BAT", "TXT2PS KOVA-OUT.TXT > LPT3:\r\n");
    WriteFileBytes("PRINT2.BAT", "TYPE KOVA-OUT.TXT > LPT1:\r\n");
    // No line end here: a rewrite adds one, and an answer that changes nothing must leave it off.
    WriteFileBytes("PRINT3.BAT", "TYPE KOVA-OUT.TXT > LPT2:");
    ScriptedKeys script;
    for (const std::string& k : c.keys) script.Press(k);
    std::string port = mainprog::ReadPrinterSetting("PRINTER");
    mainprog::SetPrinterPort(port);
    SCOPED_TRACE(c.keys.front());
    EXPECT_EQ(port, c.portAfter);
    if (c.written) {
      // Print file k gets port k, whatever the answer was, and keeps its command: PRINT1.BAT goes
      // from TXT2PS on LPT3: to TXT2PS on LPT1:.
      ExpectFiles(c.portAfter + "\r\n", "TXT2PS KOVA-OUT.TXT > LPT1:\r\n", Batch("TYPE", 2),
                  Batch("TYPE", 3));
    } else {
      ExpectFiles("LPT1:\r\n", "TXT2PS KOVA-OUT.TXT > LPT3:\r\n", "TYPE KOVA-OUT.TXT > LPT1:\r\n",
                  "TYPE KOVA-OUT.TXT > LPT2:");
    }
  }
}

// A PRINTER that holds no port of LPT1: to LPT3:, and print files too short
// to end in a port.
TEST_F(PrinterMenus, ThePortMenuOnDamagedFiles) {
  struct Case {
    std::string printer;
    std::string shown;
    std::string answer;
    std::string written;
  };
  // An lpt2: answered with 3 becomes lpt3:, so the digit changes and the small letters stay. The
  // empty setting and PRN are replaced by a whole port name in capitals.
  const Case cases[] = {
      {"", " Current port is ", "2", "LPT2:\r\n"},
      {"PRN\r\n", " Current port is PRN", "3", "LPT3:\r\n"},
      {"LPT9:\r\n", " Current port is LPT9:", "1", "LPT1:\r\n"},
      {"lpt2:\r\n", " Current port is lpt2:", "3", "lpt3:\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.printer);
    SetUp();
    WriteFileBytes("PRINTER", c.printer);
    WriteFileBytes("PRINT2.BAT", "TYPE\r\n");
    WriteFileBytes("PRINT3.BAT", "");
    ScriptedKeys script;
    script.Type(c.answer).Press(kEnter);
    std::string port = mainprog::ReadPrinterSetting("PRINTER");
    mainprog::SetPrinterPort(port);
    // The blank added to the expected text makes sure that nothing stands right behind the
    // setting.
    EXPECT_TRUE(TextIs(8, 35, c.shown + " "));
    EXPECT_EQ(ReadFileBytes("PRINTER"), c.written);
    EXPECT_EQ(port + "\r\n", c.written);
    EXPECT_EQ(ReadFileBytes("PRINT1.BAT"), Batch("TYPE", 1));
    // Left as they stand: nothing to put a port in.
    EXPECT_EQ(ReadFileBytes("PRINT2.BAT"), "TYPE\r\n");
    EXPECT_EQ(ReadFileBytes("PRINT3.BAT"), "");
  }
}

// The digit of the port picks the print file whose command is shown: LPT2: leads to PRINT2.BAT and
// so to TXT2PS.
TEST_F(PrinterMenus, ThePrintCommandMenuScreen) {
  WriteFileBytes("PRINT2.BAT", Batch("TXT2PS", 2));
  WriteFileBytes("PRINT3.BAT", "NOBLANK\r\n");
  struct Case {
    std::string port;
    std::string command;
  };
  const Case cases[] = {
      {"LPT2:", "TXT2PS"}, {"LPT1:", "TYPE"},  {"LPT3:", ""},  // a line without a blank
      {"LPT9:", "TYPE"},   {"", "TYPE"},       {"PRN", "TYPE"},  // no digit 1 to 3: PRINT1.BAT
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.port);
    ScriptedKeys script;
    EXPECT_TRUE(ExpectStillWaiting([&] { mainprog::SetPrintCommand(c.port); }));
    const std::string current = " Current command is " + c.command + " ";
    EXPECT_TRUE(TextIs(7, 30, current));
    // The coloured run grows with the command: 25 cells for TYPE, 27 for TXT2PS, 21 when there is
    // no command.
    EXPECT_TRUE(ColoursAre(7, 30, static_cast<int>(current.size()), 15, 4));
    EXPECT_TRUE(TextIs(9, 33, "Print Command "));
    EXPECT_TRUE(TextIs(11, 32, "<1> TYPE"));
    EXPECT_TRUE(TextIs(12, 32, "<2> TXT2PS"));
    EXPECT_TRUE(TextIs(13, 32, "<3> Make no change"));
    EXPECT_TRUE(TextIs(15, 32, "Type 1, 2, or 3 and press <ENTER> "));
    // The prompt starts in column 32 and is 34 characters long, so the cursor waits in column 66.
    EXPECT_TRUE(CursorIs(15, 66, true));
  }
}

TEST_F(PrinterMenus, EachAnswerOfThePrintCommandMenu) {
  struct Case {
    std::vector<std::string> keys;
    std::string command;  // empty: nothing written
  };
  // Escape writes TXT2PS here, unlike in the port menu, where it changes nothing. The keys 4, 0
  // and F1 are passed over.
  const Case cases[] = {
      {{"1", kEnter}, "TYPE"},
      {{"2", kEnter}, "TXT2PS"},
      {{kEscape}, "TXT2PS"},  // Escape counts as any answer but 1
      {{"4", "0", F(1), "1", kEnter}, "TYPE"},
      {{"3", kEnter}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.front());
    // The old text holds neither a command nor a port, so the expected lines cannot come from
    // editing it; the menu must write them whole.
    for (int k = 1; k <= 3; ++k) WriteFileBytes(mainprog::PrintFileName(k), "OLD " + std::to_string(k));
    ScriptedKeys script;
    for (const std::string& k : c.keys) script.Press(k);
    // The port given is LPT2:, yet the new command goes into the three print files alike.
    mainprog::SetPrintCommand("LPT2:");
    for (int k = 1; k <= 3; ++k) {
      EXPECT_EQ(ReadFileBytes(mainprog::PrintFileName(k)),
                c.command.empty() ? "OLD " + std::to_string(k) : Batch(c.command, k));
    }
  }
}

// A print file of another case is rewritten under its own name.
TEST_F(PrinterMenus, FilesOfAnotherCaseKeepTheirNames) {
  // SetUp wrote the name in capitals; it has to go first, or the new text could land in the old
  // name.
  std::filesystem::remove("PRINT2.BAT");
  WriteFileBytes("print2.bat", Batch("TYPE", 2));
  ScriptedKeys script;
  script.Type("2").Press(kEnter);
  mainprog::SetPrintCommand("LPT1:");
  EXPECT_EQ(ReadFileBytes("print2.bat"), Batch("TXT2PS", 2));
  // Fails only if PRINT2.BAT exists as a second file. Where the file system ignores case, both
  // names reach one file and equivalent is true.
  EXPECT_FALSE(testsupport::FileIsThere("PRINT2.BAT") &&
               std::filesystem::exists("PRINT2.BAT") &&
               !std::filesystem::equivalent("PRINT2.BAT", "print2.bat"));
}

// A print file that cannot be rewritten keeps its old bytes and the
// standard message ends the program.
TEST_F(PrinterMenus, AFailedRewriteKeepsTheOldFile) {
  {
    // Too small for any of the files: PRINTER fails first.
    testsupport::FileSizeLimit full(3);
    ScriptedKeys script;
    script.Type("2").Press(kEnter);
    std::string port = "LPT1:";
    EXPECT_THROW(mainprog::SetPrinterPort(port), platform::BasicError);
  }
  // Compared after the block, when the size limit is gone; the two print files that come later
  // must be untouched too.
  ExpectFiles("LPT1:\r\n", Batch("TYPE", 1), Batch("TYPE", 2), Batch("TYPE", 3));
  {
    // Room for PRINTER, not for a print file line.
    testsupport::FileSizeLimit full(7);
    // LPT2: with its line end takes 7 bytes, while the TXT2PS line takes 29, so the rewrite
    // already fails at a print file.
    ScriptedKeys script;
    script.Type("2").Press(kEnter);
    EXPECT_THROW(mainprog::SetPrintCommand("LPT1:"), platform::BasicError);
  }
  ExpectFiles("LPT1:\r\n", Batch("TYPE", 1), Batch("TYPE", 2), Batch("TYPE", 3));
  std::size_t leftovers = 0;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    // Temporary files are known by a leading dot. The iterator does not return the entries . and
    // .., which would otherwise be counted.
    leftovers += entry.path().filename().string().front() == '.';
  }
  EXPECT_EQ(leftovers, 0u);  // no temporary file left behind
}

TEST_F(PrinterMenus, TheOutputMenuScreen) {
  WriteFileBytes("PRINTER", "LPT3:\r\n");
  WriteFileBytes("PRINT1.BAT", Batch("TXT2PS", 1));
  std::int16_t choice = 0;
  EXPECT_TRUE(ExpectStillWaiting([&] { mainprog::OutputMenu(choice); }));
  EXPECT_TRUE(TextIs(1, 1, " To return to MAIN MENU, press <F1> "));
  EXPECT_TRUE(ColoursAre(1, 1, 36, 15, 12));
  // The command is PRINT1.BAT's whatever the port.
  EXPECT_TRUE(TextIs(22, 17, " Computer will attempt to access the printer via LPT3 "));
  EXPECT_TRUE(TextIs(23, 17, " and print command TXT2PS.  To change printer access,   "));
  EXPECT_TRUE(TextIs(24, 17, " return to MAIN MENU and select item <6>.             "));
  EXPECT_TRUE(ColoursAre(22, 17, 54, 15, 1));
  // Corners of a double-line frame in code page 437. Columns 16 to 72 make the 57 cells of the
  // colour check below.
  EXPECT_TRUE(TextIs(4, 16, "\xC9"));
  EXPECT_TRUE(TextIs(4, 38, " OUTPUT MENU "));
  EXPECT_TRUE(TextIs(4, 72, "\xBB"));
  EXPECT_TRUE(TextIs(17, 16, "\xC8"));
  EXPECT_TRUE(TextIs(17, 72, "\xBC"));
  EXPECT_TRUE(ColoursAre(5, 16, 57, 15, 1));
  const std::pair<int, std::string> items[] = {
      {6, "<1> Screen "},
      {8, "<2> Printer (will display only current results) "},
      {10, "<3> File KOVAMAIN.RPT (will contain previous and "},
      {11, "    current results; access with text editor.  For "},
      {12, "    additional information, see page 11 of HELP file.)"},
      {14, "<4> Printer and file KOVAMAIN.RPT "},
      {16, "<5> HELP file"},
  };
  for (const auto& [row, text] : items) EXPECT_TRUE(TextIs(row, 18, text)) << row;
  EXPECT_TRUE(TextIs(19, 18, "Type 1, 2, 3, 4, or 5 and press <ENTER> "));
  EXPECT_TRUE(ColoursAre(19, 18, 40, 15, 0));
  // Column 58 is 18 plus the 40 characters of the prompt.
  EXPECT_TRUE(CursorIs(19, 58, true));
}

TEST_F(PrinterMenus, OutputChoicesAndF1) {
  platform::RouteKeyEvent(platform::EventKey::kF1, mainprog::GoMainHandler);
  for (const char* typed : {"1", "2", "3", "4"}) {
    ScriptedKeys script;
    std::int16_t choice = 0;
    // The 6 comes first to show that it is not taken; otherwise the digit after it would not be
    // the answer.
    script.Type("6").Type(typed).Press(kEnter);
    mainprog::OutputMenu(choice);
    EXPECT_EQ(choice, typed[0] - '0');
    EXPECT_EQ(testsupport::ScreenRow(1), "");  // cleared on leaving
  }
  ScriptedKeys script;
  platform::RouteKeyEvent(platform::EventKey::kF1, mainprog::GoMainHandler);
  // F1 arrives before Enter, so the typed 2 must not reach choice, which keeps its 3 while the
  // handler sets GoMain.
  std::int16_t choice = 3;
  script.Type("2").PressAtPollPoint(F(1));
  mainprog::OutputMenu(choice);
  EXPECT_EQ(choice, 3);
  EXPECT_EQ(mainprog::GoMain, mainprog::kTrue);
}

TEST_F(PrinterMenus, TheHelpItemComesBackToTheMenu) {
  WriteFileBytes("KOVAMAIN.HLP", "Help 10\r\nPage 1 of 10\r\nFirst page\r\n2\r\n3\r\n");
  std::int16_t choice = 0;
  {
    ScriptedKeys script;
    script.Type("5").Press(kEnter);
    EXPECT_TRUE(ExpectStillWaiting([&] { mainprog::OutputMenu(choice); }));
    EXPECT_TRUE(TextIs(2, 1, "Page 1 of 10"));
    EXPECT_TRUE(TextIs(3, 1, "First page"));
  }
  ScriptedKeys script;
  // F1 leaves the help page, and the menu must then be drawn again and wait. Item 5 is never
  // handed to the caller, so choice stays 0.
  script.Type("5").Press(kEnter).Press(F(1));
  EXPECT_TRUE(ExpectStillWaiting([&] { mainprog::OutputMenu(choice); }));
  EXPECT_TRUE(TextIs(4, 38, " OUTPUT MENU "));
  EXPECT_TRUE(CursorIs(19, 58, true));
  EXPECT_EQ(choice, 0);
}

}  // namespace
