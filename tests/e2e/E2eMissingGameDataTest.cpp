// A game installed in part (its data folder gone, or a part of it every run reads) says so in one
// line naming what is missing and leaves with status 1 before it touches the player's data folder,
// rather than playing on without its sounds, ads or world.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "e2e/GameProcess.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

TEST(E2eMissingGameDataTest, AnInstallationWithoutItsDataSaysWhatIsMissingAndStopsWithStatus1) {
  Installation game;
  // A copy of the binary installed on its own: its data folder would be prefix/share/hideaway.
  const fs::path prefix = game.Scratch() / "prefix";
  fs::create_directories(prefix / "bin");
  game.binary = prefix / "bin" / "hideaway";
  fs::copy_file(HIDEAWAY_BINARY, game.binary);
  const fs::path data = prefix / "share" / "hideaway";

  struct Case {
    const char* what;
    void (*install)(const fs::path& data);
    const char* said;
  };
  const Case cases[] = {
      {"no data folder", [](const fs::path&) {}, "is missing"},
      {"a data folder without its sounds",
       [](const fs::path& d) {
         for (const char* part : {"config", "textures", "world"}) fs::create_directories(d / part);
         std::ofstream(d / "config" / "ads.json") << "{}";
       },
       "has no sounds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.install(data);
    const fs::path playerData = game.Scratch() / "player";
    const RunResult run = game.Run({"--headless", "--data-dir", playerData.string(), "--quit-after", "1"});
    ASSERT_FALSE(run.timedOut);
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.status, 1);
    const auto lines = run.ErrLines();
    ASSERT_EQ(lines.size(), 1u) << run.err;
    EXPECT_NE(lines[0].find(fs::weakly_canonical(data).string()), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.said), std::string::npos) << lines[0];
    EXPECT_FALSE(fs::exists(playerData)) << "the player's data folder was touched";
  }
}

}  // namespace
}  // namespace e2e
