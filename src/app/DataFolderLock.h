#pragma once
// One game per data folder: an advisory lock (flock) on the folder itself, held for the whole run,
// so a second copy started on the same folder stops before it reads or writes the store instead of
// quietly overwriting the first one's progress. The lock leaves nothing on disk and goes with the
// process, however it ends.

#include <filesystem>
#include <string>

class DataFolderLock {
 public:
  enum class State { Held, HeldElsewhere, Unavailable };

  // Creates the folder when it is missing. Unavailable (a file in the way, no permission) is not
  // an error here: the store then reports why it cannot save.
  explicit DataFolderLock(const std::filesystem::path& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  State state() const { return state_; }
  const std::string& why() const { return why_; }

 private:
  int fd_ = -1;
  State state_ = State::Unavailable;
  std::string why_;
};
