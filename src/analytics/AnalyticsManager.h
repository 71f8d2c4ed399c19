#pragma once
// Starts the analytics SDK and turns six game moments into progression events.
//
// Errors, in analytics: the SDK drops an event it cannot take (before initialisation, a service out
// of reach) with one warning line; the game never waits for it or hears of it.

#include <string>

#include "core/GameData.h"
#include "platform/analytics/AnalyticsSdk.h"
#include "platform/core/Behaviour.h"

namespace KestrionAnalytics {

class AnalyticsManager : public engine::Behaviour {
 public:
  static engine::Ref<AnalyticsManager> instance;

  GA* _GA = nullptr;
  int ModeSelected = 0;
  int LevelSelected = 0;
  bool isLevelStartingFrom0 = true;

  void GA_FirstLoading();
  void GA_MainMenu();
  void GA_LevelSelection();
  void GA_GamePlayStart();
  void GA_LevelComplete();
  void GA_LevelFail();
  int GetLevelNumber() const;

  const engine::BehaviourClass& Class() const override;
  void Awake() override;
  void Start() override;

 private:
  void SendOnce(bool& flag, const char* progression);
  void SendLevelEvent(engine::ProgressionStatus status, const std::string& prefix, const std::string& suffix);
};

}  // namespace KestrionAnalytics
