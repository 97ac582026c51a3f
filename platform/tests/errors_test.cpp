// Untrapped errors: the standard messages and how a program ends on them.
#include "platform/errors.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/process.h"
#include "testsupport/program-run.h"
#include "testsupport/temp-work-dir.h"

namespace platform {
namespace {

TEST(StandardMessage, TheClassicTable) {
  const std::vector<std::pair<int, const char*>> table = {
      {5, "Illegal function call"},  {6, "Overflow"},
      {7, "Out of memory"},          {9, "Subscript out of range"},
      {11, "Division by zero"},      {13, "Type mismatch"},
      {24, "Device timeout"},        {25, "Device fault"},
      {27, "Out of paper"},          {52, "Bad file name or number"},
      {53, "File not found"},        {54, "Bad file mode"},
      {55, "File already open"},     {57, "Device I/O error"},
      {58, "File already exists"},   {61, "Disk full"},
      {62, "Input past end of file"}, {63, "Bad record number"},
      {64, "Bad file name"},         {67, "Too many files"},
      {68, "Device unavailable"},    {70, "Permission denied"},
      {71, "Disk not ready"},        {75, "Path/File access error"},
      {76, "Path not found"},
  };
  for (const auto& [number, message] : table) EXPECT_EQ(StandardMessage(number), message) << number;
  // Numbers in the gaps of the table (8, 26, 56, 69) and beyond both of its ends, zero and a
  // negative one included, share one fallback text.
  for (int number : {0, 1, 8, 26, 56, 69, 77, 255, -1}) {
    EXPECT_EQ(StandardMessage(number), "Unprintable error") << number;
  }
}

TEST(Fail, ThrowsTheNumberWithItsMessageAndDetail) {
  try {
    Fail(kDiskFull, "writing KOVAMAIN.RPT");
    // Reached only if Fail returns, which would otherwise let the test pass without a check.
    ADD_FAILURE() << "Fail returned";
  } catch (const BasicError& e) {
    EXPECT_EQ(e.number(), 61);
    EXPECT_STREQ(e.what(), "Disk full");
    EXPECT_EQ(e.detail(), "writing KOVAMAIN.RPT");
  }
}

// Runs bodies under RunMain and keeps both places where a message can appear: screen_ collects
// what the error screen hook is given, stderr_ what the last run wrote to standard error.
class RunMainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetErrorScreenHook([this](const std::string& m) {
      screen_.push_back(m);
      return false;
    });
  }
  // The hook holds a pointer to this fixture, so it must be gone before the fixture is.
  void TearDown() override { SetErrorScreenHook(nullptr); }

  // Runs the body as a program named "tripdose" with two arguments; returns
  // the status and keeps what went to standard error.
  int Run(const std::function<int()>& body) {
    // Writable arrays, because argv holds pointers to non-const char. The messages show only the
    // last part of this path, "tripdose".
    char name[] = "/opt/suite/bin/tripdose";
    char a1[] = "FLIGHTS.BIG";
    char a2[] = "07/1995";
    // The closing null is not counted in the 3 passed to RunMain, as for a real main.
    char* argv[] = {name, a1, a2, nullptr};
    ::testing::internal::CaptureStderr();
    const int status = RunMain(3, argv, body);
    stderr_ = ::testing::internal::GetCapturedStderr();
    return status;
  }

  std::vector<std::string> screen_;
  std::string stderr_;
};

TEST_F(RunMainTest, ANormalEndGivesTheBodysStatusAndRecordsTheCommandLine) {
  std::vector<std::string> seen;
  EXPECT_EQ(Run([&] {
              // Read inside the body, when RunMain has already recorded the arguments; the
              // program's own name is not among them.
              seen = CommandLine();
              return 0;
            }),
            0);
  EXPECT_EQ(seen, (std::vector<std::string>{"FLIGHTS.BIG", "07/1995"}));
  EXPECT_EQ(Run([] { return 4; }), 4);
  EXPECT_TRUE(screen_.empty());
  EXPECT_EQ(stderr_, "");
}

