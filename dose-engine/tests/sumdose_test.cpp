// The real sumdose program, run as its callers run it: in a scratch data
// directory, without a terminal.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "dose-engine/route-files.h"
#include "platform/files.h"
#include "testsupport/dose_tables.h"
#include "testsupport/temp-work-dir.h"

namespace {

// A status of -1 means that the program did not end by a normal exit.
struct ProgramRun {
  int status = -1;
  std::string stderrText;
};

// The program inherits the current directory, so it finds the tables and the route in the scratch
// directory and its output lands there too. With input from /dev/null a read meets end of file
// instead of waiting for a key.
ProgramRun RunSumdose() {
  const std::string command = std::string("'") + SUITE_BIN_DIR +
                              "/sumdose' </dev/null >sumdose.out 2>sumdose.err";
  const int raw = std::system(command.c_str());
  ProgramRun run;
  // A program killed by a signal has no exit code; mapping it to -1 keeps it from passing as 0.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.stderrText = testsupport::ReadFileBytes("sumdose.err");
  return run;
}

class SumdoseProgram : public testing::Test {
 protected:
  // The member dir_ is constructed before SetUp runs, so the tables are written inside the scratch
  // directory.
  void SetUp() override { testsupport::WriteTables(testsupport::ConstantDoseTables(5, 1, 600, 300)); }
  testsupport::TempWorkDir dir_;
};

TEST_F(SumdoseProgram, WritesTheAnswerOfTheRoute) {
  // Each point is latitude, longitude, depth, a running value that does not appear in the answer,
  // and the minutes. The two segments give 225 and 450, the 675 of the first line.
  dose::WriteRouteDump("datadump", 800, "00/1995",
                       {{50, 10, 300, 0, 0}, {40, 20, 250, 100, 30}, {-60, 300, 200, 200, 60}});
  testsupport::WriteFileBytes("sumdose.ans", "-99 \r\n");  // an earlier flight's answer
  const ProgramRun run = RunSumdose();
  EXPECT_EQ(run.status, 0) << run.stderrText;
  EXPECT_EQ(run.stderrText, "");
  // The whole file is compared byte by byte, so column widths, trailing blanks and CR LF line ends
  // are part of the contract with whatever reads the answer.
  EXPECT_EQ(testsupport::ReadFileBytes("SUMDOSE.ANS"),
            " 675 total microrem\r\n"
            "Lat(-S)       Long(E)       urem/hr       gm/sq cm      dose urem     minutes\r\n"
            " 50            10            600           300           0             0 \r\n"
            " 40            20            300           250           225           30 \r\n"
            "-60            300           600           200           450           60 \r\n");
  EXPECT_EQ(platform::FindExisting("sumdose.ans"), "SUMDOSE.ANS");  // the old spelling is gone
}

TEST_F(SumdoseProgram, AFailureEndsWithItsMessageAndNoAnswer) {
  struct Case {
    const char* what;
    const char* removeTable;
    float depth;
    const char* message;
  };
  // The first case fails while the tables are opened, the second in the look-up of the first
  // point, whose depth 1 lies below the last grid value.
  for (const Case& c : {Case{"missing table", "NEWCUTOF.095", 300, "File not found"},
                        Case{"depth below the tables", nullptr, 1, "Illegal function call"}}) {
    // GoogleTest has already called this once. Calling it again for each case puts back the table
    // that the case before it deleted.
    SetUp();
    if (c.removeTable) platform::DeleteFile(c.removeTable);
    dose::WriteRouteDump("datadump", 800, "06/1999", {{60, 10, c.depth, 0, 0}, {40, 20, 250, 100, 30}});
    // An answer from an earlier flight is left in place on purpose: the failing run must remove
    // it, or its dose could be taken for this flight's.
    testsupport::WriteFileBytes("SUMDOSE.ANS", " 1234 total microrem\r\n");
    const ProgramRun run = RunSumdose();
    EXPECT_NE(run.status, 0) << c.what;
    EXPECT_NE(run.stderrText.find(c.message), std::string::npos) << c.what << ": " << run.stderrText;
    if (c.removeTable) {
      EXPECT_NE(run.stderrText.find(c.removeTable), std::string::npos) << run.stderrText;
    }
    EXPECT_FALSE(testsupport::FileIsThere("SUMDOSE.ANS")) << c.what;
  }
}

}  // namespace
