// Helpers the fuzz targets share: a private scratch working directory for
// the readers that open named files, a platform that never talks to a
// terminal or waits for keys, and the framing of inputs that stand for
// several files at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzzsupport {

// Once per process: a fresh temporary directory, made the current one and
// removed at exit, so the targets of one run never share files.
void EnterScratchDirectory();

// Once per process: the screen model is kept but nothing is sent to a
// terminal, and the keyboard has no keys (so armed key events never fire).
void QuietPlatform();

// Both of the above.
void Prepare();

// The input as text.
std::string_view AsText(const std::uint8_t* data, std::size_t size);

// An input that carries several files: the parts between record separator
// bytes (0x1E). A missing part is absent, not empty.
inline constexpr char kPartSeparator = '\x1e';
std::vector<std::string_view> SplitParts(std::string_view input);

// The lines of a text file as the readers see them: cut at the first
// Ctrl-Z, each ended by CR LF, LF or a lone CR.
std::vector<std::string> LinesOf(std::string_view text);

// Writes a file of the scratch directory, exactly these bytes.
void WriteFile(std::string_view name, std::string_view bytes);
// Removes it when there (a part that is absent from an input).
void RemoveFile(std::string_view name);

// A small airport database: FILE-1.V4 (EGLL, KJFK), VORN (KLAX, RJAA,
// YSSY) and VURK (EDDF, KSFO), each sorted by code; the bytes of a file,
// and all three written to the current directory.
std::string SmallAirportFile(std::string_view name);
void WriteSmallAirportDatabase();

// A finding that is no crash: a broken promise of the code under test.
// Prints what broke and aborts, so the fuzzer keeps the input.
[[noreturn]] void Broken(const std::string& what);

}  // namespace fuzzsupport
