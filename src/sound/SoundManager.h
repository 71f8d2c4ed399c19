/*
 * Keeps the state of the game's sound player, which other code finds through the instance lookup
 * inherited from the base class. Music and effects each have a source, a volume and a switch, and
 * a master switch stands over both. The getters return each switch as it is, so a caller asking
 * whether something may sound must combine the master with the matching one, as the helpers in
 * soundswitches do.
 */
#pragma once
// Plays one music track at a time and overlapping sound effects.
//
// Errors, in the sound: a missing clip, source or device plays nothing, silently.

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "sound/SingletonSounds.h"

class SoundManager : public SingletonSounds<SoundManager> {
 public:
  static constexpr const char* kClassName = "SoundManager";
  static constexpr const char* Storage_KEY = "sounds_settings_key";

  void PlayBackgroundMusic(const engine::AudioClip* clip);
  void StopBackgroundMusic(const engine::AudioClip* clip);
  void PlayEffect(const engine::AudioClip* clip);
  void PlayEffect(const engine::AudioClip* clip, bool status);
  void StopEffect(const engine::AudioClip* clip);
  void PlayVocal(const engine::AudioClip* clip);
  bool IsEffectsPlaying() const;
  void Play();
  // Stop and Pause have the same effect: both turn the master switch off and leave the music and
  // effects switches alone, so one Resume undoes either.
  void Stop() { SetEnableSounds(false); }
  void Pause() { SetEnableSounds(false); }
  void Resume() { SetEnableSounds(true); }

  bool EnableSounds() const { return _soundEnabled; }
  void SetEnableSounds(bool value);
  bool MusicEnabled() const { return _musicEnabled; }
  void SetMusicEnabled(bool value);
  bool EffectsEnabled() const { return _effectEnabled; }
  void SetEffectsEnabled(bool value);
  void SetEffectsVolume(float value);
  void SetMusicVolume(float value);
  const engine::AudioClip* DefaultBGClip() const { return _defaultBGClip; }
  void SetDefaultBGClip(const engine::AudioClip* clip) { _defaultBGClip = clip; }

  engine::AudioSource* musicSource() const { return _BGAudioSource; }
  engine::AudioSource* effectsSource() const { return _FGAudioSource; }

  const engine::BehaviourClass& Class() const override;
  void Awake() override;

 private:
  const engine::AudioClip* _defaultBGClip = nullptr;
  bool _soundEnabled = true;
  bool _effectEnabled = true;
  bool _musicEnabled = true;
  engine::AudioSource* _BGAudioSource = nullptr;
  engine::AudioSource* _FGAudioSource = nullptr;
  float _effectsVolume = 1;
  float _musicVolume = 1;
};
