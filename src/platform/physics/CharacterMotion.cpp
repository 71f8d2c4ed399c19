// The character controller's move: up by the step height, across with sliding, then down onto
// whatever is there. Sweeps are continuous, so fast moves do not pass through thin walls.

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace engine {

using physics::Entry;

namespace {

constexpr float kSkin = 0.01f;         // kept between the capsule and what it touches
constexpr float kGroundProbe = 0.05f;  // how far below still counts as standing on something
constexpr int kSlideIterations = 4;
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

}  // namespace

float PhysicsWorld::MoveCharacter(CharacterController& controller, const glm::vec3& motion) {
  auto* entry = static_cast<Entry*>(controller.ghost_);
  if (!entry) return 0;
  Impl& impl = *impl_;
  Transform& transform = controller.transform();
  if (impl.poses[entry->index].Changed()) impl.ReadPose(*entry);  // placed by game code since
  const glm::vec3 start = transform.position();
  glm::vec3 at = start;

  // Up: the part of the motion that rises, plus room to step over low obstacles.
  const glm::vec3 across{motion.x, 0.0f, motion.z};
  const bool moving = glm::length(across) > 1e-6f;
  const float rise = std::max(motion.y, 0.0f);
  const float stepUp = moving ? std::max(controller.stepOffset, 0.0f) : 0.0f;
  float risen = 0;
  if (rise + stepUp > 0) {
    const SweepHit up = impl.Sweep(*entry, at, kUp * (rise + stepUp));
    risen = up.hit ? std::max(up.distance - kSkin, 0.0f) : up.distance;
    at += kUp * risen;
  }

  // Across, sliding along what blocks the way.
  glm::vec3 remaining = across;
  for (int i = 0; i < kSlideIterations && glm::length(remaining) > 1e-6f; ++i) {
    const float length = glm::length(remaining);
    const glm::vec3 direction = remaining / length;
    const SweepHit hit = impl.Sweep(*entry, at, remaining);
    if (!hit.hit) {
      at += remaining;
      break;
    }
    const float travelled = std::max(hit.distance - kSkin, 0.0f);
    at += direction * travelled;
    // Walls stay upright for sliding, so the slide keeps to the ground plane.
    glm::vec3 wall{hit.normal.x, 0.0f, hit.normal.z};
    if (glm::length(wall) < 1e-4f) break;
    wall = glm::normalize(wall);
    const glm::vec3 left = direction * (length - travelled);
    remaining = left - wall * glm::dot(left, wall);
  }

  // Down: back by the step height, plus the part of the motion that falls.
  const float stepped = std::max(risen - rise, 0.0f);
  const float down = stepped + std::max(-motion.y, 0.0f);
  const float walkable = std::cos(glm::radians(controller.slopeLimitDegrees));
  bool grounded = false;
  if (down > 0) {
    const SweepHit hit = impl.Sweep(*entry, at, -kUp * down);
    at -= kUp * (hit.hit ? std::max(hit.distance - kSkin, 0.0f) : hit.distance);
    grounded = hit.hit && hit.normal.y >= walkable;
  }
  if (!grounded) {
    const SweepHit below = impl.Sweep(*entry, at, -kUp * kGroundProbe);
    grounded = below.hit && below.normal.y >= walkable;
  }

  transform.SetPosition(at);
  impl.ReadPose(*entry);
  controller.grounded_ = grounded;
  const double dt = impl.engine.time().deltaTime;
  controller.velocity_ = dt > 0 ? (at - start) / static_cast<float>(dt) : glm::vec3(0.0f);
  return glm::length(at - start);
}

}  // namespace engine
