#include "fuzz/fuzz-support.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "platform/console.h"
#include "platform/keyboard.h"

namespace fuzzsupport {
namespace {

std::filesystem::path& ScratchPath() {
  static std::filesystem::path path;
  return path;
}

void RemoveScratch() {
  std::error_code ec;
  if (!ScratchPath().empty()) std::filesystem::remove_all(ScratchPath(), ec);
}

// A keyboard nobody types on.
class NoKeys : public platform::KeySource {
 public:
  void Collect(std::deque<std::string>&, Demand) override {}
};

}  // namespace

void EnterScratchDirectory() {
  if (!ScratchPath().empty()) return;
  std::string templ = (std::filesystem::temp_directory_path() / "suite-fuzz-XXXXXX").string();
  if (::mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp failed: " + templ);
  ScratchPath() = templ;
  std::filesystem::current_path(ScratchPath());
  std::atexit(RemoveScratch);
}

void QuietPlatform() {
  static bool done = false;
  if (done) return;
  done = true;
  platform::DetachTerminal();
  static NoKeys keys;
  platform::SetKeySource(&keys);
}

void Prepare() {
  QuietPlatform();
  EnterScratchDirectory();
}

std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

std::vector<std::string_view> SplitParts(std::string_view input) {
  std::vector<std::string_view> parts;
  for (;;) {
    const std::size_t at = input.find(kPartSeparator);
    parts.push_back(input.substr(0, at));
    if (at == std::string_view::npos) break;
    input.remove_prefix(at + 1);
  }
  return parts;
}

std::vector<std::string> LinesOf(std::string_view text) {
  if (const auto z = text.find('\x1a'); z != std::string_view::npos) text = text.substr(0, z);
  std::vector<std::string> lines;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t begin = i;
    while (i < text.size() && text[i] != '\r' && text[i] != '\n') ++i;
    lines.emplace_back(text.substr(begin, i - begin));
    if (i < text.size() && text[i] == '\r') {
      ++i;
      if (i < text.size() && text[i] == '\n') ++i;
    } else if (i < text.size() && text[i] == '\n') {
      ++i;
    }
  }
  return lines;
}

void WriteFile(std::string_view name, std::string_view bytes) {
  std::ofstream out{std::string(name), std::ios::binary | std::ios::trunc};
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) Broken("could not write the scratch file " + std::string(name));
}

void RemoveFile(std::string_view name) {
  std::error_code ec;
  std::filesystem::remove(std::string(name), ec);
}

void Broken(const std::string& what) {
  std::fprintf(stderr, "==fuzz== broken promise: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace fuzzsupport
