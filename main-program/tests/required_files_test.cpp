// The start-up check of the required files: programs in the program
// directory, data in the current directory, names in any case.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <string_view>
#include <vector>

#include "main-program/required-files.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/process.h"
#include "testsupport/screen-script.h"
#include "testsupport/temp-work-dir.h"

namespace {

using testsupport::TextIs;

// The ending .EXE sends a name to the program directory; other names are looked for in the current
// directory.
TEST(RequiredFiles, ProgramsInTheProgramDirectoryDataInTheCurrentOne) {
  testsupport::TempWorkDir dir;
  testsupport::WriteFileBytes("vorn", "x");
  // A file of a program's name in the data directory is not that program.
  testsupport::WriteFileBytes("SUMDOSE.EXE", "x");
  struct Case {
    std::string_view name;
    bool there;
  };
  // The last name is the test program's without .EXE, so it counts as data and is not found,
  // though the program itself is there.
  const std::vector<Case> cases = {
      {"VORN", true},
      {"Vorn", true},
      {"VURK", false},
      {"SUMDOSE.EXE", false},
      // This test's own executable stands in the program directory.
      {"MAINPROG_REQUIRED_FILES_TEST.EXE", true},
      {"mainprog_required_files_test.exe", true},
      {"MAINPROG_REQUIRED_FILES_TEST", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(mainprog::RequiredFileExists(c.name), c.there);
  }
}

TEST(RequiredFiles, EachNameThatDoesNotCountSaysWhy) {
  testsupport::TempWorkDir dir;
  testsupport::WriteFileBytes("VORN", "x");
  // A FIFO exists under the right name but is no regular file, so being present is not enough to
  // pass.
  ASSERT_EQ(::mkfifo("VURK", 0644), 0);
  // Read after the temporary directory is set up, since the messages name the directory in use at
  // that moment.
  const std::string here = platform::DataDirectory();
  const std::string programs = platform::ProgramDirectory();
  struct Case {
    std::string_view name;
    std::string problem;
  };
  const std::vector<Case> cases = {
      {"VORN", ""},
      {"VURK", "cannot read VURK: not a regular file"},
      {"CODES", "cannot find CODES in the data directory " + here},
      {"NOPE.EXE", "cannot find NOPE.EXE in the program directory " + programs},
      {"MAINPROG_REQUIRED_FILES_TEST.EXE", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(mainprog::RequiredFileProblem(c.name), c.problem);
    // The two functions must agree: a file counts as there exactly when its problem text is empty.
    EXPECT_EQ(mainprog::RequiredFileExists(c.name), c.problem.empty());
  }
}

TEST(RequiredFiles, MissingNamesAreListedAndTheProgramEnds) {
  testsupport::TempWorkDir dir;
  testsupport::ScriptedKeys keys;
  testsupport::WriteFileBytes("VORN", "x");
  testsupport::WriteFileBytes("CODES", "x");
  // One program and one data file are missing, with files that exist between them, so the result
  // must keep the list's order.
  constexpr std::string_view list[] = {"VORN", "NOPE.EXE", "CODES", "FT-GM.DAT"};
  EXPECT_EQ(mainprog::MissingRequiredFiles(list),
            (std::vector<std::string>{"NOPE.EXE", "FT-GM.DAT"}));
  try {
    mainprog::CheckRequiredFiles(list);
    // Reached only when the check returns; the program's end is an exception that carries the exit
    // status.
    FAIL() << "the check returned";
  } catch (const platform::ProgramEnd& end) {
    EXPECT_EQ(end.status, 1);
  }
  // Both names start in column 15, one to a row; the first row is compared from column 1 to cover
  // its 14 blanks.
  EXPECT_TRUE(TextIs(1, 1, std::string(14, ' ') + "NOPE.EXE "));
  EXPECT_TRUE(TextIs(2, 15, "FT-GM.DAT "));
  // The box around the row below the cursor's.
  EXPECT_TRUE(TextIs(3, 32, "\xC9" + std::string(15, '\xCD') + "\xBB"));
  // The message with its two blanks is 15 characters, as long as the run of fill characters above
  // it.
  EXPECT_TRUE(TextIs(4, 32, "\xBA MISSING FILES \xBA"));
}

TEST(RequiredFiles, AllThereReturnsOnAClearedScreen) {
  testsupport::TempWorkDir dir;
  testsupport::ScriptedKeys keys;
  testsupport::WriteFileBytes("VORN", "x");
  constexpr std::string_view list[] = {"VORN"};
  mainprog::CheckRequiredFiles(list);
  // With nothing missing, neither names nor a box may be left in any of the 25 rows.
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(testsupport::ScreenRow(row), "") << row;
}

}  // namespace
