/*
 * Gives the fuzz targets a private directory for their files, a platform without terminal output
 * or keys, helpers that cut up an input, a small airport database and one way to report a finding.
 * At start, LLVMFuzzerInitialize makes the path arguments absolute and then calls Prepare, which
 * changes the current directory; the other order would resolve them against the wrong place.
 * Function statics remember what has been set up, so Prepare may be called again for each input.
 * WriteFile and RemoveFile take names as they are, so relative ones reach the scratch directory
 * only after Prepare.
 */
#include "fuzz/fuzz-support.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "main-program/airport-records.h"
#include "platform/console.h"
#include "platform/keyboard.h"

namespace fuzzsupport {
namespace {

// An empty path means that no scratch directory has been made yet.
std::filesystem::path& ScratchPath() {
  static std::filesystem::path path;
  return path;
}

// The error code keeps a failed removal from throwing while the process is exiting.
void RemoveScratch() {
  std::error_code ec;
  if (!ScratchPath().empty()) std::filesystem::remove_all(ScratchPath(), ec);
}

// A keyboard nobody types on.
class NoKeys : public platform::KeySource {
 public:
  // Leaves the queue as it is, whatever the demand.
  void Collect(std::deque<std::string>&, Demand) override {}
};

}  // namespace

void EnterScratchDirectory() {
  if (!ScratchPath().empty()) return;
  // mkdtemp replaces the six X characters in place, so it needs a writable string, which
  // afterwards holds the real name.
  std::string templ = (std::filesystem::temp_directory_path() / "suite-fuzz-XXXXXX").string();
  if (::mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp failed: " + templ);
  // Recorded only after success: if mkdtemp fails, the path stays empty and a later call tries
  // again.
  ScratchPath() = templ;
  std::filesystem::current_path(ScratchPath());
  // Registered after the static path was constructed, so at exit the handler runs before that path
  // is destroyed.
  std::atexit(RemoveScratch);
}

void QuietPlatform() {
  static bool done = false;
  if (done) return;
  done = true;
  platform::DetachTerminal();
  // Static, so that the pointer handed over below stays valid for the rest of the run.
  static NoKeys keys;
  platform::SetKeySource(&keys);
}

void Prepare() {
  QuietPlatform();
  EnterScratchDirectory();
}

// A view of the caller's bytes, not a copy: it is valid only as long as they are.
std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// There is always at least one part, so callers may use parts[0] unchecked. An empty input gives
// one empty part, and "a", separator, "b", separator gives "a", "b" and an empty third.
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

// "a\r\n\nb" gives "a", an empty line and "b". A line end at the very end of the text adds no
// further empty line.
std::vector<std::string> LinesOf(std::string_view text) {
  if (const auto z = text.find('\x1a'); z != std::string_view::npos) text = text.substr(0, z);
  std::vector<std::string> lines;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t begin = i;
    while (i < text.size() && text[i] != '\r' && text[i] != '\n') ++i;
    lines.emplace_back(text.substr(begin, i - begin));
    // CR LF is taken as one line end; LF CR counts as two.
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
  // Closed before the test, because buffered bytes may fail to reach the file only at this point.
  out.close();
  if (!out) Broken("could not write the scratch file " + std::string(name));
}

void RemoveFile(std::string_view name) {
  std::error_code ec;
  std::filesystem::remove(std::string(name), ec);
}

// The records follow one another without separators and must stay in ascending order of code for
// the bisection. The code list in codes_fuzz.cpp must match the codes here. An unknown file name
// gives an empty string.
std::string SmallAirportFile(std::string_view fileName) {
  using mainprog::CoordAxis;
  using mainprog::EncodeCoordField;
  // Hemispheres are letters here, not signs, and the elevation is in whole feet.
  struct A {
    const char* code;
    const char* city;
    const char* name;
    int lat[4];
    char ns;
    int lon[4];
    char ew;
    long feet;
  };
  auto record = [](const A& a) {
    mainprog::AirportRecord r;
    r.code = a.code;
    r.city = a.city;
    r.name = a.name;
    r.latitude =
        EncodeCoordField(CoordAxis::kLatitude, a.lat[0], a.lat[1], a.lat[2], a.lat[3], a.ns);
    r.longitude =
        EncodeCoordField(CoordAxis::kLongitude, a.lon[0], a.lon[1], a.lon[2], a.lon[3], a.ew);
    r.elevation = mainprog::EncodeElevationField(a.feet);
    return r.Encode();
  };
  if (fileName == "FILE-1.V4") {
    return record({"EGLL", "LONDON", "HEATHROW", {51, 28, 14, 0}, 'N', {0, 27, 42, 0}, 'W', 83}) +
           record({"KJFK",
                   "NEW YORK",
                   "JOHN F KENNEDY INTL",
                   {40, 38, 23, 5},
                   'N',
                   {73, 46, 40, 0},
                   'W',
                   13});
  }
  if (fileName == "VORN") {
    return record({"KLAX",
                   "LOS ANGELES",
                   "LOS ANGELES INTL",
                   {33, 56, 33, 0},
                   'N',
                   {118, 24, 29, 0},
                   'W',
                   125}) +
           record(
               {"RJAA", "TOKYO", "NARITA INTL", {35, 45, 53, 0}, 'N', {140, 23, 11, 0}, 'E', 141}) +
           record({"YSSY",
                   "SYDNEY",
                   "KINGSFORD SMITH",
                   {33, 56, 46, 0},
                   'S',
                   {151, 10, 38, 0},
                   'E',
                   21});
  }
  if (fileName == "VURK") {
    return record({"EDDF",
                   "FRANKFURT",
                   "FRANKFURT MAIN",
                   {50, 2, 0, 0},
                   'N',
                   {8, 34, 14, 0},
                   'E',
                   364}) +
           record({"KSFO",
                   "SAN FRANCISCO",
                   "SAN FRANCISCO INTL",
                   {37, 37, 8, 0},
                   'N',
                   {122, 22, 30, 0},
                   'W',
                   13});
  }
  return {};
}

void WriteSmallAirportDatabase() {
  for (std::string_view name : {"FILE-1.V4", "VORN", "VURK"})
    WriteFile(name, SmallAirportFile(name));
}

// Callers rely on this not returning: the code after a failed check assumes that the check held.
void Broken(const std::string& what) {
  std::fprintf(stderr, "==fuzz== broken promise: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace fuzzsupport

// The targets leave the current directory for their scratch one at start,
// so the paths libFuzzer was given (corpus directories, artifact prefix,
// dictionary) are made absolute first, and crash inputs are written where
// the fuzzer was started unless a prefix says otherwise.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // Both vectors are static because argv points into them after this function has returned.
  static std::vector<std::string> args;
  static std::vector<char*> pointers;
  const std::filesystem::path here = std::filesystem::current_path();
  bool prefixGiven = false;
  for (int i = 0; i < *argc; ++i) {
    std::string arg = (*argv)[i];
    if (i > 0 && !arg.empty() && arg[0] != '-') {
      arg = (here / arg).lexically_normal().string();
    } else if (i > 0) {
      // Started in /work, "-dict=words" becomes "-dict=/work/words"; flags not listed pass through
      // unchanged.
      for (const std::string flag : {"-artifact_prefix=", "-exact_artifact_path=", "-dict=",
                                     "-merge_control_file=", "-features_dir="}) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        if (arg.rfind(flag, 0) != 0) continue;
        if (flag == "-artifact_prefix=" || flag == "-exact_artifact_path=") prefixGiven = true;
        const std::string value = arg.substr(flag.size());
        if (value.empty() || value[0] != '/') {
          std::string path = (here / value).string();
          // A prefix ending in "/" names a directory: keep the slash.
          if ((value.empty() || value.back() == '/') && path.back() != '/') path += '/';
          arg = flag + path;
        }
      }
    }
    args.push_back(std::move(arg));
  }
  if (!prefixGiven) args.push_back("-artifact_prefix=" + here.string() + "/");
  // Pointers are taken only once args is complete, since a growing vector may move its strings.
  for (std::string& arg : args) pointers.push_back(arg.data());
  // The closing null that argv needs; it is not counted in argc.
  pointers.push_back(nullptr);
  *argc = static_cast<int>(args.size());
  *argv = pointers.data();
  fuzzsupport::Prepare();
  return 0;
}
