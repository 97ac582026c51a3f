// Program runs: names resolved in the program directory only, child runs
// with the terminal given up and taken back, hand-overs with the same
// command line and environment.
#include "platform/process.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/poll.h"
#include "testsupport/fake-process-runner.h"
#include "testsupport/program-run.h"
#include "testsupport/scoped-env.h"
#include "testsupport/temp-work-dir.h"

namespace platform {
namespace {

using testsupport::FakeProcessRunner;
using testsupport::HandedOver;
using testsupport::ReadFileBytes;
using testsupport::ScopedEnv;
using testsupport::TempWorkDir;
using testsupport::WriteFileBytes;


TEST(ProgramPath, LowerCaseInTheProgramDirectoryWithoutExe) {
  const std::string dir = ProgramDirectory();
  // /proc/self/exe is a link to the running executable; canonical follows it, so the expected
  // directory contains no links.
  EXPECT_EQ(dir, std::filesystem::canonical("/proc/self/exe").parent_path().string());
  struct Case {
    const char* name;
    const char* program;
  };
  // One ".exe" ending is dropped, in any case, and the rest is put in lower case. Only one goes:
  // "HUB.EXE.EXE" gives "hub.exe".
  const Case cases[] = {
      {"SUMDOSE", "sumdose"},     {"sumdose.exe", "sumdose"}, {"ARCLEN.EXE", "arclen"},
      {"Kovamain.Exe", "kovamain"}, {"reindex", "reindex"},   {"HUB.EXE.EXE", "hub.exe"},
      {"TXT2PS", "txt2ps"},
  };
  for (const auto& c : cases) EXPECT_EQ(ProgramPath(c.name), dir + "/" + c.program) << c.name;
}

TEST(ProgramPath, RefusesNamesThatLeaveTheProgramDirectory) {
  // A slash anywhere refuses the name, as do "." and "..". ".EXE" is refused like the empty name,
  // since nothing is left once the ending is dropped.
  for (const char* name : {"../sumdose", "/bin/sh", "sub/prog", "", ".", "..", ".EXE"}) {
    try {
      ProgramPath(name);
      ADD_FAILURE() << "accepted " << name;
    } catch (const BasicError& e) {
      EXPECT_EQ(e.number(), kBadFileName) << name;
    }
  }
}

TEST(CommandLine, KeepsWhatWasSet) {
  SetCommandLine({"FLIGHTS.BIG", "07/1995"});
  EXPECT_EQ(CommandLine(), (std::vector<std::string>{"FLIGHTS.BIG", "07/1995"}));
  // Setting replaces the earlier arguments, and the empty list leaves nothing behind for later
  // tests in the same process.
  SetCommandLine({});
  EXPECT_TRUE(CommandLine().empty());
}

// The terminal hooks of the fake tests record into these.
std::vector<std::string> g_events;
// The hooks take no arguments, so a global list is the place where they and the scripted programs
// can record their common order.
void Released() { g_events.push_back("release"); }
void Reclaimed() { g_events.push_back("reclaim"); }
void Polled() { g_events.push_back("poll"); }

class ChildRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The list outlives each test, so events of an earlier one have to go first.
    g_events.clear();
    SetTerminalHandOff({&Released, &Reclaimed});
    SetPollHook(&Polled);
  }
  // The hooks belong to the whole process; left in place they would go on recording in tests that
  // do not use this fixture.
  void TearDown() override {
    SetTerminalHandOff({});
    SetPollHook(nullptr);
  }
  TempWorkDir dir_;
  FakeProcessRunner runner_;
};

TEST_F(ChildRunTest, GivesTheTerminalUpAroundTheRunAndPollsNothing) {
  // The scripted program records itself in the same list, which places the run between the two
  // terminal hooks.
  runner_.Script("sumdose", [](const std::vector<std::string>&, std::string&) {
    g_events.push_back("run");
    WriteFileBytes("SUMDOSE.ANS", " 12 \r\n");
    return 0;
  });
  EXPECT_EQ(ChildRun("SUMDOSE"), 0);
  // The exact list also shows that the poll hook was not called during the run.
  EXPECT_EQ(g_events, (std::vector<std::string>{"release", "run", "reclaim"}));
  ASSERT_EQ(runner_.calls().size(), 1u);
  EXPECT_EQ(runner_.calls()[0].program, "sumdose");
  EXPECT_EQ(runner_.calls()[0].path, ProgramDirectory() + "/sumdose");
  EXPECT_EQ(ReadFileBytes("SUMDOSE.ANS"), " 12 \r\n");
}

