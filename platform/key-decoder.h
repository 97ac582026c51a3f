// Terminal input bytes to keys as the programs read them: one character
// for an ordinary key, character 0 and the scan code for an extended key.
//
// Understood: the escape sequences of xterm, the Linux console, rxvt and
// tmux/screen for F1-F12 (also with Shift, Ctrl and Alt), the cursor keys,
// Home, End, PgUp, PgDn, Ins and Del; Enter as CR or LF (13), Backspace as
// BS or DEL (8), a lone Escape (27), UTF-8 characters that code page 437
// has. Unknown sequences are dropped.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Decodes `bytes` into `keys` (appended). Returns the number of bytes used:
// an escape sequence or UTF-8 character cut off at the end is left for
// later unless `final` (no more bytes came within the Escape timeout), when
// a lone Escape becomes key 27 and the rest is taken as ordinary keys.
std::size_t DecodeKeys(std::string_view bytes, bool final, std::vector<std::string>& keys);

}  // namespace platform
