/*
 * Casts one ray from the main camera towards a sound and turns the result into the share
 * WorldSounds passes along with its placed sounds.
 */
#include "sound/WallOcclusion.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

namespace wall_occlusion {

float Through(const engine::Engine& e, const glm::vec3& at) {
  const engine::PhysicsWorld* physics = e.physics();
  const engine::Camera* camera = engine::Camera::Main(e);
  if (!physics || !camera) return 1;
  const glm::vec3 from = camera->transform().position();
  const float d = glm::distance(from, at);
  // Nearer than 0.5 the shortened ray would have under 0.1 left, or a negative length; leaving
  // here also keeps d from being zero in the division below.
  if (d < kSoundsOwnRoom + 0.1f) return 1;
  engine::RaycastHit hit;
  const bool blocked =
      physics->Raycast(from, (at - from) / d, d - kSoundsOwnRoom, hit, engine::LayerBit(engine::Layer::Default));
  return blocked ? kThroughWalls : 1.0f;
}

}  // namespace wall_occlusion
