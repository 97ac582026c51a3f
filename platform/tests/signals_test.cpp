// SIGINT, SIGTERM and SIGHUP end a program at its next poll point, through
// the route a run gives them; SIGXFSZ is ignored.
#include "platform/signals.h"

#include <gtest/gtest.h>
#include <signal.h>

#include "platform/errors.h"
#include "platform/poll.h"

namespace platform {
namespace {

class EndSignals : public ::testing::Test {
 protected:
  void SetUp() override { CatchEndSignals(); }
  void TearDown() override {
    RouteEndSignal({});
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGXFSZ}) ::signal(sig, SIG_DFL);
  }
};

int StatusAtPollPoint() {
  try {
    PollPoint();
  } catch (const ProgramEnd& end) {
    return end.status;
  }
  return -1;
}

TEST_F(EndSignals, EachEndsTheProgramAtTheNextPollPointWith128PlusIt) {
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sig);
    ASSERT_EQ(::raise(sig), 0);
    EXPECT_EQ(PendingEndSignal(), sig);  // nothing happens before the poll point
    EXPECT_EQ(StatusAtPollPoint(), 128 + sig);
    EXPECT_EQ(PendingEndSignal(), 0);
    EXPECT_EQ(StatusAtPollPoint(), -1);
  }
}

TEST_F(EndSignals, ARunRoutesThemToItsOwnEnd) {
  int seen = 0;
  RouteEndSignal([&seen](int sig) {
    seen = sig;
    throw ProgramEnd{200};
  });
  ASSERT_EQ(::raise(SIGTERM), 0);
  EXPECT_EQ(StatusAtPollPoint(), 200);
  EXPECT_EQ(seen, SIGTERM);
  // A route that returns still ends the program.
  RouteEndSignal([](int) {});
  ASSERT_EQ(::raise(SIGHUP), 0);
  EXPECT_EQ(StatusAtPollPoint(), 128 + SIGHUP);
}

TEST_F(EndSignals, AFileSizeLimitIsNoSignalThatEndsTheProgram) {
  ASSERT_EQ(::raise(SIGXFSZ), 0);
  EXPECT_EQ(PendingEndSignal(), 0);
  EXPECT_EQ(StatusAtPollPoint(), -1);
}

TEST_F(EndSignals, RunMainEndsWith128PlusASignalCaughtAfterTheLastPollPoint) {
  char name[] = "prog";
  char* argv[] = {name, nullptr};
  EXPECT_EQ(RunMain(1, argv, [] {
              ::raise(SIGTERM);
              return 0;
            }),
            128 + SIGTERM);
}

}  // namespace
}  // namespace platform
