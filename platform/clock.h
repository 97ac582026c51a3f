// Time of day in seconds for timed messages, on a monotonic clock so a wait
// across midnight still ends. Tests install a fake clock.
#pragma once

namespace platform {

double Timer();                 // seconds, monotonic
void WaitSeconds(double seconds);  // polls (a poll point) until the time is past

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double Now() = 0;
  // Lets up to `seconds` pass (a real clock naps briefly and returns, so the
  // wait goes on polling; a fake one may jump the whole way).
  virtual void Sleep(double seconds) = 0;
};
void SetClock(Clock* clock);  // nullptr: the real clock

}  // namespace platform
