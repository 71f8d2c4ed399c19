#pragma once
// One game per data folder and per store: advisory locks (flock) on the folder itself and on the
// store file, held for the whole run, so a second copy started on the same folder, or on another
// folder whose store is a link to this one's, stops before it reads or writes the store instead of
// quietly overwriting the first one's progress. A folder that cannot be opened for reading (mode
// 333) is still guarded through its store file. The locks go with the process, however it ends.

#include <filesystem>
#include <stdexcept>
#include <string>

// Another copy of the game holds the store.
struct DataFolderInUse : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class DataFolderLock {
 public:
  enum class State { Held, HeldElsewhere, Unavailable };

  // Creates the folder when it is missing and locks it. Unavailable (a file in the way, no
  // permission) is not an error here: the store then reports why it cannot save.
  explicit DataFolderLock(const std::filesystem::path& folder);
  // Locks the store file too, creating it (empty, which the store reads as holding nothing) when it
  // is missing, so that a link to it from another folder finds it locked. Called once the run is
  // known to go ahead (a bad command line or script leaves nothing behind), before the store is read.
  void LockStore(const std::filesystem::path& storeFile);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  State state() const { return state_; }
  const std::string& why() const { return why_; }

 private:
  // Locks `fd` (kept, closed at the end); the state of that one lock.
  State Lock(int fd);

  State folderState_ = State::Unavailable;
  int folderFd_ = -1;
  int storeFd_ = -1;
  State state_ = State::Unavailable;
  std::string why_;
};
