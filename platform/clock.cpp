#include "platform/clock.h"

#include <time.h>

#include "platform/poll.h"

namespace platform {
namespace {

// The monotonic clock: a wait across midnight ends like any other.
class RealClock final : public Clock {
 public:
  double Now() override {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
  }
  // Short naps, so the waits stay poll points.
  void Sleep(double seconds) override {
    if (seconds > 0.02) seconds = 0.02;
    if (seconds <= 0) return;
    timespec ts{0, static_cast<long>(seconds * 1e9)};
    ::nanosleep(&ts, nullptr);
  }
};

Clock* g_clock = nullptr;

Clock& Current() {
  static RealClock real;
  return g_clock ? *g_clock : real;
}

}  // namespace

void SetClock(Clock* clock) { g_clock = clock; }

double Timer() { return Current().Now(); }

void WaitSeconds(double seconds) {
  const double start = Timer();
  for (;;) {
    PollPoint();
    double now = Timer();
    if (now > start + seconds) return;
    // Asks for the rest of the wait; a clock may give less. At the very end
    // the time must still pass the mark.
    double rest = start + seconds - now;
    Current().Sleep(rest > 0 ? rest : 1e-3);
  }
}

}  // namespace platform
