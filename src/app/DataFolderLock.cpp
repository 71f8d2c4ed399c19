#include "app/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

DataFolderLock::State DataFolderLock::Lock(int fd) {
  if (fd < 0) {
    if (why_.empty()) why_ = std::strerror(errno);
    return State::Unavailable;
  }
  int locked = 0;
  while ((locked = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (locked == 0) return State::Held;
  if (errno == EWOULDBLOCK) return State::HeldElsewhere;
  if (why_.empty()) why_ = std::strerror(errno);
  return State::Unavailable;
}

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  folderFd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  folderState_ = Lock(folderFd_);
  state_ = folderState_;
}

void DataFolderLock::LockStore(const std::filesystem::path& storeFile) {
  if (storeFd_ >= 0 || state_ == State::HeldElsewhere) return;
  // Through a link the store may be another folder's; its own lock tells. Non-blocking, so a FIFO
  // in its place cannot hang the start (the store refuses it later). flock is apart from SQLite's
  // own (fcntl) locks, so it never stands in the store's way; the descriptor stays open until the
  // store has closed (the lock outlives the game), so closing it cannot drop SQLite's locks.
  storeFd_ = ::open(storeFile.c_str(), O_RDONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
  if (storeFd_ < 0) storeFd_ = ::open(storeFile.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  struct stat info {};
  const bool regular = storeFd_ >= 0 && ::fstat(storeFd_, &info) == 0 && S_ISREG(info.st_mode);
  const State storeState = regular ? Lock(storeFd_) : State::Unavailable;
  if (storeState == State::HeldElsewhere) {
    state_ = State::HeldElsewhere;
  } else if (storeState == State::Held) {
    state_ = State::Held;
  }
}

DataFolderLock::~DataFolderLock() {
  if (folderFd_ >= 0) ::close(folderFd_);
  if (storeFd_ >= 0) ::close(storeFd_);
}
