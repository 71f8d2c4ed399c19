#pragma once
// The game's own layers, beside the engine's built-in ones, and the names the scenes and the
// level scripts spell them with.

#include <string_view>

#include "platform/core/Layers.h"

struct GameLayer {
  static constexpr engine::Layer Interactable{engine::kFirstOwnLayer};
  static constexpr engine::Layer Player{engine::kFirstOwnLayer + 1};
  static constexpr engine::Layer Enemy{engine::kFirstOwnLayer + 2};
};

// The name of any layer, the game's or the engine's; "Default" for one nobody named.
std::string_view GameLayerName(engine::Layer layer);
