/*
 * Resolves per-user data and cache folders from the environment, with the password database as a
 * second source for the home folder. Both folder functions go through Base, which asks for the
 * home folder only when the variable holds no absolute path. An empty path means nothing was found
 * and is handed up as it is.
 */
#include "platform/system/XdgFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace engine {

namespace {

// $variable when it is absolute, else <home>/<fallback>.
std::filesystem::path Base(const char* variable, const char* fallback) {
  if (const char* value = std::getenv(variable); value && *value) {
    const std::filesystem::path path(value);
    if (path.is_absolute()) return path;
  }
  const std::filesystem::path home = HomeFolder();
  // Joining an empty home with the fallback would give a relative path such as .local/share,
  // resolved against the current directory.
  return home.empty() ? std::filesystem::path{} : home / fallback;
}

}  // namespace

std::filesystem::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  // getpwuid_r, since another thread may read the database too.
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf returns -1 when it has no fixed limit, so 16384 bytes stand in.
  std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 16384));
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
      *found->pw_dir)
    return found->pw_dir;
  // The strings in entry point into buffer, so the return above copies pw_dir into a path before
  // buffer goes.
  return {};
}

std::filesystem::path UserDataFolder(std::string_view application) {
  const std::filesystem::path base = Base("XDG_DATA_HOME", ".local/share");
  return base.empty() ? base : base / application;
}

std::filesystem::path UserCacheFolder(std::string_view application) {
  const std::filesystem::path base = Base("XDG_CACHE_HOME", ".cache");
  return base.empty() ? base : base / application;
}

}  // namespace engine
