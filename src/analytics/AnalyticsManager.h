#pragma once
// Starts the analytics SDK and turns six game moments into progression events.
//
// Errors, in analytics: the SDK drops an event it cannot take (before initialisation, a service out
// of reach) with one warning line; the game never waits for it or hears of it.

#include <string>

#include <functional>

#include "analytics/AnalyticsFlags.h"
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
  // The level in play (as the game manager counts it, from 0) and the keeping of `_GA` in the
  // store, both handed over by the boot scene's builder.
  std::function<int()> levelInPlay;
  std::function<void()> saveFlags;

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
