#include "core/PersistentDataManager.h"

#include <algorithm>

#include "core/Registration.h"
#include "platform/core/Engine.h"
#include "platform/json/JsonRecord.h"

engine::Ref<PersistentDataManager> PersistentDataManager::instance;

const engine::BehaviourClass& PersistentDataManager::Class() const {
  static const auto cls = engine::DefineBehaviour<PersistentDataManager>(
      "PersistentDataManager", {{"SaveData", &PersistentDataManager::SaveData},
                                {"SaveAnalyticsData", &PersistentDataManager::SaveAnalyticsData},
                                {"LoadData", &PersistentDataManager::LoadData},
                                {"LoadAnalyticsData", &PersistentDataManager::LoadAnalyticsData}});
  return cls;
}

void PersistentDataManager::Awake() { GetInstance(); }

void PersistentDataManager::GetInstance() { RegisterProcessWide(*this, instance); }

void PersistentDataManager::Start() {
  LoadData();
  LoadAnalyticsData();
}

void PersistentDataManager::OnApplicationQuit() {
  if (instance != this) return;
  SaveData();
  SaveAnalyticsData();
}

// A write the store refused (full disk, read-only folder) has been logged by the store; the records
// stay in memory, the stored ones stay as they were, and the next save point tries again.
void PersistentDataManager::SaveData() {
  auto& store = engine().store;
  if (!store.SetString(kGameDataKey, engine::ToJson(*gameData))) {
    engine().log.Warning("Game data could not be saved; the stored progress is unchanged.");
    return;
  }
  engine().log.Info("Game data saved: " + store.GetString(kGameDataKey));
}

void PersistentDataManager::SaveAnalyticsData() {
  auto& store = engine().store;
  GAString = engine::ToJson(*_GA);
  if (!store.SetString(kAnalyticsKey, GAString)) {
    engine().log.Warning("Analytics flags could not be saved; the stored flags are unchanged.");
    return;
  }
  engine().log.Info("Analytics flags saved: " + store.GetString(kAnalyticsKey));
}

void PersistentDataManager::LoadData() {
  std::string error;
  const auto loaded = engine::FromJson<GameData>(engine().store.GetString(kGameDataKey), &error);
  if (!loaded) {
    if (error.empty()) {
      engine().log.Info("Game is played first time. No GameData found.");
    } else {
      // Unreadable progress is left in the store untouched until the next save point overwrites it;
      // the game goes on with the progress it has.
      engine().log.Warning("Stored GameData could not be read (" + error + "); keeping the current progress.");
    }
    return;
  }
  engine().log.Info("Game data loaded from the store.");
  gameData->LevelCompleted = loaded->LevelCompleted;
  gameData->Coins = loaded->Coins;
  gameData->TotalScores = loaded->TotalScores;
  gameData->TotalStars = loaded->TotalStars;
  gameData->FirstTime = loaded->FirstTime;
  // The shared list keeps its length; a shorter stored list leaves the remaining entries as they are.
  const std::size_t count = std::min(gameData->LevelStars.size(), loaded->LevelStars.size());
  if (count < gameData->LevelStars.size())
    engine().log.Warning("Stored GameData has " + std::to_string(loaded->LevelStars.size()) +
                         " level star entries; the others keep their values.");
  for (std::size_t i = 0; i < count; ++i) gameData->LevelStars[i] = loaded->LevelStars[i];
}

void PersistentDataManager::LoadAnalyticsData() {
  std::string error;
  const auto loaded = engine::FromJson<GA>(engine().store.GetString(kAnalyticsKey), &error);
  if (!loaded) {
    if (error.empty()) {
      engine().log.Info("No analytics flags found.");
    } else {
      engine().log.Warning("Stored analytics flags could not be read (" + error + "); keeping the current flags.");
    }
    return;
  }
  engine().log.Info("Analytics flags loaded from the store.");
  _GA->FirstLoading = loaded->FirstLoading;
  _GA->MainMenu = loaded->MainMenu;
  _GA->LevelSelection = loaded->LevelSelection;
}
