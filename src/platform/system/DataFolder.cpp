#include "platform/system/DataFolder.h"

#include <system_error>

namespace engine {

std::filesystem::path DataFolderFor(const std::filesystem::path& executable, const std::filesystem::path& buildFolder) {
  std::error_code error;
  const std::filesystem::path installed = executable.parent_path().parent_path() / "share" / ENGINE_DATA_FOLDER_NAME;
  if (!executable.empty() && std::filesystem::is_directory(installed, error)) {
    const std::filesystem::path tidy = std::filesystem::weakly_canonical(installed, error);
    return error ? installed : tidy;
  }
  return buildFolder;
}

std::filesystem::path GameDataFolder() {
  std::error_code error;
  // The link names the binary itself, wherever it was started from and however it was named.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return DataFolderFor(error ? std::filesystem::path() : self, ENGINE_BUILD_DATA_DIR);
}

bool SeedFromShipped(const std::filesystem::path& shipped, const std::filesystem::path& to) {
  std::error_code error;
  if (shipped.empty() || to.empty() || std::filesystem::exists(to, error)) return false;
  if (!std::filesystem::is_regular_file(shipped, error)) return false;
  std::filesystem::create_directories(to.parent_path(), error);
  return std::filesystem::copy_file(shipped, to, error) && !error;
}

}  // namespace engine
