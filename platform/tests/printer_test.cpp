// Printer ports and print commands: the port names and command lines
// accepted, file ports appended to, `lp` jobs, and the errors of a port that
// cannot be written.
#include "platform/printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/process.h"
#include "testsupport/fake-process-runner.h"
#include "testsupport/program-run.h"
#include "testsupport/scoped-env.h"
#include "testsupport/temp-work-dir.h"

namespace platform {
namespace {

using testsupport::FakeProcessRunner;
using testsupport::ReadFileBytes;
using testsupport::ScopedEnv;
using testsupport::TempWorkDir;
using testsupport::WriteFileBytes;

// Runs the action and turns its outcome into a number: the number of a BasicError, or 0 when the
// action returns. Tables can thus hold 0 for "no error". An exception of another type passes
// through and fails the test.
int ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const BasicError& e) {
    return e.number();
  }
  return 0;
}

// Blanks and line ends around the name are ignored, but the colon is required and nothing may
// follow it: "LPT1" and "LPT1: x" are refused. Only the single digits 1 to 3 count, so "LPT11:" is
// not read as port 1.
TEST(ParsePortName, AcceptsTheThreePortsInAnyCase) {
  struct Case {
    const char* text;
    // Empty when the text names no port.
    std::optional<int> port;
  };
  const Case cases[] = {
      {"LPT1:", 1}, {"lpt2:", 2},          {"Lpt3:", 3},     {"  LPT1:  ", 1}, {"LPT1:\r\n", 1},
      {"LPT4:", {}}, {"LPT0:", {}},        {"LPT1", {}},     {"LPT:", {}},     {"", {}},
      {"PRN:", {}}, {"LPT1: x", {}},       {"LPT11:", {}},   {"COM1:", {}},
  };
  // The quotes in the message make blanks and the empty text visible.
  for (const auto& c : cases) EXPECT_EQ(ParsePortName(c.text), c.port) << '"' << c.text << '"';
}

TEST(ParsePrintCommand, AcceptsTheTwoFormsAsTheBatchFilesHoldThem) {
  using Kind = PrintCommand::Kind;
  struct Case {
    const char* line;
    Kind kind;
    const char* file;
    int port;
  };
  // The words and port names match in any case, while the file name comes back as typed:
  // "kova-out.txt" stays lower case. Blanks around ">" may be missing, and a tab separates as well
  // as a blank.
  const Case cases[] = {
      {"TYPE KOVA-OUT.TXT > LPT1:", Kind::kType, "KOVA-OUT.TXT", 1},
      {"TXT2PS KOVA-OUT.TXT > LPT2:", Kind::kTxt2ps, "KOVA-OUT.TXT", 2},
      {"type kova-out.txt > lpt3:", Kind::kType, "kova-out.txt", 3},
      {"Txt2ps KOVA-OUT.TXT>LPT1:", Kind::kTxt2ps, "KOVA-OUT.TXT", 1},
      {"  TYPE   KOVA-OUT.TXT   >   LPT2:  \r\n", Kind::kType, "KOVA-OUT.TXT", 2},
      {"TYPE\tDATAOUT > LPT3:", Kind::kType, "DATAOUT", 3},
  };
  for (const auto& c : cases) {
    const auto command = ParsePrintCommand(c.line);
    // An assertion, because the optional is dereferenced next; the rows after a failing one are
    // then not checked.
    ASSERT_TRUE(command.has_value()) << c.line;
    EXPECT_EQ(command->kind, c.kind) << c.line;
    EXPECT_EQ(command->file, c.file) << c.line;
    EXPECT_EQ(command->port, c.port) << c.line;
  }
}

TEST(ParsePrintCommand, RefusesEverythingElse) {
  // One file, one ">" and one port make a command. A second file name, a second redirection, a
  // pipe, text after the port or a quoted name with a blank each refuse the whole line, so no part
  // of it is taken as a shorter valid command.
  const char* refused[] = {
      "",
      "TYPE",
      "TYPE KOVA-OUT.TXT",
      "TYPE KOVA-OUT.TXT > LPT4:",
      "TYPE KOVA-OUT.TXT > LPT1",
      "TYPE KOVA-OUT.TXT >> LPT1:",
      "TYPE KOVA-OUT.TXT > LPT1: > LPT2:",
      "TYPE A B > LPT1:",
      "TYPE > LPT1:",
      "COPY KOVA-OUT.TXT > LPT1:",
      "PRINT KOVA-OUT.TXT > LPT1:",
      "TYPE KOVA-OUT.TXT > LPT1: & DEL *.*",
      "TYPE KOVA-OUT.TXT | LPT1:",
      "TYPE KOVA-OUT.TXT < X > LPT1:",
      "TYPE KOVA-OUT.TXT > FILE.TXT",
      "TYPE \"KOVA OUT.TXT\" > LPT1:",
      "TYPEKOVA-OUT.TXT > LPT1:",
      "rm -rf / > LPT1:",
  };
  for (const char* line : refused) EXPECT_FALSE(ParsePrintCommand(line).has_value()) << line;
}

