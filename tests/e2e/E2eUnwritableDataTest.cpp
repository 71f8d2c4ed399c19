// A data folder the game cannot write to: a file where the folder should be, a read-only folder,
// a full disk. The game must say so clearly, play on, report no save as done (a driven run ends
// with status 3), and leave what was already stored exactly as it was.

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "e2e/GameProcess.h"
#include "support/SimulatedAds.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// Main menu, the daily reward (memory moves ahead of the store), the Play save point, level
// selection, and the normal exit's saves.
constexpr const char* kEarnAndSave =
    "clock =1800000000\n"
    "wait 10.5\n"
    "click Canvas/MainPanel/DailyRewardButton\nframes 2\n"
    "click Canvas/MainPanel/PlayButton\nframes 2\nwait 5.2\nclosead\nframes 2\n"  // a real interstitial skips at 5 s
    "tree\n"
    "quit\n";

// A small tmpfs at `dir`, unmounted at the end; `ok()` is false where mounting is not permitted.
class SmallDisk {
 public:
  SmallDisk(const fs::path& dir, const std::string& size) : dir_(dir) {
    fs::create_directories(dir_);
    mounted_ = ::mount("tmpfs", dir_.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0;
    if (!mounted_) why_ = std::strerror(errno);
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool ok() const { return mounted_; }
  const std::string& why() const { return why_; }
  bool RemountReadOnly() { return ::mount(nullptr, dir_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0; }
  // Writes zeros until the disk says it is full.
  void Fill() const {
    std::ofstream filler(dir_ / "filler", std::ios::binary);
    const std::vector<char> block(4096, 0);
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
    }
  }

 private:
  fs::path dir_;
  bool mounted_ = false;
  std::string why_;
};

// The progress a first session leaves: 50 coins, level selection reached.
void FirstSession(const Installation& game) {
  const RunResult run = game.Play("wait 10.5\nclick Canvas/MainPanel/PlayButton\nframes 2\nclosead\nframes 2\nquit\n");
  ASSERT_TRUE(run.exited && run.status == 0) << run.err;
  ASSERT_TRUE(ReadStored(game.storeFile(), "GameData"));
}

std::string FileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The run played on to the level selection and said, without claiming a save, why nothing was stored;
// being a driven run, it ends with the status of a run whose progress was not saved.
void ExpectPlayedOnWithoutSaving(const RunResult& run, const std::string& reason) {
  ASSERT_FALSE(run.timedOut);
  EXPECT_TRUE(run.exited && run.status == 3) << run.status << " " << run.err;
  ASSERT_FALSE(run.ErrLines().empty());
  EXPECT_EQ(run.ErrLines().back().rfind("hideaway: progress not saved: ", 0), 0u) << run.err;
  EXPECT_NE(run.TreeLine("Canvas/Levels/Level0").find("active=yes"), std::string::npos)
      << "the game should have gone on to the level selection";
  EXPECT_TRUE(run.Events("store").empty()) << "no write can have been committed";
  EXPECT_NE(run.TreeLine("SaveNotice/Bar/Text").find("Progress not saved"), std::string::npos)
      << "the player is told on screen";
  EXPECT_FALSE(run.LastLog("Game data saved: ")) << "a failed save reported as done";
  EXPECT_FALSE(run.LastLog("Analytics flags saved: ")) << "a failed save reported as done";
  EXPECT_TRUE(run.LastLog("Game data could not be saved"));
  bool named = false;
  for (const Json& line : run.Events("log"))
    named = named || (line.value("level", "") == "error" && line.value("text", "").find(reason) != std::string::npos);
  EXPECT_TRUE(named) << "no error line names the cause '" << reason << "':\n" << run.err;
}

std::vector<std::string> Args(const Installation& game, const fs::path& dataDir, const std::string& script) {
  return {"--headless",
          "--data-dir",
          dataDir.string(),
          "--seed",
          "1",
          "--script",
          game.WriteScript(script).string(),
          "--trace",
          game.traceFile().string()};
}

TEST(E2eUnwritableDataTest, AFileInTheWayOfTheDataFolder) {
  struct Case {
    const char* what;
    std::function<fs::path(const fs::path& file)> dataDir;  // from a plain file in the scratch folder
  };
  const Case cases[] = {
      {"the data folder is a file", [](const fs::path& file) { return file; }},
      {"a folder on the way is a file", [](const fs::path& file) { return file / "hideaway"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Installation game;
    const fs::path file = game.Scratch() / "not-a-folder";
    std::ofstream(file) << "keep me";
    const RunResult run = game.Run(Args(game, c.dataDir(file), kEarnAndSave));
    ExpectPlayedOnWithoutSaving(run, "Not a directory");
    EXPECT_EQ(FileBytes(file), "keep me");
  }
}

TEST(E2eUnwritableDataTest, AReadOnlyFolderKeepsTheStoredProgress) {
  Installation game;
  FirstSession(game);
  const std::string before = FileBytes(game.storeFile());
  const auto stored = ReadStored(game.storeFile(), "GameData");

  // Root writes through permission bits, so as root the folder is a read-only mount instead.
  const fs::path folder = game.Scratch() / "read-only";
  SmallDisk disk(folder, "1m");
  if (::geteuid() == 0) {
    if (!disk.ok()) GTEST_SKIP() << "running as root, and a read-only tmpfs cannot be mounted here: " << disk.why();
    fs::copy_file(game.storeFile(), folder / "progress.sqlite");
    testing_support::UseSimulatedAds(folder);
    ASSERT_TRUE(disk.RemountReadOnly()) << std::strerror(errno);
  } else {
    fs::create_directories(folder);
    fs::copy_file(game.storeFile(), folder / "progress.sqlite");
    testing_support::UseSimulatedAds(folder);
    fs::permissions(folder / "progress.sqlite", fs::perms::owner_read);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  }

  const RunResult run = game.Run(Args(game, folder, kEarnAndSave));
  ExpectPlayedOnWithoutSaving(run, "readonly");
  EXPECT_TRUE(run.LastLog("Game data loaded from the store")) << "the stored progress should still load";
  EXPECT_EQ(FileBytes(folder / "progress.sqlite"), before);
  EXPECT_EQ(ReadStored(folder / "progress.sqlite", "GameData")->text, stored->text);
  if (::geteuid() != 0) fs::permissions(folder, fs::perms::owner_all);
}

TEST(E2eUnwritableDataTest, AFullDiskKeepsTheStoredProgressAndSavesOnceThereIsRoom) {
  Installation game;
  FirstSession(game);
  const auto stored = ReadStored(game.storeFile(), "GameData");

  const fs::path folder = game.Scratch() / "full";
  SmallDisk disk(folder, "256k");  // room for the write-ahead log and its index once the filler goes
  if (!disk.ok()) GTEST_SKIP() << "a small tmpfs cannot be mounted here (needs mount permission): " << disk.why();
  fs::copy_file(game.storeFile(), folder / "progress.sqlite");
  testing_support::UseSimulatedAds(folder);
  disk.Fill();

  const RunResult full = game.Run(Args(game, folder, kEarnAndSave));
  ExpectPlayedOnWithoutSaving(full, "full");
  EXPECT_EQ(IntegrityCheck(folder / "progress.sqlite"), "ok");
  EXPECT_EQ(ReadStored(folder / "progress.sqlite", "GameData")->text, stored->text);

  // With room again, the same session stores its progress: the reward's coins on top of the 50.
  fs::remove(folder / "filler");
  const RunResult roomy = game.Run(Args(game, folder, kEarnAndSave));
  ASSERT_TRUE(roomy.exited && roomy.status == 0) << roomy.err;
  const Json data = Json::parse(ReadStored(folder / "progress.sqlite", "GameData")->text);
  EXPECT_EQ(data["Coins"], 100);
  EXPECT_EQ(IntegrityCheck(folder / "progress.sqlite"), "ok");
}

}  // namespace
}  // namespace e2e
