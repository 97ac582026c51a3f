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

}  // namespace platform::keystream
