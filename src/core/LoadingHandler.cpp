/*
 * Runs the wait between two scenes as a coroutine started after a short delay. The load is held
 * back from activating while its progress picks the picture, and the loop ends once the operation
 * reports done.
 */
#include "core/LoadingHandler.h"

#include "core/GameManager.h"
#include "platform/core/Engine.h"

const engine::BehaviourClass& LoadingHandler::Class() const {
  static const auto cls = ENGINE_BEHAVIOUR(LoadingHandler, Load);
  return cls;
}

void LoadingHandler::Start() {
  engine().SetTimeScale(1);
  Invoke(&LoadingHandler::Load, kStartDelay);
  GameManager::instance->LoadingStart();
}

void LoadingHandler::Load() { StartCoroutine(LoadScene()); }

engine::Routine LoadingHandler::LoadScene() {
  auto operation = engine().scenes.LoadSceneAsync("GamePlay");
  // With no operation there is nothing to wait on, so the coroutine ends here.
  if (!operation) {
    GameManager::MissingScene(engine(), "GamePlay");
    co_return;
  }
  operation->allowSceneActivation = false;
  while (!operation->isDone()) {
    const float progress = operation->progress();
    const float percent = progress * 100;
    if (percent <= 30) {
      IceCream->sprite = Image0;
    } else if (percent <= 70) {
      // Between 70 percent and 0.9 no branch matches, so this picture stays.
      IceCream->sprite = Image1;
    } else if (progress >= 0.9f) {
      IceCream->sprite = Image2;
      co_await engine::WaitForSeconds(kReadyHold);
      operation->allowSceneActivation = true;
    }
    co_await engine::NextFrame();
  }
}
