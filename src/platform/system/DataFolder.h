#pragma once
// Where the game's read-only data lives: the bundled configuration, the generated sounds, pictures
// and baked world. An installed game finds it next to itself, at <prefix>/share/<name> beside
// <prefix>/bin/<game>, so a prefix moved elsewhere keeps working and the build tree is never
// needed; a game run from its build folder uses that build's data folder. The build names both
// folders (ENGINE_DATA_FOLDER_NAME, ENGINE_BUILD_DATA_DIR).

#include <filesystem>

namespace engine {

// The folder beside `executable` (../share/<name>) when it exists, else `buildFolder`.
std::filesystem::path DataFolderFor(const std::filesystem::path& executable, const std::filesystem::path& buildFolder);

// DataFolderFor the running executable (/proc/self/exe) and the build this binary came from.
std::filesystem::path GameDataFolder();

// Copies `shipped` to `to` when `to` is missing and `shipped` is a file (making `to`'s folder): a
// data folder's caches start from what the build baked. A copy that fails leaves nothing behind
// that matters: the cache is then made as if nothing had been shipped. False when nothing was copied.
bool SeedFromShipped(const std::filesystem::path& shipped, const std::filesystem::path& to);

}  // namespace engine
