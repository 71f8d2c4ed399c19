/*
 * Runs three timers from one start: the screen hook, the first-run reset, and the bar whose
 * completion changes the scene. The reset delay is shorter than the bar, so a fresh record is
 * ready before the menu.
 */
#include "core/StartLoading.h"

#include "core/GameManager.h"
#include "core/Progress.h"
#include "platform/core/Engine.h"
#include "platform/tween/Tweens.h"

const engine::BehaviourClass& StartLoading::Class() const {
  static const auto cls = ENGINE_BEHAVIOUR(StartLoading, ShowNecessary, ResetGData);
  return cls;
}

void StartLoading::Start() {
  Invoke(&StartLoading::ShowNecessary, kFirstScreenHookDelay);
  Invoke(&StartLoading::ResetGData, kFirstRunResetDelay);
  engine::DoFillAmount(*LoadingFilImage, 1.0f, kBarSeconds).OnComplete([] {
    GameManager::instance->ChangeScene("MainMenu");
  });
}

void StartLoading::ShowNecessary() { GameManager::instance->FirstLoadingStart(); }

void StartLoading::ResetGData() {
  if (!Gdata->FirstTime) return;
  Progress::ResetForFirstRun(*Gdata);
}
