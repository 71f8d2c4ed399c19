#pragma once
// The game's ten clips, held by a scene object of each scene that plays sounds.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMix.h"
#include "platform/core/Behaviour.h"

class AudioClipsSource : public engine::Behaviour {
 public:
  static engine::Ref<AudioClipsSource> Instance;

  const engine::AudioClip* MainMenuClip = nullptr;
  const engine::AudioClip* GamePlayClip = nullptr;
  const engine::AudioClip* GenericButtonClick = nullptr;
  const engine::AudioClip* Interact = nullptr;
  const engine::AudioClip* LockButtonClick = nullptr;
  const engine::AudioClip* LevelFailedClip = nullptr;
  const engine::AudioClip* LevelSuccessClip = nullptr;
  const engine::AudioClip* PlayerDeath = nullptr;
  const engine::AudioClip* GunFire = nullptr;
  const engine::AudioClip* StarsCollect = nullptr;

  // The bus a clip of the set plays on: the interface's sounds, apart from those of the world
  // (a tap on a thing, a shot) and of the threat (the player's death).
  engine::Bus BusOf(const engine::AudioClip* clip) const;

  const engine::BehaviourClass& Class() const override;
  void Awake() override;
};
