/*
 * Publishes a scene's clip holder through a shared reference and sorts its clips onto mix buses,
 * which SoundManager asks for when it plays an effect.
 */
#include "sound/AudioClipsSource.h"

#include "platform/core/Engine.h"

engine::Ref<AudioClipsSource> AudioClipsSource::Instance;

const engine::BehaviourClass& AudioClipsSource::Class() const {
  static const auto cls = ENGINE_BEHAVIOUR(AudioClipsSource);
  return cls;
}

void AudioClipsSource::Awake() {
  if (!Instance) {
    Instance = engine::Ref<AudioClipsSource>(*this);
  } else {
    engine().DontDestroyOnLoad(gameObject());
  }
}

engine::Bus AudioClipsSource::BusOf(const engine::AudioClip* clip) const {
  // Checking clip first keeps a null argument from matching a slot left unset.
  if (clip && (clip == Interact || clip == GunFire)) return engine::Bus::Effects;
  if (clip && clip == PlayerDeath) return engine::Bus::Threat;
  return engine::Bus::Interface;
}
