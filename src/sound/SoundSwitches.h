#pragma once
// Whether the player's switches let the world's sounds play: effects, and the music's layers.
// They live in the sound player, made once the menu has played; without it nothing plays.

#include "platform/core/Engine.h"
#include "sound/SoundManager.h"

namespace soundswitches {

inline bool EffectsOn(engine::Engine& engine) {
  const SoundManager* sounds = SoundManager::instance(engine);
  return sounds && sounds->EnableSounds() && sounds->EffectsEnabled();
}

inline bool MusicOn(engine::Engine& engine) {
  const SoundManager* sounds = SoundManager::instance(engine);
  return sounds && sounds->EnableSounds() && sounds->MusicEnabled();
}

}  // namespace soundswitches
