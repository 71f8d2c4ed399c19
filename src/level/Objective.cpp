/*
 * The hook receives its own copy of the text, so the trace event still has the original.
 */
#include "level/Objective.h"

#include "level/GamePlayHandler.h"

namespace objective {

void Set(engine::Engine& engine, const std::string& text) {
  if (const GamePlayHandler* controller = GamePlayHandler::instance.Get()) controller->hooks.Objective(text);
  engine.trace.Emit("objective", {{"text", text}});
}

}  // namespace objective
