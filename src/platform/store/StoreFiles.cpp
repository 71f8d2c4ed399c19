/*
 * Ties a write-ahead log to its main database file through a small note on disk that holds the
 * file's identity. SetAsideForeignLog has to run before SQLite opens the store: it compares the
 * note with the main file as it is now and renames a log that does not match. NoteLogOwner
 * refreshes the note, and DropLogNoteWithoutLog refreshes or removes it after a close. Nothing is
 * kept in memory between calls, so the note carries over from one run to the next.
 */
#include "platform/store/StoreFiles.h"

#include <sys/stat.h>

#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine::storefiles {
namespace {

// Appends to the name itself, so `a.db` gives `a.db-wal`; the `/` operator would name a child of
// it instead.
std::filesystem::path WithSuffix(const std::filesystem::path& store, const char* suffix) {
  std::filesystem::path file = store;
  file += suffix;
  return file;
}

// Parse reads the four numbers back in this order, so the two must change together.
std::string Text(const Identity& identity) {
  std::ostringstream out;
  out << identity.device << ' ' << identity.inode << ' ' << identity.size << ' ' << identity.changedNs;
  return out.str();
}

// Text with fewer than four readable numbers gives nothing, which SetAsideForeignLog treats like a
// missing note.
std::optional<Identity> Parse(const std::string& text) {
  std::istringstream in(text);
  Identity identity;
  if (!(in >> identity.device >> identity.inode >> identity.size >> identity.changedNs)) return std::nullopt;
  return identity;
}

std::optional<std::string> ReadNote(const std::filesystem::path& note) {
  std::error_code error;
  // Checked before opening, since opening a FIFO could block.
  if (!std::filesystem::is_regular_file(note, error)) return std::nullopt;
  std::ifstream in(note);
  std::string text;
  if (!std::getline(in, text)) return std::nullopt;
  return text;
}

}  // namespace

std::optional<Identity> IdentityOf(const std::filesystem::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return std::nullopt;
  // Seconds and nanoseconds become one number: 5 s and 20 ns give 5000000020.
  return Identity{static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino),
                  static_cast<unsigned long long>(info.st_size),
                  static_cast<long long>(info.st_ctim.tv_sec) * 1000000000LL + info.st_ctim.tv_nsec};
}

std::string IrregularCompanion(const std::filesystem::path& store) {
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
    const std::filesystem::path file = WithSuffix(store, suffix);
    struct stat info {};
    if (::stat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return file.filename().string();
  }
  return {};
}

void NoteLogOwner(const std::filesystem::path& store) {
  const std::filesystem::path note = WithSuffix(store, "-wal.owner");
  std::error_code error;
  const std::optional<Identity> main = IdentityOf(store);
  if (!main) return;
  // Replaced whole, so a kill mid-write leaves the old note or the new one.
  const std::filesystem::path temporary = WithSuffix(store, "-wal.owner.tmp");
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << Text(*main) << "\n";
    // A failed write returns before the rename, so the old note stays in place.
    if (!out.flush()) return;
  }
  std::filesystem::rename(temporary, note, error);
}

void DropLogNoteWithoutLog(const std::filesystem::path& store) {
  std::error_code error;
  if (std::filesystem::exists(WithSuffix(store, "-wal"), error)) {
    NoteLogOwner(store);  // the log outlived the close (another connection was open): it stays ours
  } else {
    std::filesystem::remove(WithSuffix(store, "-wal.owner"), error);
  }
}

std::string SetAsideForeignLog(const std::filesystem::path& store) {
  const std::filesystem::path log = WithSuffix(store, "-wal");
  const std::filesystem::path note = WithSuffix(store, "-wal.owner");
  std::error_code error;
  const auto logSize = std::filesystem::file_size(log, error);
  if (error) {
    std::filesystem::remove(note, error);  // a note without its log says nothing
    return {};
  }
  const std::optional<Identity> main = IdentityOf(store);
  const std::optional<std::string> noted = ReadNote(note);
  // The whole identity is compared here, not just SameFile: a store copied over in place can keep
  // its inode, but its change time differs.
  const std::optional<Identity> owner = noted ? Parse(*noted) : std::nullopt;
  // An empty log holds nothing to replay; a log whose main file is gone is SQLite's affair.
  if (logSize == 0 || !main || (owner && *owner == *main)) return {};
  const std::string stamp = std::to_string(static_cast<long long>(std::time(nullptr)));
  const std::filesystem::path aside = WithSuffix(store, ("-wal.foreign-" + stamp).c_str());
  std::filesystem::rename(log, aside, error);
  if (error) return {};
  // The index describes the log just moved; SQLite builds a new one when it needs it.
  std::filesystem::remove(WithSuffix(store, "-shm"), error);
  std::filesystem::remove(note, error);
  return std::string("a write-ahead log left beside it by an earlier run does not belong to this file (") +
         (owner ? "the file was replaced since" : "nothing says which file it belongs to") + "); it was moved to " +
         aside.filename().string() + " and not replayed";
}

}  // namespace engine::storefiles
