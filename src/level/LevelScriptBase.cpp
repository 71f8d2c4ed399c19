/*
 * Turns a level script's steps into calls on the gameplay controller, which is looked up anew in
 * each step and skipped when absent. Scripts name objects by index: Object resolves the index
 * against the level's record, and MakeUsable and Retire hand the result to the controller with a
 * tag and a layer. The closing steps all lead to EndLevelNow, directly or after a delay.
 */
#include "level/LevelScriptBase.h"

#include "level/GamePlayHandler.h"
#include "level/LevelScript.h"
#include "level/Objective.h"
#include "platform/core/Engine.h"

void LevelScriptBase::EndCam() { EndLevelNow(); }

const Levels* LevelScriptBase::Record() const {
  const GamePlayHandler* controller = GamePlayHandler::instance.Get();
  return controller ? controller->LevelRecord(level_) : nullptr;
}

// The hook's sense is the reverse: PanelUp(true) makes the play screen give way, so open = true
// sends false.
void LevelScriptBase::ShowMainPanel(bool open) {
  if (const GamePlayHandler* controller = GamePlayHandler::instance.Get()) controller->hooks.PanelUp(!open);
}

void LevelScriptBase::Reached(int checkPoint) {
  engine().trace.Emit("checkpoint", {{"level", level_}, {"index", checkPoint}});
}

// No record, an index past the end and a null entry all end in the same warning; the size test
// must precede the indexing.
engine::GameObject* LevelScriptBase::Object(std::size_t k) {
  const Levels* record = Record();
  if (record && k < record->Interactable.size() && record->Interactable[k]) return record->Interactable[k];
  engine().log.Warning("Level " + std::to_string(level_) + " has no usable object " + std::to_string(k));
  return nullptr;
}

void LevelScriptBase::MakeUsable(std::size_t k) {
  engine::GameObject* object = Object(k);
  if (GamePlayHandler::instance) GamePlayHandler::instance->Interactable(object, "Interactable", "Interactable");
}

engine::GameObject* LevelScriptBase::Retire(std::size_t k) {
  engine::GameObject* object = Object(k);
  if (GamePlayHandler::instance) GamePlayHandler::instance->Interactable(object, "Untagged", "Default");
  return object;
}

// The order matters when both indexes are equal: Pass(0, 0) leaves object 0 usable.
void LevelScriptBase::Pass(std::size_t used, std::size_t next) {
  Retire(used);
  MakeUsable(next);
}

void LevelScriptBase::SetObjective(const std::string& text) { objective::Set(engine(), text); }

void LevelScriptBase::OpenWith(const std::string& objective) {
  Reached(0);
  MakeUsable(0);
  SetObjective(objective);
}

void LevelScriptBase::CloseWith(const std::string& objective) {
  SetObjective(objective);
  EndCamAfter(kEndCamDelay);
}

void LevelScriptBase::EndLevelNow() {
  if (GamePlayHandler::instance) GamePlayHandler::instance->StartEndCutCam();
}

// The controller is looked up when the delay ends, not when the call is scheduled.
void LevelScriptBase::EndCamAfter(double seconds) { Invoke(&LevelScriptBase::EndCam, seconds); }
