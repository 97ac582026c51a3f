// Key events: an armed F1 or F5 is taken out of the key stream and its
// handler runs at the next poll point.
#include "platform/keyevents.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/errors.h"
#include "platform/keyboard.h"
#include "platform/poll.h"
#include "testsupport/screen-script.h"

namespace {

using namespace platform;
using testsupport::F;
using testsupport::ScriptedKeys;

class KeyEvents : public ::testing::Test {
 protected:
  ScriptedKeys keys;
  int f1 = 0, f5 = 0;
  void SetUp() override {
    RouteKeyEvent(EventKey::kF1, [this] { ++f1; });
    RouteKeyEvent(EventKey::kF5, [this] { ++f5; });
  }
};

TEST_F(KeyEvents, AnArmedKeyNeverReachesTheReadsAndItsHandlerRuns) {
  ArmKeyEvent(EventKey::kF1);
  keys.Press(F(1)).Type("a");
  EXPECT_EQ(InKey(), "");  // F1 came with this read and was taken
  EXPECT_EQ(f1, 1);
  EXPECT_EQ(InKey(), "a");
}

TEST_F(KeyEvents, ADisarmedKeyArrivesAsItsTwoCharacters) {
  ArmKeyEvent(EventKey::kF1);
  DisarmKeyEvent(EventKey::kF1);
  EXPECT_FALSE(KeyEventArmed(EventKey::kF1));
  keys.Press(F(1));
  EXPECT_EQ(InKey(), ExtendedKey(kScanF1));
  EXPECT_EQ(f1, 0);
}

TEST_F(KeyEvents, OnlyTheArmedKeyIsTaken) {
  ArmKeyEvent(EventKey::kF5);
  keys.Press(F(1)).Press(F(5)).Press(F(2));
  EXPECT_EQ(InKey(), ExtendedKey(kScanF1));
  EXPECT_EQ(InKey(), "");
  EXPECT_EQ(f5, 1);
  EXPECT_EQ(InKey(), F(2));
}

TEST_F(KeyEvents, TheHandlerRunsAtAPollPointBetweenTwoSteps) {
  ArmKeyEvent(EventKey::kF5);
  keys.PressAtPollPoint(F(5), 2);
  PollPoint();
  PollPoint();
  EXPECT_EQ(f5, 0);
  PollPoint();
  EXPECT_EQ(f5, 1);
}

TEST_F(KeyEvents, AKeyArmedWithoutAHandlerIsOnlySwallowed) {
  RouteKeyEvent(EventKey::kF1, nullptr);
  ArmKeyEvent(EventKey::kF1);
  keys.Press(F(1)).Type("z");
  EXPECT_EQ(InKey(), "");
  EXPECT_EQ(InKey(), "z");
}

TEST_F(KeyEvents, AHandlerThatEndsTheProgramUnwindsThroughTheInterruptedStep) {
  RouteKeyEvent(EventKey::kF5, [] { throw ProgramEnd{0}; });
  ArmKeyEvent(EventKey::kF5);
  keys.PressAtPollPoint(F(5));
  EXPECT_THROW(Print("never"), ProgramEnd);
  EXPECT_EQ(RowText(1), std::string(80, ' '));
  // The event is not left running: the next F5 is taken again.
  keys.PressAtPollPoint(F(5));
  EXPECT_THROW(PollPoint(), ProgramEnd);
}

TEST_F(KeyEvents, AHandlerIsNotEnteredAgainWhileItRunsButTheOtherKeyMayInterruptIt) {
  int inner5 = 0, inner1 = 0;
  RouteKeyEvent(EventKey::kF5, [&] {
    ++f5;
    keys.PressAtPollPoint(F(5)).PressAtPollPoint(F(1));
    PollPoint();  // F5 taken but waits; F1 not yet
    inner5 = f5;
    PollPoint();  // F1 runs inside
    inner1 = f1;
  });
  ArmKeyEvent(EventKey::kF1);
  ArmKeyEvent(EventKey::kF5);
  keys.PressAtPollPoint(F(5));
  PollPoint();
  EXPECT_EQ(inner5, 1);
  EXPECT_EQ(inner1, 1);
  RouteKeyEvent(EventKey::kF5, [&] { ++f5; });
  PollPoint();  // the F5 pressed during the handler now runs
  EXPECT_EQ(f5, 2);
}

TEST_F(KeyEvents, DisarmingForgetsAKeyTakenButNotYetHandled) {
  // F5 pressed while its own handler runs is taken and waits; the handler
  // then disarms F5, and the waiting key is forgotten with the arming.
  RouteKeyEvent(EventKey::kF5, [&] {
    ++f5;
    keys.PressAtPollPoint(F(5));
    PollPoint();
    DisarmKeyEvent(EventKey::kF5);
  });
  ArmKeyEvent(EventKey::kF5);
  keys.PressAtPollPoint(F(5));
  PollPoint();
  EXPECT_EQ(f5, 1);
  ArmKeyEvent(EventKey::kF5);
  PollPoint();
  EXPECT_EQ(f5, 1);
}

}  // namespace