TEST_F(ChildRunTest, PassesArgumentsAndStatusAndReclaimsAfterAFailedStart) {
  runner_.Script("arclen", [](const std::vector<std::string>& args, std::string&) {
    // The number of arguments serves as the exit status, so the 2 below shows both that the status
    // comes back and that "b c" stayed one argument.
    return static_cast<int>(args.size());
  });
  EXPECT_EQ(ChildRun("ARCLEN.EXE", {"a", "b c"}), 2);
  EXPECT_EQ(runner_.calls()[0].args, (std::vector<std::string>{"a", "b c"}));
  runner_.Unstartable("glance");
  // Drops the events of the successful run, so that the list below belongs to the failed start
  // alone.
  g_events.clear();
  EXPECT_EQ(ChildRun("GLANCE"), -1);
  // The terminal is given up before the start is known to fail, so it has to be reclaimed on this
  // path as well.
  EXPECT_EQ(g_events, (std::vector<std::string>{"release", "reclaim"}));
}

// A successful hand-over does not return. The fake throws HandedOver in its place, which lets the
// test go on and see what would have been started.
TEST_F(ChildRunTest, HandOverPassesTheSameCommandLine) {
  SetCommandLine({"FLIGHTS.BIG", "07/1995"});
  try {
    HandOver("KOVAMAIN");
    ADD_FAILURE() << "hand-over returned";
  } catch (const HandedOver& h) {
    EXPECT_EQ(h.program, "kovamain");
    EXPECT_EQ(h.path, ProgramDirectory() + "/kovamain");
    EXPECT_EQ(h.args, (std::vector<std::string>{"FLIGHTS.BIG", "07/1995"}));
  }
  // The command line is shared by the whole process, so it is emptied again for the tests that
  // follow.
  SetCommandLine({});
  EXPECT_TRUE(g_events.empty());  // the terminal keeps its mode across a hand-over
}

TEST_F(ChildRunTest, HandOverToAProgramThatCannotStartIsFileNotFound) {
  runner_.Unstartable("tripedit");
  try {
    HandOver("TRIPEDIT");
    ADD_FAILURE() << "hand-over returned";
  } catch (const BasicError& e) {
    // A hand-over that cannot start raises an error, where ChildRun returns -1.
    EXPECT_EQ(e.number(), kFileNotFound);
    EXPECT_STREQ(e.what(), "File not found");
  }
}

// Real processes: proctest-child is found in the program directory of the
// program that runs it, never on PATH; a different program of the same
// name put first on PATH must not run.
class RealProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bin_ = testsupport::ProgramDirectoryWith({{PROCTEST_CHILD, "proctest-child"}});
    child_ = bin_ + "/proctest-child";
    std::filesystem::create_directory("decoy");
    // A decoy leaves DECOY.TXT behind when it runs, so the absence of that file shows that the
    // right program was chosen.
    WriteFileBytes("decoy/proctest-child", "#!/bin/sh\necho decoy > DECOY.TXT\n");
    std::filesystem::permissions("decoy/proctest-child", std::filesystem::perms::owner_all);
    // A second decoy in the current directory, which PATH reaches through its "." entry.
    WriteFileBytes("proctest-child", "#!/bin/sh\necho decoy > DECOY.TXT\n");
    std::filesystem::permissions("proctest-child", std::filesystem::perms::owner_all);
    const char* path = ::getenv("PATH");
    // The decoys come first and the inherited PATH stays behind them, so the shell scripts of
    // these tests still find commands such as sleep. An unset PATH counts as empty.
    path_ = std::make_unique<ScopedEnv>(
        "PATH", (std::filesystem::current_path() / "decoy").string() + ":.:" + (path ? path : ""));
  }

  int Run(const std::vector<std::string>& args) {
    return SystemProcessRunner().Run(child_, args);
  }

  // Declared first and so destroyed last, after the PATH setting that points into it.
  TempWorkDir dir_;
  std::string bin_, child_;
  std::unique_ptr<ScopedEnv> path_;
};

TEST_F(RealProcessTest, ChildRunFindsTheProgramBesideItselfAndWaits) {
  ScopedEnv mark("PROCTEST_MARK", "seen by the child");
  // Two levels run here: the 0 is the status of the program started by the test, while the 7 in
  // PARENT.TXT is that of the program it ran in turn. The last, empty argument has to arrive as an
  // argument of its own.
  ASSERT_EQ(Run({"childrun", "PROCTEST-CHILD.EXE", "one", "two words", ""}), 0);
  EXPECT_FALSE(testsupport::FileIsThere("DECOY.TXT"));
  EXPECT_EQ(ReadFileBytes("CHILD.TXT"),
            "program=proctest-child\narg=one\narg=two words\narg=\nmark=seen by the child\n");
  // The status can be written only after the inner program has ended, which shows that ChildRun
  // waited.
  EXPECT_EQ(ReadFileBytes("PARENT.TXT"), "status=7\n");
}

TEST_F(RealProcessTest, ChildRunOfAMissingProgramGivesMinusOne) {
  ASSERT_EQ(Run({"childrun", "NO-SUCH-PROGRAM"}), 0);
  // The failed start is a result for the calling program and does not end it: it writes -1 and
  // itself exits with 0.
  EXPECT_EQ(ReadFileBytes("PARENT.TXT"), "status=-1\n");
  EXPECT_FALSE(testsupport::FileIsThere("DECOY.TXT"));
}

