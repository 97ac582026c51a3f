#include "platform/poll.h"

namespace platform {

namespace detail {
PollHook g_pollHook = nullptr;
}

void SetPollHook(PollHook hook) { detail::g_pollHook = hook; }

}  // namespace platform
