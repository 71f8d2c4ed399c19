#pragma once
// The scenes of the game, registered by name. The boot scene is the first one loaded.
//
// Errors, in the scenes: the content is ours and fixed, so builders assume it. A link a behaviour
// needs and its builder left out is named, with the object's path, once the scene is built
// (Behaviour::MissingLink, through Engine::Fail); the scene tests catch the rest.

#include "platform/core/Engine.h"
#include "scenes/ClipRegistry.h"
#include "scenes/SceneContext.h"

inline constexpr const char* kBootScene = "Boot";

void RegisterGameScenes(engine::Engine& engine, const SceneContext& context);

void BuildBootScene(engine::Engine& engine, const SceneContext& context);
void BuildMainMenuScene(engine::Engine& engine, const SceneContext& context);
void BuildLevelSelectionScene(engine::Engine& engine, const SceneContext& context);
void BuildLoadingScene(engine::Engine& engine, const SceneContext& context);
