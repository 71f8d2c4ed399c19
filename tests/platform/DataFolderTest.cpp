/*
 * Checks how a binary's own path leads to its data folder. DataFolderFor takes that path and the
 * installed location relative to the binary's folder; a marked data folder in a build tree is
 * preferred to that location. The tests build small folder trees in a temporary place, and the
 * last one looks at the real data of the running test binary.
 */
#include "platform/system/DataFolder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The layouts a binary finds its data in, each installed, then moved: the usual one and Debian's
// games layout (games/hideaway beside share/games/hideaway).
TEST(DataFolderTest, AnInstalledBinaryFindsItsDataByItsOwnPathWhereverThePrefixMoved) {
  struct Layout {
    const char* binary;
    const char* fromBinary;
  };
  for (const Layout layout :
       {Layout{"bin/hideaway", "../share/hideaway"}, Layout{"games/hideaway", "../share/games/hideaway"}}) {
    SCOPED_TRACE(layout.binary);
    testing_support::TempFolder folder;
    const fs::path prefix = folder.Path() / "opt" / "games";
    // Only folders are made: the binary itself does not exist, so the answer rests on its path.
    // For bin/hideaway this creates share/hideaway under the prefix.
    fs::create_directories((prefix / layout.binary).parent_path() / layout.fromBinary);
    EXPECT_EQ(DataFolderFor(prefix / layout.binary, layout.fromBinary),
              fs::weakly_canonical((prefix / layout.binary).parent_path() / layout.fromBinary));

    fs::rename(folder.Path() / "opt", folder.Path() / "elsewhere");
    const fs::path moved = folder.Path() / "elsewhere" / "games";
    EXPECT_EQ(DataFolderFor(moved / layout.binary, layout.fromBinary),
              fs::weakly_canonical((moved / layout.binary).parent_path() / layout.fromBinary));
  }
}

TEST(DataFolderTest, ABinaryInABuildTreeFindsTheMarkedDataFolderBesideIt) {
  testing_support::TempFolder folder;
  const fs::path build = folder.Path() / "build";
  fs::create_directories(build / "data");
  fs::create_directories(build / "fuzz");

  // Unmarked, a folder named data is nobody's: the installed path is named, though missing.
  EXPECT_EQ(DataFolderFor(build / "hideaway", "../share/hideaway"), folder.Path() / "share" / "hideaway");

  // An empty file is enough, as its presence is the mark.
  std::ofstream(build / "data" / kBuildTreeMarker) << "";
  EXPECT_EQ(DataFolderFor(build / "hideaway", "../share/hideaway"), fs::weakly_canonical(build / "data"));
  // The binary may also sit one folder below the one that holds data.
  EXPECT_EQ(DataFolderFor(build / "fuzz" / "FuzzTarget", "../share/hideaway"), fs::weakly_canonical(build / "data"));
}

TEST(DataFolderTest, TheTestBinaryRunsFromTheBuildTreeAndFindsItsData) {
  EXPECT_TRUE(fs::exists(GameDataFolder() / "config" / "ads.json")) << GameDataFolder();
}

}  // namespace
}  // namespace engine
