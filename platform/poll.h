// Poll points: the places between two steps of a program where armed key
// events (F1, F5) and the signals that end a program are taken. Key reads, screen writes, record reads and waits
// call PollPoint; the key-event layer installs the hook.
#pragma once

namespace platform {

using PollHook = void (*)();
void SetPollHook(PollHook hook);
void PollPoint();

}  // namespace platform
