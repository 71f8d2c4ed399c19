#include "level/LevelScript.h"

#include <string>

#include "level/GamePlayHandler.h"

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

}  // namespace levelscript
