#pragma once
// The tweens the game uses, started from their targets:
//   DoFillAmount(bar, 1.0f, 10.0).OnComplete([] { ... });

#include <glm/glm.hpp>

#include "platform/tween/Tween.h"
#include "platform/ui/Color.h"

namespace engine {

class Image;
class Text;
class Transform;

Tween& DoFillAmount(Image& image, float to, double duration);
Tween& DoColor(Image& image, const Color& to, double duration);
Tween& DoColor(Text& text, const Color& to, double duration);
Tween& DoScale(Transform& transform, const glm::vec3& to, double duration);
Tween& DoScale(Transform& transform, float to, double duration);
Tween& DoMove(Transform& transform, const glm::vec3& worldTo, double duration);
Tween& DoLocalMove(Transform& transform, const glm::vec3& to, double duration);
// Rotations take Euler angles in degrees and turn the shortest way.
Tween& DoRotate(Transform& transform, const glm::vec3& worldEulerTo, double duration);
Tween& DoLocalRotate(Transform& transform, const glm::vec3& localEulerTo, double duration);

}  // namespace engine
