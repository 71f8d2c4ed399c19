#pragma once
// Where the game's read-only data lives: the bundled configuration, the generated sounds, pictures
// and baked world. An installed game finds it from its own location by the path the build set up
// between the two (ENGINE_DATA_FROM_BINARY, like ../share/hideaway or ../share/games/hideaway), so
// a prefix moved elsewhere keeps working. A binary in a build tree finds that build's data folder
// beside it (or beside its folder), marked by kBuildTreeMarker, which is never installed. No
// absolute path of the build is compiled in.

#include <filesystem>
#include <string>

namespace engine {

// The file that marks a build tree's data folder.
inline constexpr const char* kBuildTreeMarker = "build-tree.stamp";

// The data folder of `executable`: `fromBinary` resolved against its folder when that exists,
// else a build tree's data folder (<folder>/data or <folder>/../data, with the marker), else
// the installed path all the same, so what is missing is named where it is looked for.
std::filesystem::path DataFolderFor(const std::filesystem::path& executable, const std::filesystem::path& fromBinary);

// DataFolderFor the running executable (/proc/self/exe) and the path this build was set up with.
std::filesystem::path GameDataFolder();

// Empty when `folder` holds the game's data, else one line saying what is missing: the folder
// itself, or one of the parts every run reads (its sounds, its ad configuration, its world).
std::string MissingGameData(const std::filesystem::path& folder);

}  // namespace engine
