// MAIN MENU item 2 from the MAIN MENU to the end of the run, with scripted
// children: the data directory held by one run at a time, and the ends of
// the run when a child could not start or a signal ended it.
#include "main-program/kovamain/flight-doses.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "flight-batch/tests/batch-fixture.h"
#include "main-program/flight-run.h"
#include "main-program/kovamain/tests/kovamain-fixture.h"
#include "platform/console.h"
#include "platform/directory-lock.h"
#include "platform/errors.h"
#include "platform/keyevents.h"
#include "testsupport/scoped-env.h"

namespace {

using kovamaintest::KovamainTest;
using platform::DataDirectoryLock;
using testsupport::ExpectStillWaiting;
using testsupport::FileIsThere;
using testsupport::kEnter;
using testsupport::ReadFileBytes;
using testsupport::ScreenDump;
using testsupport::TextIs;
using testsupport::WriteFileBytes;

const std::string kOldReport = "======>  OLD.BIG\r\n older lines\r\n";
const std::string kHeader = "======>  F.BIG\r\n";
// A computed flight's block in KOVAMAIN.RPT (every flight is KAAA to EBBB
// on 01/1999, 4180 microrem).
std::string ResultOf(const std::string& title) {
  return " " + title +
         "\r\n Origin  ALPHA CITY (KAAA)\r\n Destination  BRAVO CITY (EBBB)\r\n Date 01/1999\r\n"
         " Heliocentric potential 764 MV\r\n"
         " Effective dose  41.8 microsieverts (0.0418 millisievert)\r\n" +
         std::string(50, '-') + "\r\n";
}

// Hidden temporaries a killed run left beside the exchange files, and two
// that are no exchange file's.
const char* const kStaleTemporaries[] = {".datadump.a1b2c3", ".INVERSE.SAV.zzzzzz",
                                         ".SUMDOSE.ANS.Q9w8E7", ".INVERSE.DAT.00aaBB"};
const char* const kOtherHidden[] = {".FILE-1.V4.a1b2c3", ".KOVAMAIN.RPT.x"};

mainprog::FlightProfile Trip(std::string title) {
  return batchfixture::Flight(title, "01/1999", "KAAA", "EBBB", 20, {{35000, 300}}, 25);
}

std::set<std::string> HiddenFiles() {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(".")) {
    const std::string name = e.path().filename();
    if (name[0] == '.') names.insert(name);
  }
  return names;
}

class FlightDosesItem : public KovamainTest {
 protected:
  void SetUp() override {
    KovamainTest::SetUp();
    batchfixture::WriteDataDirectory(false);
    WriteFileBytes("F.BIG", batchfixture::BigText({Trip("one"), Trip("two"), Trip("three")}));
    WriteFileBytes("KOVAMAIN.RPT", kOldReport);
    runner.Script("arclen", [this](const std::vector<std::string>&, std::string&) {
      ++arclenRuns;
      WriteFileBytes("INVERSE.SAV", "\r\n\r\n\r\n\r\n 5000000 \r\n");
      return arclenStatus(arclenRuns);
    });
    runner.Script("sumdose", [this](const std::vector<std::string>&, std::string&) {
      ++sumdoseRuns;
      WriteFileBytes("SUMDOSE.ANS", " 4180 total microrem\r\n");
      return sumdoseStatus(sumdoseRuns);
    });
  }

  // MAIN MENU item 2 on F.BIG with the flights' own dates, up to the OUTPUT
  // MENU's choice.
  void ChooseRunOn(testsupport::ScriptedKeys& script, int outputChoice) {
    script.Type("2").Press(kEnter);  // MAIN MENU
    script.Type("3").Press(kEnter);  // doses of every flight of a BIG file
    script.Type("1").Press(kEnter);  // F.BIG
    script.Type("1").Press(kEnter);  // the dates of the profiles
    script.Type(std::to_string(outputChoice)).Press(kEnter);
  }

  // The program from its start, as its main runs it, for runs that end
  // the program: the exit status, and what it said on standard error.
  int RunProgram(std::string* errors = nullptr) {
    struct Restore {
      ~Restore() {
        for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGXFSZ}) ::signal(sig, SIG_DFL);
      }
    } restore;
    char name[] = "kovamain";
    char* argv[] = {name, nullptr};
    ::testing::internal::CaptureStderr();
    // A hand-over would be no end of the program.
    bool handedOver = false;
    const int status = platform::RunMain(1, argv, [this, &handedOver]() -> int {
      try {
        return kovamain::StartUp(list);
      } catch (const testsupport::HandedOver&) {
        handedOver = true;
        return -1;
      }
    });
    EXPECT_FALSE(handedOver);
    const std::string said = ::testing::internal::GetCapturedStderr();
    if (errors) *errors = said;
    return status;
  }

  std::string PortPath() const { return (dir.path() / "port1").string(); }

  testsupport::ScopedEnv port_{"LPT1", (dir.path() / "port1").string()};
  std::function<int(int)> arclenStatus = [](int) { return 0; };
  std::function<int(int)> sumdoseStatus = [](int) { return 0; };
  int arclenRuns = 0;
  int sumdoseRuns = 0;
};

