#pragma once
// Moves the progress record and the analytics flags to and from the key-value store.

#include <string>

#include "core/GameData.h"
#include "platform/core/Behaviour.h"

class PersistentDataManager : public engine::Behaviour {
 public:
  static engine::Ref<PersistentDataManager> instance;

  GameData* gameData = nullptr;
  GA* _GA = nullptr;
  std::string GAString;

  static constexpr const char* kGameDataKey = "GameData";
  static constexpr const char* kAnalyticsKey = "GameAnalytics";

  void SaveData();
  void SaveAnalyticsData();
  void LoadData();
  void LoadAnalyticsData();

  const engine::BehaviourClass& Class() const override;
  void Awake() override;
  void Start() override;
  void OnApplicationQuit() override;

 private:
  void GetInstance();
};
