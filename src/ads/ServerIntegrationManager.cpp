/*
 * Turns the downloaded configuration texts into the typed fields of MonetizationData. Awake runs
 * the blocking download, then one pass over the key table converts each text by its key's kind.
 */
#include "ads/ServerIntegrationManager.h"

#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

#include "ads/AdTiers.h"
#include "platform/core/Engine.h"

const engine::BehaviourClass& ServerIntegrationManager::Class() const {
  static const auto cls = ENGINE_BEHAVIOUR(ServerIntegrationManager, GdataInititalizationFromServer);
  return cls;
}

void ServerIntegrationManager::Awake() { GdataInititalizationFromServer(); }

bool ServerIntegrationManager::IsTestingCheckSetFromServer(const std::string& ServerData) {
  return ServerData == "true";
}

// The match is exact. 0 is taken by the placement network, so the name at index 0 of the tier
// table gives 1, the next gives 2; an empty or unknown text gives `value`.
int ServerIntegrationManager::PrioritySetFromServer(const std::string& ServerData, int value) {
  if (ServerData == "Unity") return 0;  // the placement network
  for (std::size_t index = 0; index < kUnitTierNames.size(); ++index)
    if (ServerData == kUnitTierNames[index]) return static_cast<int>(index) + 1;
  return value;
}

// An empty text counts as on, the opposite of the testing switch, where it counts as off.
bool ServerIntegrationManager::ChecksSetFromServer(const std::string& ServerData) { return ServerData != "false"; }

void ServerIntegrationManager::ReadKey(const AdConfigKey& key, const std::string& ServerData, MonetizationData& data) {
  switch (key.kind) {
    case AdConfigKind::TestingSwitch: data.*key.flag = IsTestingCheckSetFromServer(ServerData); return;
    case AdConfigKind::Priority: data.*key.tier = PrioritySetFromServer(ServerData, key.fallBack); return;
    case AdConfigKind::Switch: data.*key.flag = ChecksSetFromServer(ServerData); return;
  }
}

void ServerIntegrationManager::GdataInititalizationFromServer() {
  if (!MData) {
    engine().log.Warning("ServerIntegrationManager has no MonetizationData to fill.");
    return;
  }
  const std::optional<ServerDataAds> read = _download_serialized_json_data<ServerDataAds>(URL, engine().log, Timeouts);
  if (!read) return;
  const ServerDataAds& ServerData = *read;

  // Each key holds member pointers to its source text and its target field, so a new key of an
  // existing kind needs no code here.
  for (const AdConfigKey& key : AdConfigKeys()) ReadKey(key, ServerData.*key.text, *MData);

  engine().trace.EmitObject("config", MData->TraceFields());
}
