#pragma once
// Named layers and tags. Layers index collision groups; masks combine them. The engine names its
// built-in layers; groups from kFirstOwnLayer up are the game's, which names its own.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

enum class Layer : std::uint8_t { Default = 0, TransparentFX = 1, IgnoreRaycast = 2, Water = 4, UI = 5 };
inline constexpr unsigned kFirstOwnLayer = 8;
inline constexpr unsigned kLayerCount = 32;

constexpr std::uint32_t LayerBit(Layer layer) { return 1u << static_cast<unsigned>(layer); }
// A built-in layer's name; empty for a layer of the game's.
std::string_view LayerName(Layer layer);

inline constexpr std::string_view kUntagged = "Untagged";

}  // namespace engine
