#include "ads/ServerIntegrationManager.h"

#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"

namespace {

// Index is the tier number.
constexpr std::array<std::string_view, 7> kTierNames = {"Unity",    "UltraHigh", "SuperHigh", "SimpleHigh",
                                                        "SuperMed", "SimpleMed", "SimpleLow"};

}  // namespace

const engine::BehaviourClass& ServerIntegrationManager::Class() const {
  static const auto cls = engine::DefineBehaviour<ServerIntegrationManager>(
      "ServerIntegrationManager",
      {{"GdataInititalizationFromServer", &ServerIntegrationManager::GdataInititalizationFromServer}});
  return cls;
}

void ServerIntegrationManager::Awake() { GdataInititalizationFromServer(); }

bool ServerIntegrationManager::IsTestingCheckSetFromServer(const std::string& ServerData) {
  return ServerData == "true";
}

int ServerIntegrationManager::PrioritySetFromServer(const std::string& ServerData, int value) {
  for (std::size_t tier = 0; tier < kTierNames.size(); ++tier)
    if (ServerData == kTierNames[tier]) return static_cast<int>(tier);
  return value;
}

bool ServerIntegrationManager::ChecksSetFromServer(const std::string& ServerData) { return ServerData != "false"; }

void ServerIntegrationManager::GdataInititalizationFromServer() {
  if (!MData) {
    engine().log.Warning("ServerIntegrationManager has no MonetizationData to fill.");
    return;
  }
  const std::optional<ServerDataAds> read = _download_serialized_json_data<ServerDataAds>(URL, engine().log, Timeouts);
  if (!read) return;
  const ServerDataAds& ServerData = *read;

  MData->isTesting = IsTestingCheckSetFromServer(ServerData.isTesting);
  MData->PI1 = PrioritySetFromServer(ServerData.PI1, 1);
  MData->PI2 = PrioritySetFromServer(ServerData.PI2, 2);
  MData->PI3 = PrioritySetFromServer(ServerData.PI3, 3);
  MData->PI4 = PrioritySetFromServer(ServerData.PI4, 4);
  MData->PI5 = PrioritySetFromServer(ServerData.PI5, 5);
  MData->PI6 = PrioritySetFromServer(ServerData.PI6, 6);
  MData->PI7 = PrioritySetFromServer(ServerData.PI7, 0);
  MData->PB1 = PrioritySetFromServer(ServerData.PB1, 1);
  MData->PB2 = PrioritySetFromServer(ServerData.PB2, 2);
  MData->PB3 = PrioritySetFromServer(ServerData.PB3, 3);
  MData->PB4 = PrioritySetFromServer(ServerData.PB4, 4);
  MData->PB5 = PrioritySetFromServer(ServerData.PB5, 5);
  MData->PB6 = PrioritySetFromServer(ServerData.PB6, 6);
  MData->PR1 = PrioritySetFromServer(ServerData.PR1, 1);
  MData->PR2 = PrioritySetFromServer(ServerData.PR2, 2);
  MData->PR3 = PrioritySetFromServer(ServerData.PR3, 3);
  MData->PR4 = PrioritySetFromServer(ServerData.PR4, 4);
  MData->PR5 = PrioritySetFromServer(ServerData.PR5, 5);
  MData->PR6 = PrioritySetFromServer(ServerData.PR6, 6);
  MData->PR7 = PrioritySetFromServer(ServerData.PR7, 0);
  MData->PBB1 = PrioritySetFromServer(ServerData.PBB1, 1);
  MData->PBB2 = PrioritySetFromServer(ServerData.PBB2, 2);
  MData->PBB3 = PrioritySetFromServer(ServerData.PBB3, 3);
  MData->PBB4 = PrioritySetFromServer(ServerData.PBB4, 4);
  MData->PBB5 = PrioritySetFromServer(ServerData.PBB5, 5);
  MData->PBB6 = PrioritySetFromServer(ServerData.PBB6, 6);
  MData->PlayBtnInt = ChecksSetFromServer(ServerData.PlayBtnInt);
  MData->LevelBtnInt = ChecksSetFromServer(ServerData.LevelBtnInt);
  MData->CompleteInt = ChecksSetFromServer(ServerData.CompleteInt);
  MData->FailInt = ChecksSetFromServer(ServerData.FailInt);
  MData->PauseBtnInt = ChecksSetFromServer(ServerData.PauseBtnInt);
  MData->HomeBtnInt = ChecksSetFromServer(ServerData.HomeBtnInt);
  MData->ExitBtnInt = ChecksSetFromServer(ServerData.ExitBtnInt);
  MData->RewardedVideo = ChecksSetFromServer(ServerData.RewardedVideo);
  MData->AppOpen = ChecksSetFromServer(ServerData.AppOpen);
  MData->FirstSceneB = ChecksSetFromServer(ServerData.FirstSceneB);
  MData->MainMenuB = ChecksSetFromServer(ServerData.MainMenuB);
  MData->SettingB = ChecksSetFromServer(ServerData.SettingB);
  MData->InfoB = ChecksSetFromServer(ServerData.InfoB);
  MData->ExitB = ChecksSetFromServer(ServerData.ExitB);
  MData->StoreB = ChecksSetFromServer(ServerData.StoreB);
  MData->LoadingB = ChecksSetFromServer(ServerData.LoadingB);
  MData->LevelSelectionB = ChecksSetFromServer(ServerData.LevelSelectionB);
  MData->ModeSelectionB = ChecksSetFromServer(ServerData.ModeSelectionB);
  MData->CharacterSelectionB = ChecksSetFromServer(ServerData.CharacterSelectionB);
  MData->GarageSelectionB = ChecksSetFromServer(ServerData.GarageSelectionB);
  MData->GamePlayB = ChecksSetFromServer(ServerData.GamePlayB);
  MData->PauseB = ChecksSetFromServer(ServerData.PauseB);
  MData->CompleteB = ChecksSetFromServer(ServerData.CompleteB);
  MData->FailB = ChecksSetFromServer(ServerData.FailB);
  MData->WatchVideoB = ChecksSetFromServer(ServerData.WatchVideoB);
  MData->OtherSceneB = ChecksSetFromServer(ServerData.OtherSceneB);
  MData->FirstSceneBB = ChecksSetFromServer(ServerData.FirstSceneBB);
  MData->SettingBB = ChecksSetFromServer(ServerData.SettingBB);
  MData->InfoBB = ChecksSetFromServer(ServerData.InfoBB);
  MData->ExitBB = ChecksSetFromServer(ServerData.ExitBB);
  MData->StoreBB = ChecksSetFromServer(ServerData.StoreBB);
  MData->LoadingBB = ChecksSetFromServer(ServerData.LoadingBB);
  MData->LevelSelectionBB = ChecksSetFromServer(ServerData.LevelSelectionBB);
  MData->ModeSelectionBB = ChecksSetFromServer(ServerData.ModeSelectionBB);
  MData->CharacterSelectionBB = ChecksSetFromServer(ServerData.CharacterSelectionBB);
  MData->GarageSelectionBB = ChecksSetFromServer(ServerData.GarageSelectionBB);
  MData->PauseBB = ChecksSetFromServer(ServerData.PauseBB);
  MData->CompleteBB = ChecksSetFromServer(ServerData.CompleteBB);
  MData->FailBB = ChecksSetFromServer(ServerData.FailBB);
  MData->WatchVideoBB = ChecksSetFromServer(ServerData.WatchVideoBB);
  MData->OtherSceneBB = ChecksSetFromServer(ServerData.OtherSceneBB);

  engine().trace.EmitObject("config", MData->TraceFields());
}