// A second run holding the directory: after the OUTPUT MENU the busy
// message and a key, then the MAIN MENU entry, with nothing appended or
// printed and the other run's temporaries left alone. Once it has ended,
// the same choices run.
TEST_F(FlightDosesItem, ASecondRunInTheDirectoryIsRefusedBeforeTheRunHeader) {
  for (int choice = 1; choice <= 4; ++choice) {
    SCOPED_TRACE(choice);
    WriteFileBytes("KOVAMAIN.RPT", kOldReport);
    std::filesystem::remove(PortPath());
    std::filesystem::remove("KOVA-OUT.TXT");
    for (const char* n : kStaleTemporaries) WriteFileBytes(n, "x");
    for (const char* n : kOtherHidden) WriteFileBytes(n, "x");
    const std::set<std::string> hidden = HiddenFiles();
    runner.Clear();

    DataDirectoryLock other;
    ASSERT_EQ(other.TryAcquire(), DataDirectoryLock::Result::kHeld);
    {
      testsupport::ScriptedKeys script;
      ChooseRunOn(script, choice);
      EXPECT_TRUE(ExpectStillWaiting([&] { kovamain::StartUp(list); }));
      EXPECT_TRUE(TextIs(10, 3, std::string(mainprog::kDataDirectoryBusy))) << ScreenDump();
      EXPECT_TRUE(TextIs(12, 20, " To return to the MAIN MENU, press any key "));
      EXPECT_EQ(platform::CursorRow(), 12);
      EXPECT_EQ(platform::CursorColumn(), 63);
      EXPECT_EQ(testsupport::ScreenRow(1), "");
    }
    {
      testsupport::ScriptedKeys script;
      runner.Clear();
      ChooseRunOn(script, choice);
      script.Type("x");
      EXPECT_TRUE(ExpectStillWaiting([&] { kovamain::StartUp(list); }));
      EXPECT_TRUE(TextIs(4, 36, " MAIN MENU ")) << ScreenDump();
      // The MAIN MENU entry: reindex at the start and again after the item.
      EXPECT_EQ(ReindexRuns(), 2);
      EXPECT_FALSE(platform::KeyEventArmed(platform::EventKey::kF5));
    }
    EXPECT_EQ(runner.CountOf("arclen") + runner.CountOf("sumdose"), 0);
    EXPECT_EQ(ReadFileBytes("KOVAMAIN.RPT"), kOldReport);
    EXPECT_FALSE(FileIsThere(PortPath()));
    EXPECT_FALSE(FileIsThere("KOVA-OUT.TXT"));
    EXPECT_EQ(HiddenFiles(), hidden);

    other.Release();
    {
      testsupport::ScriptedKeys script;
      ChooseRunOn(script, choice);
      if (choice == 1) script.Type("Y").Type("Y").Type("N");
      try {
        kovamain::StartUp(list);
        FAIL() << "the run did not end in a hand-over";
      } catch (const testsupport::HandedOver& h) {
        EXPECT_EQ(h.program, "kovamain");
      }
    }
    EXPECT_EQ(runner.CountOf("sumdose"), 3);
    const bool toFile = choice == 3 || choice == 4;
    const bool toPrinter = choice == 2 || choice == 4;
    EXPECT_EQ(ReadFileBytes("KOVAMAIN.RPT").substr(0, kOldReport.size() + kHeader.size()),
              toFile ? kOldReport + kHeader : kOldReport);
    ASSERT_EQ(FileIsThere(PortPath()), toPrinter);
    if (toPrinter) {
      EXPECT_EQ(ReadFileBytes(PortPath()).substr(0, kHeader.size()), kHeader);
    }
    // The run that held the directory removed what a killed run left.
    std::set<std::string> left = HiddenFiles();
    EXPECT_EQ(left, std::set<std::string>(std::begin(kOtherHidden), std::end(kOtherHidden)));
    for (const char* n : kOtherHidden) std::filesystem::remove(n);
  }
}

