/*
 * Sets the three environment variables for each case and compares the data and cache folders with
 * the expected paths, taking the home from the password database where HOME is unset.
 */
#include "platform/system/XdgFolders.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include "support/ScopedEnv.h"

namespace engine {
namespace {

using testing_support::ScopedEnv;

// The entry belongs to the C library and may be overwritten by a later call, so the path is copied
// out. No entry or no folder gives an empty string.
std::string PasswordDatabaseHome() {
  const passwd* entry = ::getpwuid(::getuid());
  return entry && entry->pw_dir ? entry->pw_dir : "";
}

TEST(XdgFoldersTest, AbsoluteBasesAreUsedRelativeOnesIgnoredAndHomeFoundWithoutTheEnvironment) {
  struct Case {
    const char* what;
    std::optional<std::string> home, dataHome, cacheHome;
    std::string data, cache;  // expected; "@" stands for the password database's home
  };
  const Case cases[] = {
      {"the defaults under HOME", "/h", std::nullopt, std::nullopt, "/h/.local/share/game", "/h/.cache/game"},
      {"absolute bases", "/h", "/d", "/c", "/d/game", "/c/game"},
      {"empty bases count as unset", "/h", "", "", "/h/.local/share/game", "/h/.cache/game"},
      {"relative bases are ignored", "/h", "rel/data", "./cache", "/h/.local/share/game", "/h/.cache/game"},
      {"no HOME: the password database", std::nullopt, std::nullopt, std::nullopt, "@/.local/share/game",
       "@/.cache/game"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Named objects keep the variables set until both folders have been read; nullopt means unset,
    // "" set but empty.
    const ScopedEnv home("HOME", c.home), data("XDG_DATA_HOME", c.dataHome), cache("XDG_CACHE_HOME", c.cacheHome);
    auto expand = [](std::string path) {
      return path.starts_with('@') ? PasswordDatabaseHome() + path.substr(1) : path;
    };
    EXPECT_EQ(UserDataFolder("game"), std::filesystem::path(expand(c.data)));
    EXPECT_EQ(UserCacheFolder("game"), std::filesystem::path(expand(c.cache)));
  }
}

}  // namespace
}  // namespace engine
