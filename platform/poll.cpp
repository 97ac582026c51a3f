/*
 * Checks for end signals, then runs the one installed hook.
 */
#include "platform/poll.h"

#include "platform/signals.h"

namespace platform {
namespace {
PollHook g_hook = nullptr;
}

void SetPollHook(PollHook hook) { g_hook = hook; }

void PollPoint() {
  TakeEndSignal();
  // Null until SetPollHook is called.
  if (g_hook) g_hook();
}

}  // namespace platform
