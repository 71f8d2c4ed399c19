#pragma once
// What every scene's builder is handed: the shared records, the generated content and the run's
// choices.

#include <filesystem>
#include <string>

#include "core/GameAssets.h"
#include "scenes/Content.h"

struct SceneContext {
  GameAssets& records;
  const Content& content;
  std::string configUrl;                // the remote ad configuration; empty: the bundled document
  std::filesystem::path cacheDir = {};  // where baked data is kept between runs; empty: nothing is kept
};
