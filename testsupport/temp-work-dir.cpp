/*
 * Moves the whole process into a newly made directory for as long as a TempWorkDir lives, and
 * gives tests byte-exact file helpers. The working directory belongs to the process, so relative
 * names used by the helpers, by the code under test and by child programs resolve there meanwhile.
 * The read and write helpers report trouble as a test failure and carry on instead of throwing.
 */
#include "testsupport/temp-work-dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace testsupport {

TempWorkDir::TempWorkDir() : old_(std::filesystem::current_path()) {
  std::string templ = (std::filesystem::temp_directory_path() / "suite-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so templ must be writable, and on success it holds the real
  // directory name.
  if (::mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp failed: " + templ);
  dir_ = templ;
  std::filesystem::current_path(dir_);
}

TempWorkDir::~TempWorkDir() {
  std::error_code ec;
  // Steps out before the directory is removed. The error_code overloads are used throughout
  // because a destructor must not throw.
  std::filesystem::current_path(old_, ec);
  // A test may have taken the write bit away to provoke a failure.
  for (auto it = std::filesystem::recursive_directory_iterator(dir_, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_directory(ec)) {
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ec);
    }
  }
  std::filesystem::permissions(dir_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(dir_, ec);
}

void WriteFileBytes(std::string_view name, std::string_view bytes) {
  std::ofstream out{std::string(name), std::ios::binary | std::ios::trunc};
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so the check below also catches bytes that failed to reach the
  // file.
  out.close();
  if (!out) ADD_FAILURE() << "could not write test file " << name;
}

std::string ReadFileBytes(std::string_view name) {
  std::ifstream in{std::string(name), std::ios::binary};
  if (!in) {
    ADD_FAILURE() << "test file missing: " << name;
    return {};
  }
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool FileIsThere(std::string_view name) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::path(std::string(name)), ec);
}

}  // namespace testsupport
