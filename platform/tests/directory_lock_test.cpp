// The data directory held by one dose run at a time.
#include "platform/directory-lock.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "testsupport/temp-work-dir.h"

namespace platform {
namespace {

using Result = DataDirectoryLock::Result;

// The lock belongs to an object, not to the process: first may take it again while it holds it,
// yet second is refused within the same process. Release and the destructor both free it for the
// next taker.
TEST(DataDirectoryLock, OneHolderAtATimeAndNoFileForIt) {
  testsupport::TempWorkDir dir;
  DataDirectoryLock first, second;
  ASSERT_EQ(first.TryAcquire(), Result::kHeld);
  EXPECT_TRUE(first.Held());
  EXPECT_EQ(first.TryAcquire(), Result::kHeld);  // taking it again while held
  EXPECT_EQ(second.TryAcquire(), Result::kRefused);
  EXPECT_FALSE(second.Held());
  first.Release();
  EXPECT_EQ(second.TryAcquire(), Result::kHeld);
  // Checked while second holds the lock, so a lock file would show here.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  {
    DataDirectoryLock third;
    EXPECT_EQ(third.TryAcquire(), Result::kRefused);
  }
  second.Release();
  {
    DataDirectoryLock fourth;
    EXPECT_EQ(fourth.TryAcquire(), Result::kHeld);
  }  // released by its end
  EXPECT_EQ(first.TryAcquire(), Result::kHeld);
}

TEST(DataDirectoryLock, AnotherDirectoryIsAnotherLock) {
  testsupport::TempWorkDir dir;
  DataDirectoryLock here;
  ASSERT_EQ(here.TryAcquire(), Result::kHeld);
  std::filesystem::create_directory("sub");
  // The lock is on the directory that is current at TryAcquire; here keeps its own after the
  // change.
  std::filesystem::current_path("sub");
  DataDirectoryLock there;
  EXPECT_EQ(there.TryAcquire(), Result::kHeld);
  std::filesystem::current_path("..");
}

}  // namespace
}  // namespace platform
