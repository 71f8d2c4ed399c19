#pragma once
// The user's own folders where the freedesktop base directories put them: $XDG_DATA_HOME
// and $XDG_CACHE_HOME when they hold an absolute path (a relative one is ignored, as the
// desktop's convention asks), else ~/.local/share and ~/.cache. The home folder is $HOME, else the
// password database's entry for the user, so a session without HOME still finds it.

#include <filesystem>
#include <string_view>

namespace engine {

// Empty when neither the environment nor the password database knows one.
std::filesystem::path HomeFolder();

// <base>/<application>; empty when there is no base.
std::filesystem::path UserDataFolder(std::string_view application);
// Where the application keeps what it can always make again (baked data, downloaded media).
std::filesystem::path UserCacheFolder(std::string_view application);

}  // namespace engine
