/*
 * Plays music and effects through two audio sources, one for each, and keeps the player's sound
 * settings. Awake creates both sources without a later null check, so it must run before any call
 * that plays, stops or switches sound. The on/off switches enable or disable the sources
 * themselves, while the volumes go to the engine's mix.
 */
#include "sound/SoundManager.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/core/Services.h"
#include "sound/AudioClipsSource.h"

const engine::BehaviourClass& SoundManager::Class() const {
  static const auto cls = engine::DefineBehaviour<SoundManager>(kClassName, {{"Play", &SoundManager::Play},
                                                                             {"Stop", &SoundManager::Stop},
                                                                             {"Pause", &SoundManager::Pause},
                                                                             {"Resume", &SoundManager::Resume}});
  return cls;
}

namespace {
// "True" or "False" in any letter case, surrounding blanks ignored.
std::optional<bool> ParseFlag(std::string text) {
  // Taking unsigned char matters: std::isspace is undefined for negative char values other than
  // EOF.
  auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
  // The backward search stops at the last non-blank, and base() points just past it. "True "
  // therefore loses only its final blank, and a text of blanks alone is already empty here and
  // ends as nullopt.
  text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  if (text == "true") return true;
  if (text == "false") return false;
  return std::nullopt;
}
}  // namespace

void SoundManager::Awake() {
  _FGAudioSource = &gameObject().AddComponent<engine::AudioSource>();
  _FGAudioSource->label = "(AudioSource)FG";
  _FGAudioSource->bus = engine::Bus::Interface;
  _BGAudioSource = &gameObject().AddComponent<engine::AudioSource>();
  _BGAudioSource->label = "(AudioSource)BG";
  _BGAudioSource->bus = engine::Bus::Music;
  // The current value serves as the fallback text, and a text that ParseFlag cannot read leaves
  // the field as it was.
  const std::string stored = engine().services().store.GetString(Storage_KEY, _soundEnabled ? "True" : "False");
  if (const auto flag = ParseFlag(stored)) {
    _soundEnabled = *flag;
  } else {
    engine().log.Warning("Stored sound setting '" + stored + "' is neither True nor False; sound stays on.");
  }
}

void SoundManager::PlayBackgroundMusic(const engine::AudioClip* clip) {
  if (!_soundEnabled || !clip) return;
  // The track already playing plays on: the menu music carries from the boot screen into the menu.
  if (_BGAudioSource->clip == clip && _BGAudioSource->isPlaying()) return;
  _BGAudioSource->clip = clip;
  _BGAudioSource->loop = true;
  _BGAudioSource->Play();
}

void SoundManager::StopBackgroundMusic(const engine::AudioClip* clip) {
  if (!_soundEnabled || !clip) return;
  _BGAudioSource->clip = clip;
  _BGAudioSource->loop = true;
  _BGAudioSource->Stop();
}

void SoundManager::PlayEffect(const engine::AudioClip* clip) {
  if (!_soundEnabled || !clip) return;
  // On the bus of its kind, from the same source, so the effects switch governs them all.
  const engine::Bus bus = AudioClipsSource::Instance ? AudioClipsSource::Instance->BusOf(clip) : engine::Bus::Interface;
  // The bus is changed for this one shot and then put back, because PlayVocal and the two-argument
  // PlayEffect use whatever bus the source holds.
  _FGAudioSource->bus = bus;
  _FGAudioSource->PlayOneShot(*clip);
  _FGAudioSource->bus = engine::Bus::Interface;
}

// status is the loop flag: true repeats the clip until the source is stopped or given another,
// false plays it once.
void SoundManager::PlayEffect(const engine::AudioClip* clip, bool status) {
  _FGAudioSource->clip = clip;
  _FGAudioSource->loop = status;
  _FGAudioSource->Play();
}

// Stops the whole foreground source whichever clip is passed, so a vocal playing there ends too.
void SoundManager::StopEffect(const engine::AudioClip*) { _FGAudioSource->Stop(); }

void SoundManager::PlayVocal(const engine::AudioClip* clip) {
  if (!_soundEnabled || !clip) return;
  // Vocals share the source with PlayEffect's held clip, so a vocal replaces what was playing
  // there.
  _FGAudioSource->Stop();
  _FGAudioSource->clip = clip;
  _FGAudioSource->Play();
}

bool SoundManager::IsEffectsPlaying() const { return _FGAudioSource->isPlaying(); }

void SoundManager::Play() {
  if (!_defaultBGClip) {
    engine().log.Warning("Default Audio Clip is required for SoundManager ");
    return;
  }
  PlayBackgroundMusic(_defaultBGClip);
}

void SoundManager::SetEnableSounds(bool value) {
  _soundEnabled = value;
  _BGAudioSource->SetEnabled(value);
  _FGAudioSource->SetEnabled(value);
}

void SoundManager::SetMusicEnabled(bool value) {
  _musicEnabled = value;
  _BGAudioSource->SetEnabled(value);
}

void SoundManager::SetEffectsEnabled(bool value) {
  _effectEnabled = value;
  _FGAudioSource->SetEnabled(value);
}

// The sliders are the mix's: they reach every source on their buses, not only this player's.
void SoundManager::SetEffectsVolume(float value) {
  // The field keeps values above 1 while the mix gets at most 1: 1.4 is stored as 1.4 and sent as
  // 1, and -0.2 becomes 0 in both.
  _effectsVolume = std::max(value, 0.0f);
  engine().audio().SetSlider(engine::VolumeControl::Effects, std::min(_effectsVolume, 1.0f));
}

void SoundManager::SetMusicVolume(float value) {
  // Bounded as in SetEffectsVolume: no lower than 0 in the field, and within 0 to 1 for the mix.
  _musicVolume = std::max(value, 0.0f);
  engine().audio().SetSlider(engine::VolumeControl::Music, std::min(_musicVolume, 1.0f));
}
