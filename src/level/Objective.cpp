/*
 * Writes the HUD text when there is somewhere to put it, and emits the trace event either way.
 */
#include "level/Objective.h"

#include "ui/UIManager.h"

namespace objective {

void Set(engine::Engine& engine, const std::string& text) {
  if (UIManager::instance && UIManager::instance->InfoUpdate) UIManager::instance->InfoUpdate->text = text;
  engine.trace.Emit("objective", {{"text", text}});
}

}  // namespace objective
