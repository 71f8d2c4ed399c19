/*
 * Tests the game's own layers first, then asks the engine, replacing an empty name with "Default".
 */
#include "core/GameLayers.h"

std::string_view GameLayerName(engine::Layer layer) {
  if (layer == GameLayer::Interactable) return "Interactable";
  if (layer == GameLayer::Player) return "Player";
  if (layer == GameLayer::Enemy) return "Enemy";
  const std::string_view builtIn = engine::LayerName(layer);
  return builtIn.empty() ? "Default" : builtIn;
}
