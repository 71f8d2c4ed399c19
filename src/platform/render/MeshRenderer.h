#pragma once
// What an object looks like: a simple shape of a size and colour, drawn by the renderer.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/ui/Color.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  enum class Shape { Box, Cylinder, Sphere, Capsule, Plane };
  Shape shape = Shape::Box;
  glm::vec3 size{1.0f};  // local extent of the shape
  Color color = colors::white;
  float emission = 0;    // 0..1: how much it glows in the dark (lamps, screens, stars)
  bool enabled = true;
};

class Light : public Component {
 public:
  enum class Kind { Directional, Point, Spot };
  Kind kind = Kind::Point;
  Color color = colors::white;
  float intensity = 1;
  float range = 10;
  float spotAngleDegrees = 45;
};

// Sparkles, smoke and flames: drawn as particles around the object.
class ParticleEffect : public Component {
 public:
  enum class Kind { Sparkle, Smoke, Fire, Muzzle, Hit };
  Kind kind = Kind::Sparkle;
  Color color = colors::white;
  float rate = 30;  // particles a second
  float radius = 0.3f;
};

}  // namespace engine
