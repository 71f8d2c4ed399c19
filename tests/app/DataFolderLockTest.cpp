// One copy of the game per data folder and per store, whatever the folder's mode or the links in it.

#include "app/DataFolderLock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using State = DataFolderLock::State;

TEST(DataFolderLockTest, ASecondCopyOnTheSameFolderOrTheSameStoreIsRefused) {
  testing_support::TempFolder folder;
  const fs::path a = folder.Path() / "a", b = folder.Path() / "b";
  fs::create_directories(b);
  auto locked = [](const fs::path& data) {
    auto lock = std::make_unique<DataFolderLock>(data);
    lock->LockStore(data / "progress.sqlite");
    return lock;
  };
  const auto first = locked(a);
  ASSERT_EQ(first->state(), State::Held);
  EXPECT_EQ(locked(a)->state(), State::HeldElsewhere);
  // Another folder whose store is a link to the first one's.
  fs::create_symlink(a / "progress.sqlite", b / "progress.sqlite");
  EXPECT_EQ(locked(b)->state(), State::HeldElsewhere);
  // A folder of its own is free.
  EXPECT_EQ(locked(folder.Path() / "c")->state(), State::Held);
}

// A folder that can be written and searched but not listed (mode 333) cannot be opened for its own
// lock; the store file then stands for it. Permissions do not hold for root, so the check runs in a
// child that gives its rights up.
TEST(DataFolderLockTest, AFolderThatCannotBeReadIsGuardedThroughItsStore) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
    char name[] = "/tmp/hideaway-lock-XXXXXX";
    if (!mkdtemp(name)) _exit(4);
    const fs::path data = fs::path(name) / "data";
    fs::create_directory(data);
    chmod(data.c_str(), 0333);
    int result = 0;
    {
      DataFolderLock first(data);
      first.LockStore(data / "progress.sqlite");
      DataFolderLock second(data);
      second.LockStore(data / "progress.sqlite");
      result = first.state() == State::Held && second.state() == State::HeldElsewhere ? 0 : 1;
    }
    chmod(data.c_str(), 0755);
    std::error_code ignored;
    fs::remove_all(name, ignored);
    _exit(result);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: both copies would run; 3-4: the child could not set up";
}

}  // namespace
