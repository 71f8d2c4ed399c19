/*
 * Checks how the data folder is derived from the path of the binary: a share/hideaway folder next
 * to the binary's bin folder wins, and otherwise the build tree's folder passed as second argument
 * comes back unchanged.
 */
#include "platform/system/DataFolder.h"

#include <gtest/gtest.h>

#include "support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(DataFolderTest, AnInstalledBinaryUsesTheShareFolderBesideItElseTheBuildTree) {
  testing_support::TempFolder folder;
  const fs::path prefix = folder.Path() / "opt" / "games";
  fs::create_directories(prefix / "bin");
  const fs::path build = folder.Path() / "build" / "data";

  // Not installed (no share/hideaway beside it): the build's data folder.
  EXPECT_EQ(DataFolderFor(prefix / "bin" / "hideaway", build), build);
  // An empty binary path gives no place to look beside, so it also falls back to the build folder.
  EXPECT_EQ(DataFolderFor({}, build), build);

  fs::create_directories(prefix / "share" / "hideaway");
  // Paths compare by their text, so the expected one is resolved too, in case the temporary folder
  // is reached through a symlink.
  EXPECT_EQ(DataFolderFor(prefix / "bin" / "hideaway", build), fs::weakly_canonical(prefix / "share" / "hideaway"));

  // Moved: it follows the binary.
  fs::rename(folder.Path() / "opt", folder.Path() / "elsewhere");
  const fs::path moved = folder.Path() / "elsewhere" / "games";
  EXPECT_EQ(DataFolderFor(moved / "bin" / "hideaway", build), fs::weakly_canonical(moved / "share" / "hideaway"));
}

TEST(DataFolderTest, TheTestBinaryRunsFromTheBuildTreeAndFindsItsData) {
  EXPECT_TRUE(fs::exists(GameDataFolder() / "config" / "ads.json")) << GameDataFolder();
}

}  // namespace
}  // namespace engine
