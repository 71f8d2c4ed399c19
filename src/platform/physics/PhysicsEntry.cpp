/*
 * Detects moved transforms, turns collider sizes into Bullet shapes and picks the object a hit
 * reports. PoseWatch records a chain of transforms with Remember and compares the live chain
 * against it in Changed. ShapeSpec is scaled first and then made into a shape, so Make and
 * Contains work on sizes that already include the scale.
 */
#include "platform/physics/PhysicsEntry.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace engine::physics {

namespace {
// Bullet misbehaves on degenerate shapes; a flat box is still a thin box.
constexpr float kMinSize = 1e-3f;
}  // namespace

bool PoseWatch::Changed() const {
  // Nothing remembered yet counts as changed, so a new watch gets its first read.
  if (count_ == 0) return true;
  const Transform* at = near_[0].transform;
  for (std::size_t i = 0; i < count_; ++i) {
    const Link& link = At(i);
    // The parent is compared before it is followed, so a reparented object stops the walk here.
    if (at != link.transform || at->parent() != link.parent) return true;
    if (at->localPosition != link.position || at->localRotation != link.rotation || at->localScale != link.scale)
      return true;
    at = at->parent();
  }
  return at != nullptr;
}

void PoseWatch::Remember(const Transform& transform) {
  far_.clear();
  count_ = 0;
  for (const Transform* at = &transform; at; at = at->parent()) {
    const Link link{at, at->parent(), at->localPosition, at->localRotation, at->localScale};
    if (count_ < kInline) {
      near_[count_] = link;
    } else {
      far_.push_back(link);
    }
    ++count_;
  }
}

ShapeSpec ShapeSpec::Scaled(const glm::vec3& scale) const {
  const glm::vec3 s = glm::abs(scale);
  ShapeSpec out = *this;
  switch (kind) {
    case Kind::Box: out.halfExtents = glm::max(halfExtents * s, glm::vec3(kMinSize)); break;
    case Kind::Sphere: out.radius = std::max(radius * std::max({s.x, s.y, s.z}), kMinSize); break;
    case Kind::Capsule: {
      // Upright: the height follows y, the radius the wider of x and z.
      out.radius = std::max(radius * std::max(s.x, s.z), kMinSize);
      // The total height scales with y and the caps are then taken off. With radius 0.5,
      // halfSegment 0.5 and scale (1, 2, 1) this gives 1 + 1 - 0.5 = 1.5; with scale (2, 1, 1) it
      // gives 0, a sphere of radius 1.
      out.halfSegment = std::max(halfSegment * s.y + radius * s.y - out.radius, 0.0f);
      break;
    }
  }
  return out;
}

std::unique_ptr<btCollisionShape> ShapeSpec::Make() const {
  switch (kind) {
    case Kind::Box: return std::make_unique<btBoxShape>(ToBt(halfExtents));
    case Kind::Sphere: return std::make_unique<btSphereShape>(radius);
    // Bullet's capsule height is the distance between the cap centres, without the caps.
    case Kind::Capsule: return std::make_unique<btCapsuleShape>(radius, 2.0f * halfSegment);
  }
  return nullptr;
}

bool ShapeSpec::Contains(const glm::vec3& local) const {
  switch (kind) {
    case Kind::Box: return glm::all(glm::lessThanEqual(glm::abs(local), halfExtents));
    case Kind::Sphere: return glm::length(local) <= radius;
    case Kind::Capsule: {
      const glm::vec3 onAxis{0.0f, std::clamp(local.y, -halfSegment, halfSegment), 0.0f};
      return glm::length(local - onAxis) <= radius;
    }
  }
  return false;
}

GameObject& Entry::reportObject() const {
  if (Rigidbody* owner = rigidbody.Get()) return owner->gameObject();
  return *object;
}

}  // namespace engine::physics
