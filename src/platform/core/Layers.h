#pragma once
// Named layers and tags. Layers index collision groups; masks combine them.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

enum class Layer : std::uint8_t { Default = 0, TransparentFX = 1, IgnoreRaycast = 2, Water = 4, UI = 5, Interactable = 8, Player = 9, Enemy = 10 };

constexpr std::uint32_t LayerBit(Layer layer) { return 1u << static_cast<unsigned>(layer); }
std::string_view LayerName(Layer layer);

inline constexpr std::string_view kUntagged = "Untagged";

}  // namespace engine
