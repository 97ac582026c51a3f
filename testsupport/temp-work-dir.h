// A fresh scratch working directory for one test: made and entered at
// construction, left and removed at destruction.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace testsupport {

class TempWorkDir {
 public:
  TempWorkDir();
  ~TempWorkDir();
  TempWorkDir(const TempWorkDir&) = delete;
  TempWorkDir& operator=(const TempWorkDir&) = delete;

  const std::filesystem::path& path() const { return dir_; }

 private:
  std::filesystem::path old_, dir_;
};

// Exact bytes in and out of a file of the current directory (or a path).
void WriteFileBytes(std::string_view name, std::string_view bytes);
std::string ReadFileBytes(std::string_view name);  // fails the test when missing
bool FileIsThere(std::string_view name);

}  // namespace testsupport
