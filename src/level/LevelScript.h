#pragma once
// Small steps the gameplay controller and the level scripts share; each does nothing for a missing
// piece, and none needs the controller. What only level scripts do lives in LevelScriptBase.

#include "level/Levels.h"
#include "platform/core/Engine.h"
#include "sound/AudioClipsSource.h"

namespace levelscript {

void SetActive(engine::GameObject* object, bool active);
void PlaceAt(engine::GameObject* object, const engine::Transform* where);
// How long a cut-scene camera's timeline runs (0 without one).
double TimelineSeconds(const engine::GameObject& camera);
// Without a clip registry in the scene there is nothing to play, and no player is made for it.
void PlayEffect(engine::Engine& engine, const engine::AudioClip* AudioClipsSource::*clip);

}  // namespace levelscript
