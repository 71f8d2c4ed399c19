// A clip's file as the loader finds it on disk: whole, or cut short by a copy that stopped (inside
// a page or exactly between two), or with bytes changed. Every fault is refused with the file named,
// so the game says once which sound it plays without, instead of playing part of it in silence.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/audio/ClipFile.h"
#include "scenes/Content.h"
#include "support/TempFolder.h"

namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

std::string ClipFileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ClipFileTest, AClipCutShortOrDamagedIsRefusedNamingItsFile) {
  const ClipSet clips;
  const fs::path whole = engine::ClipPath(HIDEAWAY_SOUND_DIR, clips.gamePlay.name);
  const std::string bytes = ClipFileBytes(whole);
  const std::size_t lastPage = bytes.rfind("OggS");
  ASSERT_NE(lastPage, std::string::npos);
  ASSERT_GT(lastPage, bytes.size() / 2) << "the music spans many pages";

  std::string error;
  const auto read = engine::ReadClipFile(whole, error);
  ASSERT_TRUE(read.has_value()) << error;
  EXPECT_GT(read->frames(), 0u);

  std::string flipped = bytes;
  flipped[bytes.size() / 2] = static_cast<char>(flipped[bytes.size() / 2] ^ 0x5a);
  struct Case {
    const char* what;
    std::string bytes;
    const char* said;
  };
  const Case cases[] = {
      {"cut inside a page", bytes.substr(0, bytes.size() / 2), "is cut short"},
      {"cut between two pages, the last one gone", bytes.substr(0, lastPage), "is cut short"},
      {"a byte changed", flipped, "is damaged"},
      {"cut inside its headers", bytes.substr(0, 200), "not an Ogg Vorbis file"},
      {"empty", "", "not an Ogg Vorbis file"},
  };
  testing_support::TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = folder.Path() / "clip.ogg";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
    error.clear();
    EXPECT_FALSE(engine::ReadClipFile(file, error).has_value());
    EXPECT_THAT(error, HasSubstr(file.string()));
    EXPECT_THAT(error, HasSubstr(c.said));
  }
}

}  // namespace
