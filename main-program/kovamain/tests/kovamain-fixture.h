// A data directory holding every file KOVAMAIN's start-up requires, in
// forms small enough to read at a glance, with scripted keys, a fake clock
// and a fake process runner around each test.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "main-program/kovamain/main-menu.h"
#include "main-program/util-k.h"
#include "testsupport/fake-process-runner.h"
#include "testsupport/screen-script.h"
#include "testsupport/temp-work-dir.h"

namespace kovamaintest {

// The data files of the list (the programs are left out).
inline constexpr std::string_view kDataFiles[] = {
    "VURK",         "VORN",         "FILE-1.V4",    "CODES",        "NEWCUTOF.095",
    "NEWCUTOF.090", "NEWCUTOF",     "NEWCUTOF.065", "EFF-D-41.L99", "KOVAMAIN.HLP",
    "FT-GM.DAT",    "EFF-DOSE.090", "EFF-DOSE.08A", "EFF-DOSE.065", "EFF-DOSE.095",
    "CITY.NDX",     "PORT.NDX",     "MV-DATES.L99", "PRINTER",      "PRINT1.BAT",
    "PRINT2.BAT",   "PRINT3.BAT",
};

inline void WriteDataFile(std::string_view name) {
  std::string bytes = "x";
  if (name == "FT-GM.DAT") bytes = "FEET, G/CM2\r\n0, 1033\r\n10000, 700\r\n40000, 190\r\n";
  if (name == "MV-DATES.L99") bytes = "03/2021, 560\r\n00/2021, 600\r\n04/2021, 570\r\n";
  if (name == "KOVAMAIN.HLP") bytes = "Help 10\r\nPage 1 of 10\r\nThe first page\r\n2\r\n3\r\n";
  if (name == "PRINTER") bytes = "LPT1:\r\n";
  if (name.substr(0, 5) == "PRINT" && name.size() == 10) {
    bytes = "TYPE KOVA-OUT.TXT > LPT" + std::string(1, name[5]) + ":\r\n";
  }
  if (name == "FILE-1.V4" || name == "CITY.NDX" || name == "PORT.NDX") bytes.clear();
  testsupport::WriteFileBytes(name, bytes);
}

class KovamainTest : public ::testing::Test {
 protected:
  testsupport::TempWorkDir dir;
  testsupport::ScriptedKeys keys;
  testsupport::FakeClock clock;
  testsupport::FakeProcessRunner runner;
  // The list with this test's own program standing for every program,
  // which the program directory (the test's own) does hold.
  std::array<std::string, 28> names;
  std::array<std::string_view, 28> list;

  void SetUp() override {
    for (std::string_view name : kDataFiles) WriteDataFile(name);
    const auto real = kovamain::KovamainRequiredFiles();
    for (std::size_t i = 0; i < real.size(); ++i) {
      const std::string name(real[i]);
      const bool program = name.size() > 4 && name.substr(name.size() - 4) == ".EXE";
      names[i] = program ? OwnProgram() : name;
      list[i] = names[i];
    }
    mainprog::GoMain = mainprog::kFalse;
  }
  void TearDown() override { mainprog::GoMain = mainprog::kFalse; }

  // This test's program, as a name of the list: "KOVAMAIN_..._TEST.EXE".
  static std::string OwnProgram() {
    return std::filesystem::read_symlink("/proc/self/exe").filename().string() + ".EXE";
  }

  // Start-up and the MAIN MENU until the script runs out.
  void StartUntilWaiting() {
    EXPECT_TRUE(testsupport::ExpectStillWaiting([&] { kovamain::StartUp(list); }));
  }
  int ReindexRuns() const { return runner.CountOf("reindex"); }
};

}  // namespace kovamaintest
