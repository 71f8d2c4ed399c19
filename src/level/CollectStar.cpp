/*
 * The player's touch raises the controller's star count, plays the pick-up sound and destroys the
 * object, and that destruction leads to OnDestroy, which asks the controller for the effect.
 */
#include "level/CollectStar.h"

#include "level/GamePlayHandler.h"
#include "platform/core/Engine.h"
#include "sound/AudioClipsSource.h"
#include "sound/SoundManager.h"

const engine::BehaviourClass& CollectStar::Class() const {
  static const auto cls = ENGINE_BEHAVIOUR(CollectStar);
  return cls;
}

void CollectStar::OnTriggerEnter(engine::GameObject& other) {
  // A star already marked as destroyed is passed over, so a second contact before its removal
  // cannot count it twice.
  if (!other.CompareTag("Player") || gameObject().IsDestroyed()) return;
  if (GamePlayHandler::instance) ++GamePlayHandler::instance->StarsCollected;
  if (const AudioClipsSource* clips = AudioClipsSource::Instance.Get())
    if (auto* sounds = SoundManager::instance(engine())) sounds->PlayEffect(clips->StarsCollect);
  engine().Destroy(gameObject());
}

void CollectStar::OnDestroy() {
  // A controller already gone (the scene is unloading) has no effect to show.
  if (GamePlayHandler::instance) GamePlayHandler::instance->InstantiateStarParticle();
}