TEST_F(RunMainTest, AnUntrappedErrorShowsItsMessageAndEndsWithStatusOne) {
  // The body never returns a value, so the lambda must name its int result to fit the
  // std::function. The detail goes in brackets to standard error, while the screen gets the bare
  // message.
  EXPECT_EQ(Run([]() -> int { Fail(kFileNotFound, "FT-GM.DAT"); }), 1);
  EXPECT_EQ(screen_, (std::vector<std::string>{"File not found"}));
  EXPECT_EQ(stderr_, "tripdose: File not found (FT-GM.DAT)\n");
}

TEST_F(RunMainTest, AnErrorWithoutDetailSaysOnlyTheMessage) {
  // 99 has no entry in the table, hence the fallback text; without a detail the brackets are left
  // out as well.
  EXPECT_EQ(Run([]() -> int { throw BasicError(99); }), 1);
  EXPECT_EQ(stderr_, "tripdose: Unprintable error\n");
}

TEST_F(RunMainTest, AProgramEndGivesItsStatusSilently) {
  // ProgramEnd without a value means status 0. It is an ordinary end, so neither the screen nor
  // standard error gets anything.
  EXPECT_EQ(Run([]() -> int { throw ProgramEnd{}; }), 0);
  EXPECT_EQ(Run([]() -> int { throw ProgramEnd{3}; }), 3);
  EXPECT_TRUE(screen_.empty());
  EXPECT_EQ(stderr_, "");
}

TEST_F(RunMainTest, RunningOutOfMemoryIsOutOfMemory) {
  EXPECT_EQ(Run([]() -> int { throw std::bad_alloc(); }), 1);
  EXPECT_EQ(screen_, (std::vector<std::string>{"Out of memory"}));
  EXPECT_EQ(stderr_, "tripdose: Out of memory\n");
}

// Exceptions of the standard library are turned into the nearest standard message, with what() as
// the detail. A thrown int has no what(), so its line ends after the message.
TEST_F(RunMainTest, ALibraryExceptionEndsWithAMessageNotAnAbort) {
  const struct {
    std::function<int()> body;
    const char* screen;
    const char* standardError;
  } cases[] = {
      {[]() -> int { throw std::out_of_range("vector index"); }, "Subscript out of range",
       "tripdose: Subscript out of range (vector index)\n"},
      {[]() -> int { throw std::length_error("basic_string"); }, "Out of memory",
       "tripdose: Out of memory (basic_string)\n"},
      {[]() -> int { throw std::runtime_error("odd"); }, "Unprintable error",
       "tripdose: Unprintable error (odd)\n"},
      {[]() -> int { throw 42; }, "Unprintable error", "tripdose: Unprintable error\n"},
  };
  for (const auto& c : cases) {
    // screen_ grows with each run and must be emptied between cases; stderr_ is replaced by Run
    // itself.
    screen_.clear();
    EXPECT_EQ(Run(c.body), 1) << c.screen;
    EXPECT_EQ(screen_, (std::vector<std::string>{c.screen}));
    EXPECT_EQ(stderr_, c.standardError);
  }
}

TEST_F(RunMainTest, AScreenThatFailsStillLeavesTheMessageOnStandardError) {
  // Takes the place of the fixture's hook. Its exception must not leave RunMain or change the
  // status, and the message must still reach standard error.
  SetErrorScreenHook([](const std::string&) -> bool { throw std::runtime_error("no screen"); });
  EXPECT_EQ(Run([]() -> int { Fail(kDiskFull); }), 1);
  EXPECT_EQ(stderr_, "tripdose: Disk full\n");
}

TEST(RunMainProcess, WhatWasWrittenBeforeTheErrorReachesStandardOutput) {
  testsupport::TempWorkDir dir;
  std::string out;
  // Needs a real child process, since only its true exit shows whether output written before the
  // error gets out. The expected text has no line end, and the error message is not in it.
  const int status = SystemProcessRunner().RunCollectingOutput(
      testsupport::ProgramDirectoryWith({{PROCTEST_CHILD, "proctest-child"}}) + "/proctest-child",
      {"fail", "61"}, out);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(out, "partial");
}

}  // namespace
}  // namespace platform
