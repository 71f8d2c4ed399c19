#include "level/LevelScript.h"

#include "level/GamePlayHandler.h"
#include "platform/animation/PlayableDirector.h"
#include "sound/SoundManager.h"

namespace levelscript {

Levels* Record(int level) {
  if (!GamePlayHandler::instance || level < 0) return nullptr;
  auto& levels = GamePlayHandler::instance->levels;
  return static_cast<std::size_t>(level) < levels.size() ? &levels[static_cast<std::size_t>(level)] : nullptr;
}

void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

void ShowMainPanel(bool open) {
  if (const GamePlayHandler* controller = GamePlayHandler::instance.Get()) controller->hooks.PanelUp(!open);
}

void PlaceAt(engine::GameObject* object, const engine::Transform* where) {
  if (!object || !where) return;
  object->transform().SetPosition(where->position());
  object->transform().SetRotation(where->rotation());
}

double TimelineSeconds(const engine::GameObject& camera) {
  const auto* director = camera.GetComponent<engine::PlayableDirector>();
  return director ? director->duration : 0.0;
}

void PlayEffect(engine::Engine& engine, const engine::AudioClip* AudioClipsSource::*clip) {
  if (const AudioClipsSource* clips = AudioClipsSource::Instance.Get())
    if (auto* sounds = SoundManager::instance(engine)) sounds->PlayEffect(clips->*clip);
}

}  // namespace levelscript