class PortTest : public ::testing::Test {
 protected:
  // Also the current directory while it lives: the tests write relative names such as
  // "relative.prn" and find them here.
  TempWorkDir dir_;
};

TEST_F(PortTest, AFilePortIsAppendedToOneJobAtATime) {
  const std::string path = (dir_.path() / "printout.txt").string();
  ScopedEnv port("LPT2", path.c_str());
  // Earlier contents show that opening appends; a port that truncated the file would lose this
  // line.
  WriteFileBytes(path, "earlier job\r\n");
  {
    PrinterPort p = PrinterPort::Open(2);
    // Two writes make one job, joined with nothing between them.
    p.Write("Flight 1 ");
    p.Write("12.5\r\n");
    p.Close();
  }
  {
    PrinterPort p = PrinterPort::Open(2);
    // The block ends before the file is read, so the port's destructor has to deliver the form
    // feed.
    p.Write("\x0C");
    // Left open: the end of the program closes it, and the job still prints.
  }
  EXPECT_EQ(ReadFileBytes(path), "earlier job\r\nFlight 1 12.5\r\n\x0C");
}

TEST_F(PortTest, AMissingFilePortIsCreatedAndOtherPortsAreNotTouched) {
  // A relative destination is taken from the current directory.
  ScopedEnv port("LPT3", "relative.prn");
  PrinterPort p = PrinterPort::Open(3);
  p.Write("x");
  p.Close();
  EXPECT_EQ(ReadFileBytes("relative.prn"), "x");
  // One entry in the directory means that no file was made for another port and no temporary file
  // was left.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(PortTest, APortThatCannotBeWrittenIsDeviceUnavailable) {
  std::filesystem::create_directory("adir");
  // A file in a missing directory, a directory itself, and "lp:" with no queue name after the
  // colon.
  const char* unwritable[] = {"no-such-dir/printout.txt", "adir", "lp:"};
  for (const char* destination : unwritable) {
    ScopedEnv port("LPT1", destination);
    try {
      // Nothing is written here, so the error has to come from opening the port and not from the
      // first Write or from Close.
      PrinterPort::Open(1);
      ADD_FAILURE() << destination;
    } catch (const BasicError& e) {
      EXPECT_EQ(e.number(), kDeviceUnavailable) << destination;
      EXPECT_STREQ(e.what(), "Device unavailable");
    }
  }
  // A failed open must not create the missing parent directory.
  EXPECT_FALSE(testsupport::FileIsThere("no-such-dir"));
}

// A FIFO as the port (a spooler's pipe): with no reader the port is not
// there, at once; with one the job reaches it.
TEST_F(PortTest, AFifoPortNeverWaitsForAReader) {
  ASSERT_EQ(::mkfifo("spool", 0644), 0);
  ScopedEnv port("LPT2", "spool");
  const struct {
    const char* what;
    bool reader;
    int error;
  } cases[] = {
      {"nothing reads", false, kDeviceUnavailable},
      {"a reader waits", true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // O_NONBLOCK lets the read end open before there is a writer; without it this open would
    // itself wait, as the port is opened only afterwards.
    const int reader = c.reader ? ::open("spool", O_RDONLY | O_NONBLOCK) : -1;
    ::alarm(20);  // an open that waits ends the test program instead of hanging it
    EXPECT_EQ(ErrorOf([] {
                PrinterPort p = PrinterPort::Open(2);
                p.Write("job\r\n");
                p.Close();
              }),
              c.error);
    ::alarm(0);
    if (reader >= 0) {
      char buf[16] = {};
      // The five bytes of "job\r\n" stay in the pipe after the writer has closed it, because the
      // read end is still open.
      EXPECT_EQ(::read(reader, buf, sizeof buf), 5);
      EXPECT_EQ(std::string(buf, 5), "job\r\n");
      ::close(reader);
    }
  }
}

TEST_F(PortTest, APortBeyondThreeIsRefused) {
  // Both neighbours of the range 1 to 3 get the same error, and it differs from the one for a port
  // that cannot be written.
  EXPECT_EQ(ErrorOf([] { PrinterPort::Open(4); }), kBadFileName);
  EXPECT_EQ(ErrorOf([] { PrinterPort::Open(0); }), kBadFileName);
}

// Linux's /dev/full can be opened, but writing to it fails with "no space left". The error is
// expected from Close, so Write, called outside ErrorOf, must not throw for this short job.
TEST_F(PortTest, AFullDeviceFailsTheJobAtClose) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  ScopedEnv port("LPT1", "/dev/full");
  PrinterPort p = PrinterPort::Open(1);
  p.Write("result");
  // The port is destroyed after its Close has failed, so the destructor has to cope with that
  // state too.
  EXPECT_EQ(ErrorOf([&] { p.Close(); }), kDiskFull);
}

