#pragma once
// The scenes of the game, registered by name. The boot scene is the first one loaded.
//
// Errors, in the scenes: the content is ours and fixed, so builders assume it. A link a behaviour
// needs and its builder left out is named, with the object's path, once the scene is built
// (Behaviour::MissingLink, through Engine::Fail); the scene tests catch the rest.

#include <filesystem>
#include <string>

#include "core/GameAssets.h"
#include "platform/core/Engine.h"
#include "scenes/Content.h"

inline constexpr const char* kBootScene = "Boot";

struct SceneContext {
  GameAssets& records;
  const Content& content;
  std::string configUrl;                // the remote ad configuration; empty: the bundled document
  std::filesystem::path cacheDir = {};  // where baked data is kept between runs; empty: nothing is kept
};

void RegisterGameScenes(engine::Engine& engine, const SceneContext& context);

void BuildBootScene(engine::Engine& engine, const SceneContext& context);
void BuildMainMenuScene(engine::Engine& engine, const SceneContext& context);
void BuildLevelSelectionScene(engine::Engine& engine, const SceneContext& context);
void BuildLoadingScene(engine::Engine& engine, const SceneContext& context);

// The clip registry every scene that plays sounds carries.
void AddClipRegistry(engine::Engine& engine, const ClipSet& clips);
