// --set KEY=VALUE end to end: each value is stored before the game starts, typed as the settings
// panel stores it, and read back as the player's choice by the next run.

#include <gtest/gtest.h>

#include "e2e/GameProcess.h"

namespace e2e {
namespace {

TEST(E2eSetOptionTest, EachSettingIsStoredAsThePlayersChoiceBeforeTheGameStarts) {
  Installation game;
  const RunResult run = game.Run({"--headless", "--data-dir", game.dataDir().string(), "--quit-after", "0.2", "--set",
                                  "settings.musicVolume=0", "--set=settings.fieldOfView=90", "--set",
                                  "settings.quality=medium", "--set", "settings.musicVolume=35"});
  ASSERT_FALSE(run.timedOut);
  ASSERT_EQ(run.status, 0) << run.err;
  struct Expected {
    const char* key;
    const char* type;
    const char* text;
  };
  for (const Expected& e :
       {Expected{"settings.musicVolume", "integer", "35"},  // the last one given counts
        Expected{"settings.fieldOfView", "integer", "90"}, Expected{"settings.quality", "text", "medium"}}) {
    SCOPED_TRACE(e.key);
    const auto stored = ReadStored(game.storeFile(), e.key);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->type, e.type);
    EXPECT_EQ(stored->text, e.text);
  }
  // Stored as a choice would be: no warning that a stored value could not be read.
  EXPECT_EQ(run.err.find("cannot be read"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace e2e