// A stand-in for the `lp` command, first on PATH: it keeps its arguments
// and the job it was given, and fails when told to.
class LpTest : public PortTest {
 protected:
  void SetUp() override {
    std::filesystem::create_directory("bin");
    // Each call appends one line of arguments and its standard input, so the logs show several
    // jobs in order. With LP_FAIL set the script still reads the job before it complains and exits
    // with 1. It calls cat by its full path because PATH will hold only this directory.
    WriteFileBytes("bin/lp",
                   "#!/bin/sh\n"
                   "echo \"$@\" >> \"$LP_LOG/args\"\n"
                   "/bin/cat >> \"$LP_LOG/jobs\"\n"
                   "echo request id is fake-1 \n"
                   "if [ -n \"$LP_FAIL\" ]; then echo 'lp: The printer or class does not exist.' >&2; "
                   "exit 1; fi\n");
    // Without the execute permission the script could not be started as a command.
    std::filesystem::permissions("bin/lp", std::filesystem::perms::owner_all);
    // Replaces PATH instead of extending it, so an lp installed on the machine cannot be found.
    path_ = std::make_unique<ScopedEnv>("PATH", (dir_.path() / "bin").c_str());
    log_ = std::make_unique<ScopedEnv>("LP_LOG", dir_.path().c_str());
  }
  // Pointers, because the values are known only in SetUp. As members of the derived class they are
  // destroyed before dir_, while the directory still exists.
  std::unique_ptr<ScopedEnv> path_, log_;
};

TEST_F(LpTest, UnsetOrLpIsTheDefaultDestinationAndLpNameAQueue) {
  {
    ScopedEnv port("LPT1", nullptr);
    PrinterPort p = PrinterPort::Open(1);
    p.Write("first\r\n");
    p.Close();
  }
  {
    ScopedEnv port("LPT2", "lp");
    PrinterPort p = PrinterPort::Open(2);
    p.Write("second\r\n");
    p.Close();
  }
  {
    ScopedEnv port("LPT3", "lp:office");
    PrinterPort p = PrinterPort::Open(3);
    p.Write("third\r\n");
    p.Close();
  }
  // The first two jobs ran lp without arguments, which echo logs as empty lines; "lp:office"
  // became "-d office".
  EXPECT_EQ(ReadFileBytes("args"), "\n\n-d office\n");
  // The logs are read right after the last Close, so Close has to wait until lp has ended.
  EXPECT_EQ(ReadFileBytes("jobs"), "first\r\nsecond\r\nthird\r\n");
}

// Whether lp takes the job is known only when it ends, so Open and Write succeed and Close reports
// the refusal.
TEST_F(LpTest, ARefusedJobIsDeviceUnavailableWithLpsWords) {
  ScopedEnv port("LPT1", "lp:nowhere");
  ScopedEnv fail("LP_FAIL", "1");
  PrinterPort p = PrinterPort::Open(1);
  p.Write("job\r\n");
  try {
    p.Close();
    ADD_FAILURE() << "refused job reported as printed";
  } catch (const BasicError& e) {
    EXPECT_EQ(e.number(), kDeviceUnavailable);
    // What lp wrote to standard error is expected in the detail of the error.
    EXPECT_NE(e.detail().find("does not exist"), std::string::npos) << e.detail();
  }
}

TEST_F(LpTest, NoLpCommandIsDeviceUnavailableAtOpen) {
  // PATH names only this directory, so now no lp can be found, and Open has to notice it before a
  // job is written.
  std::filesystem::remove("bin/lp");
  ScopedEnv port("LPT1", nullptr);
  EXPECT_EQ(ErrorOf([] { PrinterPort::Open(1); }), kDeviceUnavailable);
}

TEST_F(PortTest, TypeCopiesTheFileUpToACtrlZ) {
  ScopedEnv port("LPT1", "out.prn");
  WriteFileBytes("KOVA-OUT.TXT", "line 1\r\nline 2\r\n\x1A junk");
  // The command names the file in lower case and the disk holds it in upper case, so the lookup
  // has to ignore case.
  RunPrintCommand(*ParsePrintCommand("TYPE kova-out.txt > LPT1:"));
  // The Ctrl-Z itself and what follows it are not sent.
  EXPECT_EQ(ReadFileBytes("out.prn"), "line 1\r\nline 2\r\n");
}

