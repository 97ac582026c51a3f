// Inside the platform: the stream of waiting keys shared by the keyboard
// reads and the key-event layer.
#pragma once

#include <string>

#include "platform/keyboard.h"

namespace platform::keystream {

// Looked at for every key as it arrives: true takes it out of the stream
// (an armed key event).
using Filter = bool (*)(const std::string& key);
void SetFilter(Filter filter);

// Fetches what the key source has for `demand` into the stream.
void Collect(KeySource::Demand demand);

// False when no key can come: no script and no terminal (batch runs, cron,
// a pipe), so a poll point has nothing to ask.
bool KeysCanArrive();

// At a hand-over the keys typed but not yet read go on to the next program
// of the suite (the keyboard buffer outlives a program), which takes them
// at its start; HandOnFailed when the hand-over did not happen.
void HandOn();
void HandOnFailed();
void TakeHandedOn();

// Around a child run: the keys the child read and did not use come back to
// the caller after the child ends, behind those the caller held before it
// ran and ahead of those still waiting at the terminal. TakeChildRunPipe,
// in a child, takes the way back at its start.
void LendToChild();
void TakeBackFromChild();
void TakeChildRunPipe();

}  // namespace platform::keystream
