// Code page 437, the character set of the screen: every byte is a glyph
// (1 is a smiling face, 205 the double horizontal line). The terminal is
// written in UTF-8, so each glyph has its Unicode code point.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// The Unicode code point shown for a CP437 byte (0 shows as a blank).
char32_t Cp437ToUnicode(std::uint8_t byte);
// The byte whose glyph is `codePoint`, if code page 437 has one.
std::optional<std::uint8_t> UnicodeToCp437(char32_t codePoint);
// The UTF-8 form of a CP437 byte's glyph.
std::string Cp437ToUtf8(std::uint8_t byte);
// UTF-8 encoding of one code point.
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace platform
