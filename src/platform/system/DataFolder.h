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

}  // namespace engine
