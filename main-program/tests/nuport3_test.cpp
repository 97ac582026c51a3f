#include "main-program/nuport3.h"

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/printer.h"
#include "testsupport/temp-work-dir.h"

namespace {

using testsupport::WriteFileBytes;

TEST(PrinterSetting, FirstItemOfTheFileEmptyFileEmptyText) {
  testsupport::TempWorkDir dir;
  struct Case {
    std::string bytes;
    std::string item;
  };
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
  EXPECT_EQ(platform::ParsePortName(mainprog::ReadPrinterSetting("printer")), 3);
  WriteFileBytes("PRINT2.BAT", "TXT2PS KOVA-OUT.TXT > LPT2:\r\n");
  auto command = platform::ParsePrintCommand(mainprog::ReadPrinterSetting(mainprog::PrintFileName(2)));
  ASSERT_TRUE(command);
  EXPECT_EQ(command->kind, platform::PrintCommand::Kind::kTxt2ps);
  EXPECT_EQ(command->port, 2);
}

TEST(PrinterSetting, MissingFileIsFileNotFound) {
  testsupport::TempWorkDir dir;
  try {
    mainprog::ReadPrinterSetting("PRINT3.BAT");
    FAIL() << "no error";
  } catch (const platform::BasicError& e) {
    EXPECT_EQ(e.number(), platform::kFileNotFound);
  }
}

}  // namespace
