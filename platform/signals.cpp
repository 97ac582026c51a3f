#include "platform/signals.h"

#include <signal.h>
#include <string.h>

#include "platform/errors.h"

namespace platform {
namespace {

volatile sig_atomic_t g_pending = 0;
volatile sig_atomic_t g_acting = 0;  // the route of a caught signal is running
void (*volatile g_immediate_end)() = nullptr;

EndSignalRoute& Route() {
  static EndSignalRoute route;
  return route;
}

void OnEndSignal(int sig) {
  if (g_pending != 0 || g_acting != 0) {
    // Asked twice: the program did not reach a poll point, or is ending
    // already; it ends now, by the signal itself.
    if (g_immediate_end) g_immediate_end();
    ::signal(sig, SIG_DFL);
    ::raise(sig);
    return;
  }
  g_pending = sig;
}

}  // namespace

void CatchEndSignals() {
  struct sigaction sa;
  ::memset(&sa, 0, sizeof sa);
  sa.sa_handler = OnEndSignal;
  sigemptyset(&sa.sa_mask);
  // Interrupted waits (a child run, a key wait) go on and reach their poll
  // point in their own time.
  sa.sa_flags = SA_RESTART;
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    // A signal the caller ignores (a job started with nohup) stays ignored.
    struct sigaction old;
    if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    ::sigaction(sig, &sa, nullptr);
  }
  ::signal(SIGXFSZ, SIG_IGN);
}

int PendingEndSignal() { return g_pending; }

int ForgetEndSignal() {
  const int sig = g_pending;
  g_pending = 0;
  return sig;
}

EndSignalRoute RouteEndSignal(EndSignalRoute route) {
  EndSignalRoute old = std::move(Route());
  Route() = std::move(route);
  return old;
}

void TakeEndSignal() {
  const int sig = g_pending;
  if (sig == 0 || g_acting != 0) return;
  struct Acting {
    Acting() { g_acting = 1; }
    ~Acting() { g_acting = 0; }
  } acting;
  g_pending = 0;
  // The route ends the program; should it return, the program ends anyway.
  if (Route()) Route()(sig);
  throw ProgramEnd{128 + sig};
}

void SetImmediateEndHook(void (*hook)()) { g_immediate_end = hook; }

}  // namespace platform
