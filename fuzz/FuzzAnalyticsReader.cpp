// The stored analytics flags as the game reads them at start: the text under "GameAnalytics"
// through PersistentDataManager::LoadAnalyticsData. Properties: no crash; the flags read back
// unchanged from what the saver writes.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "PersistenceFixture.h"
#include "platform/core/Services.h"
#include "platform/json/JsonRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzzing::PersistenceFixture fixture;
  fixture.flags = GA{};
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!fixture.host.engine.services().store.SetString(PersistentDataManager::kAnalyticsKey, text))
    fuzzing::Broken("store write");
  fixture.manager.LoadAnalyticsData();
  fixture.manager.SaveAnalyticsData();
  const auto again = engine::FromJson<GA>(fixture.manager.GAString);
  if (!again || again->FirstLoading != fixture.flags.FirstLoading || again->MainMenu != fixture.flags.MainMenu ||
      again->LevelSelection != fixture.flags.LevelSelection)
    fuzzing::Broken("flags do not read back as written");
  return 0;
}
