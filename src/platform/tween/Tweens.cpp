/*
 * Starts tweens on UI elements and transforms. Each function reads the start value at the call,
 * then adds to the engine's tween system a function that blends from it to the target value. That
 * function holds a plain reference, so the watched life matters: once it expires, the system drops
 * the tween without calling it. Starting a tween doesn't stop an earlier one on the same property;
 * both keep writing, and the one added later has the last word in each update.
 */
#include "platform/tween/Tweens.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace engine {

namespace {
TweenSystem& TweensOf(const Component& c) { return c.engine().tweens; }
TweenSystem& TweensOf(const Transform& t) { return t.gameObject().engine().tweens; }
}  // namespace

Tween& DoFillAmount(Image& image, float to, double duration) {
  const float from = image.fillAmount;
  // Watches the image component's own life, whereas the transform tweens below watch their game
  // object's.
  return TweensOf(image).Add(image.Life().Watch(), duration,
                             [&image, from, to](float p) { image.fillAmount = std::lerp(from, to, p); });
}

Tween& DoColor(Image& image, const Color& to, double duration) {
  const Color from = image.color;
  return TweensOf(image).Add(image.Life().Watch(), duration,
                             [&image, from, to](float p) { image.color = glm::mix(from, to, p); });
}

Tween& DoColor(Text& text, const Color& to, double duration) {
  const Color from = text.color;
  return TweensOf(text).Add(text.Life().Watch(), duration,
                            [&text, from, to](float p) { text.color = glm::mix(from, to, p); });
}

Tween& DoScale(Transform& transform, const glm::vec3& to, double duration) {
  const glm::vec3 from = transform.localScale;
  return TweensOf(transform).Add(transform.gameObject().Life().Watch(), duration,
                                 [&transform, from, to](float p) { transform.localScale = glm::mix(from, to, p); });
}

// Scales uniformly: glm::vec3(to) puts the same factor on all three axes.
Tween& DoScale(Transform& transform, float to, double duration) { return DoScale(transform, glm::vec3(to), duration); }

Tween& DoMove(Transform& transform, const glm::vec3& worldTo, double duration) {
  // Start and end are both world positions, so the path doesn't follow a parent that moves
  // meanwhile; DoLocalMove writes the position relative to the parent.
  const glm::vec3 from = transform.position();
  return TweensOf(transform).Add(transform.gameObject().Life().Watch(), duration, [&transform, from, worldTo](float p) {
    transform.SetPosition(glm::mix(from, worldTo, p));
  });
}

Tween& DoLocalMove(Transform& transform, const glm::vec3& to, double duration) {
  const glm::vec3 from = transform.localPosition;
  return TweensOf(transform).Add(transform.gameObject().Life().Watch(), duration,
                                 [&transform, from, to](float p) { transform.localPosition = glm::mix(from, to, p); });
}

Tween& DoRotate(Transform& transform, const glm::vec3& worldEulerTo, double duration) {
  const glm::quat from = transform.rotation();
  // glm builds the quaternion from radians, so the angles in degrees are converted first.
  const glm::quat to = glm::quat(glm::radians(worldEulerTo));
  return TweensOf(transform).Add(transform.gameObject().Life().Watch(), duration, [&transform, from, to](float p) {
    transform.SetRotation(glm::slerp(from, to, p));  // glm::slerp takes the short arc
  });
}

Tween& DoLocalRotate(Transform& transform, const glm::vec3& localEulerTo, double duration) {
  const glm::quat from = transform.localRotation;
  // Only the final orientation survives the conversion, not the number of turns: from no rotation,
  // 270 degrees about one axis turns 90 the other way, and 360 doesn't visibly turn at all.
  const glm::quat to = glm::quat(glm::radians(localEulerTo));
  return TweensOf(transform).Add(transform.gameObject().Life().Watch(), duration, [&transform, from, to](float p) {
    transform.localRotation = glm::slerp(from, to, p);
  });
}

}  // namespace engine
