// The signals that end a program from outside: SIGINT (Ctrl-C), SIGTERM and
// SIGHUP (the terminal closed) end it as an abort does, at the next poll
// point: files whole, the terminal restored, status 128 + the signal. A
// second one before that ends the program at once. SIGXFSZ is ignored, so
// a write beyond a file-size limit fails like a full disk.
#pragma once

#include <functional>

namespace platform {

// RunMain installs the handlers before a program's body runs.
void CatchEndSignals();

// The signal caught and not yet acted on; 0 when none. The second form
// also forgets it (the end of RunMain, which acts on it).
int PendingEndSignal();
int ForgetEndSignal();

// What a caught signal does at the next poll point. Empty (the default):
// throws ProgramEnd{128 + signal}. A run with files of its own to close
// (the flight loop) routes it to its abort. Returns the route it replaces.
using EndSignalRoute = std::function<void(int signal)>;
EndSignalRoute RouteEndSignal(EndSignalRoute route);

// Called at every poll point: acts on a caught signal.
void TakeEndSignal();

// Restores the terminal when a second signal ends the program at once;
// must be safe in a signal handler. The terminal installs it.
void SetImmediateEndHook(void (*hook)());

}  // namespace platform
