#include "level/LevelScript.h"

#include <string>

#include "level/GamePlayHandler.h"
#include "platform/animation/PlayableDirector.h"
#include "sound/SoundManager.h"
#include "ui/PanelAnimations.h"
#include "ui/UIManager.h"

namespace levelscript {

Levels* Record(int level) {
  if (!GamePlayHandler::instance || level < 0) return nullptr;
  auto& levels = GamePlayHandler::instance->levels;
  return static_cast<std::size_t>(level) < levels.size() ? &levels[static_cast<std::size_t>(level)] : nullptr;
}

engine::GameObject* InteractableObject(engine::Engine& engine, int level, std::size_t k) {
  const Levels* record = Record(level);
  if (record && k < record->Interactable.size() && record->Interactable[k]) return record->Interactable[k];
  engine.log.Warning("Level " + std::to_string(level) + " has no usable object " + std::to_string(k));
  return nullptr;
}

void MakeUsable(engine::GameObject* object) {
  if (GamePlayHandler::instance) GamePlayHandler::instance->Interactable(object, "Interactable", "Interactable");
}

void Retire(engine::GameObject* object) {
  if (GamePlayHandler::instance) GamePlayHandler::instance->Interactable(object, "Untagged", "Default");
}

void ReportCheckPoint(engine::Engine& engine, int level, int index) {
  engine.trace.Emit("checkpoint", {{"level", level}, {"index", index}});
}

void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

void ShowMainPanel(bool open) {
  if (UIManager::instance && UIManager::instance->MainPanel) panels::Show(*UIManager::instance->MainPanel, open);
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
