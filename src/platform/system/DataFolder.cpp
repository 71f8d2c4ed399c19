#include "platform/system/DataFolder.h"

#include <system_error>

namespace engine {

namespace {

std::filesystem::path Tidy(const std::filesystem::path& folder) {
  std::error_code error;
  const std::filesystem::path tidy = std::filesystem::weakly_canonical(folder, error);
  return error ? folder.lexically_normal() : tidy;
}

}  // namespace

std::filesystem::path DataFolderFor(const std::filesystem::path& executable, const std::filesystem::path& fromBinary) {
  std::error_code error;
  const std::filesystem::path folder = executable.parent_path();
  const std::filesystem::path installed = folder / fromBinary;
  if (executable.empty()) return fromBinary;
  if (std::filesystem::is_directory(installed, error)) return Tidy(installed);
  for (const std::filesystem::path& build : {folder / "data", folder.parent_path() / "data"})
    if (std::filesystem::is_regular_file(build / kBuildTreeMarker, error)) return Tidy(build);
  return Tidy(installed);
}

std::filesystem::path GameDataFolder() {
  std::error_code error;
  // The link names the binary itself, wherever it was started from and however it was named.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return DataFolderFor(error ? std::filesystem::path() : self, ENGINE_DATA_FROM_BINARY);
}

std::string MissingGameData(const std::filesystem::path& folder) {
  std::error_code error;
  const std::string install = "; the game is not installed whole (reinstall it)";
  if (!std::filesystem::is_directory(folder, error))
    return "the game's data folder " + folder.string() + " is missing" + install;
  for (const char* part : {"config/ads.json", "sounds", "textures", "world"})
    if (!std::filesystem::exists(folder / part, error))
      return "the game's data folder " + folder.string() + " has no " + part + install;
  return {};
}

}  // namespace engine