TEST_F(RealProcessTest, RunChildTellsWhyAProgramDidNotStartOrHowItEnded) {
  // Gets no execute permission, unlike the files below, so starting it fails with EACCES.
  WriteFileBytes("not-executable", "#!/bin/sh\nexit 0\n");
  // Executable, but neither a binary nor a script with a "#!" line. ENOEXEC is expected, so the
  // runner must not fall back to a shell.
  WriteFileBytes("no-format", "no program at all");
  std::filesystem::permissions("no-format", std::filesystem::perms::owner_all);
  // The script sends SIGINT to itself; the sleep keeps it from ending normally before the signal
  // takes effect.
  WriteFileBytes("interrupted", "#!/bin/sh\nkill -INT $$\nsleep 5\n");
  std::filesystem::permissions("interrupted", std::filesystem::perms::owner_all);
  WriteFileBytes("exits-130", "#!/bin/sh\nexit 130\n");
  std::filesystem::permissions("exits-130", std::filesystem::perms::owner_all);
  WriteFileBytes("exits-3", "#!/bin/sh\nexit 3\n");
  std::filesystem::permissions("exits-3", std::filesystem::perms::owner_all);
  const std::string here = std::filesystem::current_path().string() + "/";
  struct Case {
    std::string program;
    int status;
    int signal;
    std::string failure;
    int error;
  };
  // A status of -1 with a reason and an error number means the program did not start. Once it ran,
  // both stay empty or 0, however it ended. SIGINT is 2, so the interrupted script gives 128 + 2 =
  // 130, the same status as the script that exits with 130.
  const std::vector<Case> cases = {
      {"not-executable", -1, 0, std::strerror(EACCES), kPermissionDenied},
      {"no-format", -1, 0, std::strerror(ENOEXEC), kFileNotFound},
      {"missing", -1, 0, std::strerror(ENOENT), kFileNotFound},
      {"interrupted", 128 + SIGINT, SIGINT, "", 0},
      // A program of the suite ended by a signal exits with 128 + it.
      {"exits-130", 130, SIGINT, "", 0},
      {"exits-3", 3, 0, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    const ChildRunResult run = SystemProcessRunner().RunChild(here + c.program, {});
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.signal, c.signal);
    EXPECT_EQ(run.failure, c.failure);
    EXPECT_EQ(run.error, c.error);
  }
}

TEST(RunProblem, AProgramMustBeAnExecutableFile) {
  // This test's own executable stands in the program directory.
  EXPECT_EQ(RunProblem("PLATFORM_PROCESS_TEST.EXE"), "");
  // The answer is the system's text for the reason, or an empty string when the program can be
  // run.
  EXPECT_EQ(RunProblem("no-such-program"), std::strerror(ENOENT));
}

TEST_F(RealProcessTest, HandOverKeepsArgumentsEnvironmentAndProcess) {
  ScopedEnv mark("PROCTEST_MARK", "kept across");
  ASSERT_EQ(Run({"handover", "Proctest-Child.exe", "FLIGHTS.BIG", "a b"}), 0);
  EXPECT_FALSE(testsupport::FileIsThere("DECOY.TXT"));
  const std::string handed = ReadFileBytes("HANDED.TXT");
  // The first line of HANDED.TXT has to appear again in what the new program wrote. It holds the
  // process id, so equal lines show that the program was replaced within the same process and no
  // child was started.
  const std::string pidLine = handed.substr(0, handed.find('\n'));
  EXPECT_EQ(ReadFileBytes("HANDOVER.TXT"),
            "arg=handover\narg=Proctest-Child.exe\narg=FLIGHTS.BIG\narg=a b\n" + pidLine +
                "\nmark=kept across\n");
}

TEST_F(RealProcessTest, HandOverToAMissingProgramEndsWithFileNotFound) {
  // Here the error ends the calling program with 1, unlike the missing program of a child run.
  EXPECT_EQ(Run({"handover", "NO-SUCH-PROGRAM"}), 1);
  EXPECT_FALSE(testsupport::FileIsThere("HANDOVER.TXT"));
  EXPECT_FALSE(testsupport::FileIsThere("DECOY.TXT"));
}

TEST_F(RealProcessTest, CollectsStandardOutputAndStatus) {
  std::string out;
  EXPECT_EQ(SystemProcessRunner().RunCollectingOutput(child_, {"say", "hello\r\nworld"}, out), 0);
  // The bytes come back unchanged: the carriage return stays, and no line end is added.
  EXPECT_EQ(out, "hello\r\nworld");
  // The string still holds the output of the first run, so a failed start has to empty it.
  EXPECT_EQ(SystemProcessRunner().RunCollectingOutput(bin_ + "/no-such-program", {}, out), -1);
  EXPECT_EQ(out, "");
}

}  // namespace
}  // namespace platform
