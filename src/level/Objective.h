#pragma once
// The HUD's objective line: every change goes through here so the trace sees it.

#include <string>

#include "platform/core/Engine.h"

namespace objective {

// Writes `text` into UIManager::instance->InfoUpdate and reports it; without a HUD it only reports.
void Set(engine::Engine& engine, const std::string& text);

}  // namespace objective