// The stale temporaries are gone before the first child runs, and the
// lock is held while the children run.
TEST_F(FlightDosesItem, TheRunHoldsTheDirectoryFromBeforeItsHeader) {
  for (const char* n : kStaleTemporaries) WriteFileBytes(n, "x");
  std::vector<std::string> seen;
  arclenStatus = [&seen](int) {
    for (const std::string& n : HiddenFiles()) seen.push_back(n);
    DataDirectoryLock second;
    EXPECT_EQ(second.TryAcquire(), DataDirectoryLock::Result::kRefused);
    return 0;
  };
  ChooseRunOn(keys, 3);
  try {
    kovamain::StartUp(list);
    FAIL() << "the run did not end in a hand-over";
  } catch (const testsupport::HandedOver& h) {
    EXPECT_EQ(h.program, "kovamain");
  }
  EXPECT_EQ(arclenRuns, 3);
  EXPECT_EQ(seen, std::vector<std::string>{});
  EXPECT_EQ(ReadFileBytes("KOVAMAIN.RPT"),
            kOldReport + kHeader + ResultOf("ONE") + ResultOf("TWO") + ResultOf("THREE"));
}

// A child that a signal ended (Ctrl-C at the terminal, the terminal
// closed, a kill) ends the run as an interrupted one, as such a signal to
// the program itself does: status 128 + the signal, the abort's screen,
// the report file and the port with every flight finished before it; the
// directory is free again.
TEST_F(FlightDosesItem, ASignalEndsTheRunAsAnAbort) {
  struct Case {
    const char* whom;  // the child, or "kovamain" for the program itself
    int signal;
  };
  const Case cases[] = {{"arclen", SIGINT},   {"sumdose", SIGINT},   {"sumdose", SIGHUP},
                        {"arclen", SIGTERM},  {"sumdose", SIGKILL},  {"kovamain", SIGTERM},
                        {"kovamain", SIGHUP}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.whom) + " " + std::to_string(c.signal));
    WriteFileBytes("KOVAMAIN.RPT", kOldReport);
    std::filesystem::remove(PortPath());
    arclenRuns = sumdoseRuns = 0;
    const std::string whom = c.whom;
    const int signal = c.signal;
    // In the second flight, while its distance or its dose is computed.
    arclenStatus = [whom, signal](int run) {
      if (run != 2) return 0;
      if (whom == "kovamain") ::raise(signal);
      return whom == "arclen" ? 128 + signal : 0;
    };
    sumdoseStatus = [whom, signal](int run) {
      return whom == "sumdose" && run == 2 ? 128 + signal : 0;
    };
    testsupport::ScriptedKeys script;
    ChooseRunOn(script, 4);
    EXPECT_EQ(RunProgram(), 128 + signal);
    EXPECT_EQ(sumdoseRuns, whom == "sumdose" ? 2 : 1);
    EXPECT_TRUE(TextIs(12, 30, "User aborted program")) << ScreenDump();
    EXPECT_EQ(platform::CursorRow(), 12);
    EXPECT_EQ(platform::CursorColumn(), 50);
    EXPECT_EQ(testsupport::ScreenRow(1), "");
    EXPECT_FALSE(platform::KeyEventArmed(platform::EventKey::kF5));
    EXPECT_FALSE(platform::KeyEventArmed(platform::EventKey::kF1));
    EXPECT_EQ(ReadFileBytes("KOVAMAIN.RPT"), kOldReport + kHeader + ResultOf("ONE"));
    EXPECT_EQ(ReadFileBytes(PortPath()).substr(0, kHeader.size()), kHeader);
    DataDirectoryLock next;
    EXPECT_EQ(next.TryAcquire(), DataDirectoryLock::Result::kHeld);
  }
}

// A child that could not be started is no child that left no answer: the
// run ends with the standard message, the reason on standard error and a
// non-zero status, and no flight gets the no-answer report.
TEST_F(FlightDosesItem, AChildThatCannotStartEndsTheRunWithTheReason) {
  for (const char* program : {"arclen", "sumdose"}) {
    SCOPED_TRACE(program);
    WriteFileBytes("KOVAMAIN.RPT", kOldReport);
    testsupport::FakeProcessRunner children;
    children.Script("arclen", [](const std::vector<std::string>&, std::string&) {
      WriteFileBytes("INVERSE.SAV", "\r\n\r\n\r\n\r\n 5000000 \r\n");
      return 0;
    });
    children.Unstartable(program);
    testsupport::ScriptedKeys script;
    ChooseRunOn(script, 3);
    std::string errors;
    EXPECT_EQ(RunProgram(&errors), 1);
    EXPECT_NE(errors.find(std::string("cannot run ") + program + ": it could not be started"),
              std::string::npos)
        << errors;
    EXPECT_NE(ScreenDump().find("File not found"), std::string::npos) << ScreenDump();
    EXPECT_EQ(ScreenDump().find("gave no"), std::string::npos) << ScreenDump();
    EXPECT_EQ(ReadFileBytes("KOVAMAIN.RPT"), kOldReport + kHeader);
    EXPECT_EQ(children.CountOf(program), 1);
    DataDirectoryLock next;
    EXPECT_EQ(next.TryAcquire(), DataDirectoryLock::Result::kHeld);
  }
}

}  // namespace
