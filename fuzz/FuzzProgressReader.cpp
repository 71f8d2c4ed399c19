// The stored progress as the game reads it at start: whatever text the store holds under
// "GameData" goes through PersistentDataManager::LoadData into the shared record.
// Properties: no crash; the shared star list keeps its ten entries; what the reader took in writes
// back out and reads in again unchanged.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "PersistenceFixture.h"
#include "core/Progress.h"
#include "platform/core/Services.h"
#include "platform/json/JsonRecord.h"

namespace {

bool SameProgress(const GameData& a, const GameData& b) {
  return a.LevelCompleted == b.LevelCompleted && a.Coins == b.Coins && a.TotalScores == b.TotalScores &&
         a.TotalStars == b.TotalStars && a.LevelStars == b.LevelStars && a.FirstTime == b.FirstTime;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzzing::PersistenceFixture fixture;
  fixture.gameData = GameData::InitialAsset();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!fixture.host.engine.services().store.SetString(PersistentDataManager::kGameDataKey, text))
    fuzzing::Broken("store write");
  fixture.manager.LoadData();
  if (fixture.gameData.LevelStars.size() != GameData::kLevelCount) fuzzing::Broken("star list changed length");
  if (GameData kept = fixture.gameData; !Progress::Clamp(kept).empty()) fuzzing::Broken("loaded values out of range");
  const auto again = engine::FromJson<GameData>(engine::ToJson(fixture.gameData));
  if (!again || !SameProgress(*again, fixture.gameData)) fuzzing::Broken("progress does not read back as written");
  return 0;
}
