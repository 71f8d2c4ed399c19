#pragma once
// Starts a scene's music through the sound player when the scene starts: the boot screen opens on
// the menu music, which then carries on into the menu without a restart.

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

class MusicOnStart : public engine::Behaviour {
 public:
  const engine::AudioClip* Clip = nullptr;

  const engine::BehaviourClass& Class() const override;
  void Start() override;
};
