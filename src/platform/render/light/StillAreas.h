#pragma once
// What the renderer bakes, area by area, told apart from the GL side so the build can bake the
// same thing ahead (tools/world) and a player's first sight of an area reads it instead of baking:
// an area is a top-level object; its still, opaque meshes take baked light from its own still
// lamps, the moon and the sky.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/render/SceneView.h"
#include "platform/render/light/LightBake.h"
#include "platform/render/light/StaticBatch.h"

namespace engine::light {

// Merged into its area's batches with baked light, rather than drawn alone and lit live.
bool IsBakedStill(const MeshDraw& draw);

// Where the moon stands: the view's directional light, or a default high in the night (never so
// low on the horizon that every floor lies in shadow).
glm::vec3 TowardMoon(const SceneView& view);

// The sky the bake lights with: the live ambient's colours and the direction of the view's moon.
BakeSky SkyOf(const SceneView& view, glm::vec3 ambientSky, glm::vec3 ambientGround);

// The area's still lamps (the rest stay live).
std::vector<BakeLamp> StillLampsOf(const SceneView& view, const GameObject& root);

// The area's light cache file name, from its object's: letters, digits, '-' and '_' only.
std::string LightCacheFileName(const std::string& areaName);

struct StillArea {
  const GameObject* root = nullptr;
  std::vector<StaticMember> members;
  BakeScene scene;
};

// Every area of the view with its members in the order the renderer merges them.
std::vector<StillArea> StillAreasOf(const SceneView& view, const BakeSky& sky);

}  // namespace engine::light
