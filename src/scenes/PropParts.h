#pragma once
// What the furniture and outdoor prop recipes share: their materials, colours and the plain box
// they are mostly built of.

#include "platform/render/model/ModelKit.h"
#include "scenes/Props.h"

namespace props::parts {

namespace kit = engine::kit;
// The names the recipes are written in; `using namespace parts;` brings them along.
using engine::Color;
using engine::Material;
using engine::Surface;

inline constexpr engine::Material kFabric{engine::Surface::Fabric, 0.5f, 0.95f};
inline constexpr engine::Material kWood{engine::Surface::DarkWood, 1.0f, 0.6f};
inline constexpr engine::Material kMetal{engine::Surface::Metal, 0.5f, 0.4f};
inline constexpr engine::Material kPaint{engine::Surface::Metal, 2.0f, 0.35f};
inline constexpr engine::Material kGlass{engine::Surface::Glass, 1.0f, 0.1f};
inline constexpr engine::Material kPlain{};
inline constexpr engine::Color kDarkWood{0.36f, 0.24f, 0.15f, 1};
inline constexpr engine::Color kPaleWood{0.62f, 0.48f, 0.32f, 1};
inline constexpr engine::Color kIron{0.14f, 0.14f, 0.15f, 1};
inline constexpr engine::Color kSteel{0.62f, 0.64f, 0.68f, 1};
inline constexpr engine::Color kWhite{0.88f, 0.88f, 0.86f, 1};

// A box from corner `lo` to corner `hi`, its edges rounded by `bevel`.
inline void Block(LookMaker& m, glm::vec3 lo, glm::vec3 hi, engine::Color c, engine::Material mat = kPlain,
                  float bevel = 0.008f, float glow = 0) {
  m.Add(kit::Moved(kit::BevelBox(hi - lo, bevel), (lo + hi) * 0.5f), c, mat, glow);
}

}  // namespace props::parts
