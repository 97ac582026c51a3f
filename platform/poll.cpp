/*
 * Keeps one replaceable callback and calls it synchronously, if set.
 */
#include "platform/poll.h"

namespace platform {
namespace {
PollHook g_hook = nullptr;
}

void SetPollHook(PollHook hook) { g_hook = hook; }

void PollPoint() {
  if (g_hook) g_hook();
}

}  // namespace platform