TEST_F(PortTest, AMissingFileIsFileNotFoundAndPrintsNothing) {
  ScopedEnv port("LPT1", "out.prn");
  EXPECT_EQ(ErrorOf([] { RunPrintCommand(*ParsePrintCommand("TYPE KOVA-OUT.TXT > LPT1:")); }),
            kFileNotFound);
  // Opening a file port creates the file, so the input has to be found before the port is opened.
  EXPECT_FALSE(testsupport::FileIsThere("out.prn"));
}

TEST_F(PortTest, Txt2psSendsTheFiltersOutputToThePort) {
  // RunPrintCommand is given no runner; the fake takes effect by being constructed.
  FakeProcessRunner runner;
  runner.Script("txt2ps", [](const std::vector<std::string>& args, std::string& out) {
    out = "%!PS of " + args.at(0) + "\n";
    return 0;
  });
  ScopedEnv port("LPT2", "out.prn");
  WriteFileBytes("kova-out.txt", "text\r\n");
  RunPrintCommand(*ParsePrintCommand("TXT2PS KOVA-OUT.TXT > LPT2:"));
  // The filter gets the name as it stands on disk, not as the command line spells it.
  EXPECT_EQ(ReadFileBytes("out.prn"), "%!PS of kova-out.txt\n");
  ASSERT_EQ(runner.calls().size(), 1u);
  EXPECT_EQ(runner.calls()[0].kind, FakeProcessRunner::Call::Kind::kCollected);
  EXPECT_EQ(runner.calls()[0].path, ProgramDirectory() + "/txt2ps");
}

TEST_F(PortTest, AFailingFilterPrintsNothing) {
  FakeProcessRunner runner;
  ScopedEnv port("LPT1", "out.prn");
  WriteFileBytes("KOVA-OUT.TXT", "text\r\n");
  // Output followed by a failing status: "half" must not reach the port, so the output has to be
  // held back until the filter's status is known.
  runner.Script("txt2ps", [](const std::vector<std::string>&, std::string& out) {
    out = "half";
    return 1;
  });
  EXPECT_EQ(ErrorOf([] { RunPrintCommand(*ParsePrintCommand("TXT2PS KOVA-OUT.TXT > LPT1:")); }),
            kDeviceFault);
  // From here the filter cannot start at all, which is a different error from a filter that ran
  // and failed.
  runner.Unstartable("txt2ps");
  EXPECT_EQ(ErrorOf([] { RunPrintCommand(*ParsePrintCommand("TXT2PS KOVA-OUT.TXT > LPT1:")); }),
            kFileNotFound);
  // Covers both attempts: neither may even open the port.
  EXPECT_FALSE(testsupport::FileIsThere("out.prn"));
}

// The whole road with the real programs: a program of the program
// directory runs our txt2ps from beside itself.
TEST_F(PortTest, ARealProgramPrintsThroughTxt2ps) {
  const std::string out = (dir_.path() / "out.prn").string();
  ScopedEnv port("LPT3", out.c_str());
  WriteFileBytes("KOVA-OUT.TXT", "Flight dose (uSv) 12.5\r\n");
  // Both programs are put into one directory because txt2ps is looked for beside the program that
  // prints.
  const std::string child =
      testsupport::ProgramDirectoryWith({{PROCTEST_CHILD, "proctest-child"},
                                         {std::string(SUITE_BIN_DIR) + "/txt2ps", "txt2ps"}}) +
      "/proctest-child";
  ASSERT_EQ(SystemProcessRunner().Run(child, {"print", "TXT2PS KOVA-OUT.TXT > LPT3:"}), 0);
  const std::string ps = ReadFileBytes(out);
  // A search from the end limited to position 0 is a test for a prefix.
  EXPECT_EQ(ps.rfind("%!PS-Adobe-3.0\n", 0), 0u);
  // Parentheses delimit PostScript strings, so those in the text arrive with a backslash.
  EXPECT_NE(ps.find("(Flight dose \\(uSv\\) 12.5)"), std::string::npos);
  // DEL is no print command: the child ends with 3, and the file must still be there.
  EXPECT_EQ(SystemProcessRunner().Run(child, {"print", "DEL KOVA-OUT.TXT"}), 3);
  EXPECT_TRUE(testsupport::FileIsThere("KOVA-OUT.TXT"));
}

}  // namespace
}  // namespace platform
