/*
 * First-time events go through SendOnce, which checks and raises a flag in the `_GA` record; level
 * events go out on every call through SendLevelEvent. `_GA` must be set before a first-time method
 * is called, and ModeSelected before each level event, because sending clears it.
 */
#include "analytics/AnalyticsManager.h"

#include "platform/core/Registration.h"
#include "platform/core/Services.h"

namespace KestrionAnalytics {

using engine::ProgressionStatus;

engine::Ref<AnalyticsManager> AnalyticsManager::instance;

const engine::BehaviourClass& AnalyticsManager::Class() const {
  static const auto cls = ENGINE_BEHAVIOUR(AnalyticsManager, GA_FirstLoading, GA_MainMenu, GA_LevelSelection,
                                           GA_GamePlayStart, GA_LevelComplete, GA_LevelFail);
  return cls;
}

void AnalyticsManager::Awake() { RegisterProcessWide(*this, instance); }

void AnalyticsManager::Start() { engine().services().analytics.Initialize(); }

int AnalyticsManager::GetLevelNumber() const {
  // Without levelInPlay the level counts as 0. Level 4 is reported as 5 when counting starts from
  // 0, otherwise as 4.
  return (levelInPlay ? levelInPlay() : 0) + (isLevelStartingFrom0 ? 1 : 0);
}

void AnalyticsManager::SendOnce(bool& flag, const char* progression) {
  if (flag) return;
  // Raised before saveFlags runs, so the stored record already includes this event.
  flag = true;
  engine().services().analytics.AddProgressionEvent(ProgressionStatus::Start, progression);
  if (saveFlags) saveFlags();
}

void AnalyticsManager::GA_FirstLoading() { SendOnce(_GA->FirstLoading, "First_Loading"); }
void AnalyticsManager::GA_MainMenu() { SendOnce(_GA->MainMenu, "Main_Menu"); }
void AnalyticsManager::GA_LevelSelection() { SendOnce(_GA->LevelSelection, "Level_Selection"); }

void AnalyticsManager::SendLevelEvent(ProgressionStatus status, const std::string& prefix, const std::string& suffix) {
  // With mode 2 and level 4 counted from 0, GA_LevelComplete sends "Mode2" and "Level5Completed".
  LevelSelected = GetLevelNumber();
  engine().services().analytics.AddProgressionEvent(status, "Mode" + std::to_string(ModeSelected),
                                                    prefix + std::to_string(LevelSelected) + suffix);
  ModeSelected = 0;
  LevelSelected = 0;
}

void AnalyticsManager::GA_GamePlayStart() { SendLevelEvent(ProgressionStatus::Start, "GameplayStartWithLevel", ""); }
void AnalyticsManager::GA_LevelComplete() { SendLevelEvent(ProgressionStatus::Complete, "Level", "Completed"); }
void AnalyticsManager::GA_LevelFail() { SendLevelEvent(ProgressionStatus::Fail, "Level", "Failed"); }

}  // namespace KestrionAnalytics
