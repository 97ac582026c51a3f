// What every HUBEDIT test starts from: a scratch working directory, scripted
// keys on a blank screen, a fake process runner, and HUBEDIT's state as the
// start-up leaves it (the start-up F1 handler routed and armed).
#pragma once

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "airport-editor/hubedit.h"
#include "platform/errors.h"
#include "platform/keyevents.h"
#include "testsupport/airport-files.h"
#include "testsupport/fake-process-runner.h"
#include "testsupport/file-size-limit.h"
#include "testsupport/screen-script.h"
#include "testsupport/temp-work-dir.h"

namespace hubedit_test {

class HubeditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hubedit::F1Flag.clear();
    hubedit::F10Flag.clear();
    hubedit::TargetRecord = 0;
    hubedit::DataFileNumber = 1;
    hubedit::FoundRecord = 0;
    hubedit::CloseAllFiles();
    platform::RouteKeyEvent(platform::EventKey::kF1, hubedit::StartUpF1Handler);
    platform::ArmKeyEvent(platform::EventKey::kF1);
  }
  void TearDown() override { hubedit::CloseAllFiles(); }

  testsupport::TempWorkDir dir_;
  testsupport::ScriptedKeys keys_;
  testsupport::FakeProcessRunner runner_;
};

// A screen row with texts at their columns, trailing blanks removed.
inline std::string RowWith(std::initializer_list<std::pair<int, std::string>> texts) {
  std::string row(80, ' ');
  for (const auto& [column, text] : texts) row.replace(column - 1, text.size(), text);
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}

inline std::string Col(int column, std::string_view text) {
  return RowWith({{column, std::string(text)}});
}

// The bytes of airport records in the order given.
inline std::string Bytes(const std::vector<mainprog::AirportRecord>& airports) {
  std::string bytes;
  for (const auto& a : airports) bytes += a.Encode();
  return bytes;
}

// The names in a directory, sorted: what a failed write must not leave.
inline std::vector<std::string> DirectoryNames(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// `body` run as on a disk that holds `bytes` per file must end with the
// standard message "Disk full".
inline ::testing::AssertionResult FailsWithDiskFull(rlim_t bytes, const std::function<void()>& body) {
  try {
    testsupport::FileSizeLimit limit(bytes);
    body();
  } catch (const platform::BasicError& e) {
    if (platform::StandardMessage(e.number()) == "Disk full") return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "failed with \"" << platform::StandardMessage(e.number())
                                         << "\"";
  }
  return ::testing::AssertionFailure() << "the failure went unnoticed";
}

}  // namespace hubedit_test
