// Timer and the timed waits of the messages.
#include "platform/clock.h"

#include <gtest/gtest.h>

#include "platform/keyevents.h"
#include "testsupport/screen-script.h"

namespace {

using namespace platform;

TEST(Clock, TheRealTimerIsMonotonic) {
  double a = Timer();
  double b = Timer();
  EXPECT_GE(b, a);
}

TEST(Clock, AWaitEndsOnceTheTimeIsPastTheStartBySoManySeconds) {
  // The clock starts at 86399, so two seconds on is 86401, past the 86400 seconds of a day; the
  // wait must end later than that, by less than a hundredth of a second.
  testsupport::FakeClock clock(86399.0);  // one second before midnight: no matter
  double start = Timer();
  WaitSeconds(2);
  EXPECT_GT(Timer(), start + 2);
  EXPECT_LT(Timer(), start + 2.01);
  ASSERT_FALSE(clock.Sleeps().empty());
  EXPECT_DOUBLE_EQ(clock.Sleeps().front(), 2.0);
}

TEST(Clock, AWaitIsAPollPoint) {
  testsupport::ScriptedKeys keys;
  testsupport::FakeClock clock;
  int taken = 0;
  RouteKeyEvent(EventKey::kF1, [&] { ++taken; });
  ArmKeyEvent(EventKey::kF1);
  // Routing and arming come first, so that the poll inside WaitSeconds finds the scripted key
  // armed and runs the handler once.
  keys.PressAtPollPoint(testsupport::F(1));
  WaitSeconds(1);
  EXPECT_EQ(taken, 1);
}

TEST(Clock, TheRealClockWaitsAtLeastTheTimeAsked) {
  double start = Timer();
  WaitSeconds(0.05);
  EXPECT_GT(Timer() - start, 0.05);
}

}  // namespace
