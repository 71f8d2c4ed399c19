/*
 * Hands its clip to the sound player once at start; without a player nothing happens.
 */
#include "sound/MusicOnStart.h"

#include "sound/SoundManager.h"

const engine::BehaviourClass& MusicOnStart::Class() const {
  static const auto cls = ENGINE_BEHAVIOUR(MusicOnStart);
  return cls;
}

void MusicOnStart::Start() {
  if (SoundManager* sounds = SoundManager::instance(engine())) sounds->PlayBackgroundMusic(Clip);
}
