#pragma once
// What the main camera sees this frame: every shown mesh with its world matrix, the lights and
// the particle effects, gathered in one walk over the active objects.

#include <vector>

#include <glm/glm.hpp>

#include "platform/render/MeshRenderer.h"
#include "platform/render/PictureView.h"

namespace engine {

class Engine;
class GameObject;

struct MeshDraw {
  const MeshRenderer* mesh = nullptr;
  glm::mat4 world{1.0f};   // the object's world matrix
  glm::mat4 model{1.0f};   // world matrix times the mesh's size
  glm::vec3 centre{0.0f};  // of its bounding sphere, in the world
  float radius = 0;
  const GameObject* root = nullptr;  // the top-level object it belongs to (its area)
};

struct LightSource {
  Light::Kind kind = Light::Kind::Point;
  glm::vec3 position{0.0f};
  glm::vec3 direction{0, 0, 1};  // where it shines (directional and spot lights)
  glm::vec3 color{1.0f};         // times its intensity
  float range = 10;
  float cosOuter = -1;  // spot cone edge; -1 for lights that shine every way
  float cosInner = -1;
  const GameObject* root = nullptr;  // the top-level object it belongs to (its area)
  bool dynamic = false;              // moves or flickers: never baked
};

struct SceneView {
  bool hasCamera = false;
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::vec3 cameraPosition{0.0f};
  glm::vec3 cameraRight{1, 0, 0};
  glm::vec3 cameraUp{0, 1, 0};
  float farClip = 200;
  std::vector<MeshDraw> meshes;
  std::vector<LightSource> lights;
  std::vector<LightSource> torches;  // hand-held: lit on their own, not among `lights`
  std::vector<const ParticleEffect*> effects;
};

SceneView CollectScene(const Engine& engine, float aspect);
// The same world seen from the picture's own camera instead of the main one.
SceneView CollectScene(const Engine& engine, const PictureView& shot);

// The hand-held torch nearest the eye, or null.
const LightSource* NearestTorch(const SceneView& view);

// Indices of up to `count` lights that reach the sphere: directional lights first, then the
// nearest point and spot lights.
void NearestLights(const std::vector<LightSource>& lights, glm::vec3 centre, float radius, int count,
                   std::vector<int>& out);

}  // namespace engine
