#pragma once
// The files SQLite keeps beside the store, looked at before SQLite opens them.
//
// Identity: which file a path names now (device, inode, size, change time), so a store replaced by
// a rename while the game runs is told apart from the one it opened.
//
// The write-ahead log of a run that was killed is replayed by the next open, over whatever main
// file is there then. A player may have copied another store in since ("one file a player can
// copy"); the log does not belong to it and must not be replayed. So while a log exists, a note
// beside it (`<store>-wal.owner`) names the main file it belongs to; a log whose note is missing
// or names another file is moved aside (kept, never deleted) before the store is opened.

#include <filesystem>
#include <optional>
#include <string>

namespace engine::storefiles {

struct Identity {
  unsigned long long device = 0, inode = 0, size = 0;
  long long changedNs = 0;
  bool operator==(const Identity&) const = default;
  // The same file (its contents may have changed): device and inode.
  bool SameFile(const Identity& other) const { return device == other.device && inode == other.inode; }
};

// Nothing when the path names no file (or the system cannot say).
std::optional<Identity> IdentityOf(const std::filesystem::path& file);

// The first of the store's companions (-journal, -wal, -shm, and the store itself) that is there
// and not a regular file (a FIFO, a device, a folder), whose open or read would block or fail for
// good; empty when there is none.
std::string IrregularCompanion(const std::filesystem::path& store);

// Writes the note that the log beside `store` (there now or made by the next commit) belongs to the
// main file as it is now. Written before the first commit of a run and after each checkpoint, the
// only times the main file changes while a log exists. Best effort: a note that cannot be written
// costs, at worst, a log set aside at the next start after a kill.
void NoteLogOwner(const std::filesystem::path& store);
// Removes the note once no log is left (the store was closed and folded back).
void DropLogNoteWithoutLog(const std::filesystem::path& store);

// Moves a log (and its index) that does not belong to `store` aside, before SQLite can replay it.
// The reason, for a warning, when it did; empty when the log belongs or there is none.
std::string SetAsideForeignLog(const std::filesystem::path& store);

}  // namespace engine::storefiles
