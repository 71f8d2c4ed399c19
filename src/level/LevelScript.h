#pragma once
// What every level script does with its level: find its record's objects, move them between the
// usable and retired states, and report each checkpoint that runs.

#include <cstddef>

#include "level/Levels.h"
#include "sound/AudioClipsSource.h"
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

// Small steps the controller and the level scripts share; each does nothing for a missing piece.
void SetActive(engine::GameObject* object, bool active);
void ShowMainPanel(bool open);
void PlaceAt(engine::GameObject* object, const engine::Transform* where);
// How long a cut-scene camera's timeline runs (0 without one).
double TimelineSeconds(const engine::GameObject& camera);
// Without a clip registry in the scene there is nothing to play, and no player is made for it.
void PlayEffect(engine::Engine& engine, const engine::AudioClip* AudioClipsSource::*clip);

}  // namespace levelscript
