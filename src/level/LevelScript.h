#pragma once
// What every level script does with its level: find its record's objects, move them between the
// usable and retired states, and report each checkpoint that runs.

#include <cstddef>

#include "level/Levels.h"
#include "platform/core/Engine.h"

namespace levelscript {

// Element `level` of the controller's records, or null without a controller or such a record.
Levels* Record(int level);
// Object k of the level's `Interactable` array, or null (one warning) when the scene lacks it.
engine::GameObject* InteractableObject(engine::Engine& engine, int level, std::size_t k);

// Tag and layer "Interactable".
void MakeUsable(engine::GameObject* object);
// Tag "Untagged", layer "Default".
void Retire(engine::GameObject* object);

void ReportCheckPoint(engine::Engine& engine, int level, int index);

}  // namespace levelscript
