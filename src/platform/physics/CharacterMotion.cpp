// The character controller's move: out of anything it was left overlapping, then up by the step
// height, across with sliding, and down onto whatever is there. Sweeps are continuous, so fast
// moves do not pass through thin walls.
//
// A sweep that starts inside a shape does not see that shape, so the capsule is first pushed out
// of whatever it overlaps (a door swung into it, a body placed by game code, the rounding of the
// last move). A step only ever ends standing on something: a stride whose way down stops on an
// edge too steep to stand on, above where it began, is taken again without the step, so the
// capsule cannot climb furniture one frame's step at a time.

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
constexpr float kTolerated = 0.002f;   // an overlap this shallow is a touch, left alone
constexpr int kSlideIterations = 4;
constexpr int kRecoverIterations = 4;
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// The steps below take the world's queries as `World` (PhysicsWorld's own, private Impl).

struct Stride {
  glm::vec3 at{0.0f};
  bool grounded = false;
};

// Out of the deepest overlap, a few times over for a corner between two shapes. A capsule sunk
// deeper than its radius (placed inside something by game code) is left where it was put: the
// way out of that is no better known than the way in.
template <class World>
glm::vec3 Recovered(World& impl, const Entry& entry, glm::vec3 at) {
  for (int i = 0; i < kRecoverIterations; ++i) {
    const Overlap overlap = impl.DeepestOverlap(entry, at);
    if (overlap.depth <= kTolerated || overlap.depth > entry.spec.radius) break;
    at += overlap.normal * (overlap.depth + kSkin * 0.5f);
  }
  return at;
}

// Along the ground plane, sliding along what blocks the way.
template <class World>
glm::vec3 Across(const World& impl, const Entry& entry, glm::vec3 at, const glm::vec3& across) {
  glm::vec3 remaining = across;
  for (int i = 0; i < kSlideIterations && glm::length(remaining) > 1e-6f; ++i) {
    const float length = glm::length(remaining);
    const glm::vec3 direction = remaining / length;
    const SweepHit hit = impl.Sweep(entry, at, remaining);
    if (!hit.hit) return at + remaining;
    const float travelled = std::max(hit.distance - kSkin, 0.0f);
    at += direction * travelled;
    // Walls stay upright for sliding, so the slide keeps to the ground plane.
    glm::vec3 wall{hit.normal.x, 0.0f, hit.normal.z};
    if (glm::length(wall) < 1e-4f) break;
    wall = glm::normalize(wall);
    const glm::vec3 left = direction * (length - travelled);
    remaining = left - wall * glm::dot(left, wall);
  }
  return at;
}

// What the capsule may stand on: a surface no steeper than the slope limit, or an edge (a step's
// nose) no higher than a step above the foot the stride began on.
struct Footing {
  float walkable = 0;  // the least upward part of a normal to stand on
  float highestEdge = 0;
  bool Holds(const SweepHit& hit) const {
    return hit.hit && (hit.normal.y >= walkable || (hit.normal.y > 0 && hit.point.y <= highestEdge));
  }
};

// Down by `drop` onto the first surface the footing holds; anything else (the nose of furniture,
// a slope past the limit) turns the rest of the way down into a slide off it.
template <class World>
Stride Down(const World& impl, const Entry& entry, glm::vec3 at, float drop, const Footing& footing) {
  Stride out;
  float left = drop;  // still to come down
  glm::vec3 direction = -kUp;
  for (int i = 0; i < kSlideIterations && left > 1e-6f; ++i) {
    const float length = left / -direction.y;
    const SweepHit hit = impl.Sweep(entry, at, direction * length);
    if (!hit.hit) {
      at += direction * length;
      break;
    }
    const float travelled = std::max(hit.distance - kSkin, 0.0f);
    at += direction * travelled;
    left -= travelled * -direction.y;
    if (footing.Holds(hit)) {
      out.grounded = true;
      break;
    }
    // The rest comes down along the surface, and so away from it: straight down less its part
    // along the normal. (The normal of what is hit on the way down points up, so this still falls.)
    direction = glm::normalize(-kUp + hit.normal * hit.normal.y);
  }
  if (!out.grounded) {
    const SweepHit below = impl.Sweep(entry, at, -kUp * kGroundProbe);
    out.grounded = footing.Holds(below);
  }
  out.at = at;
  return out;
}

// Up by the rising part of the motion and `stepUp`, across, then down by as much as was stepped up
// plus the falling part.
template <class World>
Stride Take(const World& impl, const Entry& entry, glm::vec3 at, const glm::vec3& motion, float stepUp,
            const Footing& footing) {
  const float rise = std::max(motion.y, 0.0f);
  float risen = 0;
  if (rise + stepUp > 0) {
    const SweepHit up = impl.Sweep(entry, at, kUp * (rise + stepUp));
    risen = up.hit ? std::max(up.distance - kSkin, 0.0f) : up.distance;
    at += kUp * risen;
  }
  at = Across(impl, entry, at, {motion.x, 0.0f, motion.z});
  const float stepped = std::max(risen - rise, 0.0f);
  const float drop = stepped + std::max(-motion.y, 0.0f);
  return Down(impl, entry, at, drop, footing);  // with nothing to drop, only the probe for ground
}

}  // namespace

float PhysicsWorld::MoveCharacter(CharacterController& controller, const glm::vec3& motion) {
  auto* entry = static_cast<Entry*>(controller.ghost_);
  if (!entry) return 0;
  Impl& impl = *impl_;
  Transform& transform = controller.transform();
  if (impl.poses[entry->index].Changed()) impl.ReadPose(*entry);  // placed by game code since
  const glm::vec3 start = transform.position();
  const glm::vec3 from = Recovered(impl, *entry, start);

  const bool moving = glm::length(glm::vec2(motion.x, motion.z)) > 1e-6f;
  const float stepUp = moving ? std::max(controller.stepOffset, 0.0f) : 0.0f;
  Footing footing;
  footing.walkable = std::cos(glm::radians(controller.slopeLimitDegrees));
  footing.highestEdge = from.y - controller.height * 0.5f + std::max(controller.stepOffset, 0.0f);
  Stride stride = Take(impl, *entry, from, motion, stepUp, footing);
  if (stepUp > 0 && !stride.grounded && stride.at.y > from.y + kSkin)
    stride = Take(impl, *entry, from, motion, 0, footing);

  transform.SetPosition(stride.at);
  impl.ReadPose(*entry);
  controller.grounded_ = stride.grounded;
  const double dt = impl.engine.time().deltaTime;
  controller.velocity_ = dt > 0 ? (stride.at - start) / static_cast<float>(dt) : glm::vec3(0.0f);
  return glm::length(stride.at - start);
}

}  // namespace engine
