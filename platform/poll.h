// Poll points: the places between two steps of a program where armed key
// events (F1, F5) are taken. Key reads, screen writes, record reads and waits
// call PollPoint; the key-event layer installs the hook.
#pragma once

namespace platform {

using PollHook = void (*)();
void SetPollHook(PollHook hook);

namespace detail {
extern PollHook g_pollHook;
}

// Poll points come by the thousand in a dose run (every table value read):
// without a hook one costs a test and a branch.
inline void PollPoint() {
  if (detail::g_pollHook) detail::g_pollHook();
}

}  // namespace platform
