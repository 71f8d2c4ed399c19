#pragma once
// The 3D view: shapes lit by the nearest few lights under a night sky's ambient, in fog, then
// the particles as camera-facing billboards.

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "platform/render/Particles.h"
#include "platform/render/SceneView.h"
#include "platform/render/gl/GlProgram.h"

namespace engine::gl {

// How a night in the house and the street looks.
struct Atmosphere {
  glm::vec3 fogColor{0.018f, 0.022f, 0.045f};
  float fogDensity = 0.045f;
  glm::vec3 ambientSky{0.17f, 0.18f, 0.27f};
  glm::vec3 ambientGround{0.08f, 0.07f, 0.06f};
};

class ScenePass {
 public:
  static constexpr int kLightsPerDraw = 4;

  ScenePass();
  ~ScenePass();
  ScenePass(const ScenePass&) = delete;
  ScenePass& operator=(const ScenePass&) = delete;

  void Draw(const SceneView& view, const Atmosphere& atmosphere);
  void DrawParticles(const SceneView& view, const std::vector<ParticleLook>& particles);

 private:
  void DrawMeshes(const SceneView& view, const std::vector<const MeshDraw*>& draws);
  // A box or plane of this size, split for its lighting; made on first use and kept.
  const VertexArray& SubdividedBox(glm::vec3 size, bool flat);
  // A kit-made mesh, uploaded the first time it is drawn and kept while the mesh lives.
  const VertexArray& Model(const std::shared_ptr<const ShapeMesh>& mesh);

  Program meshProgram_;
  Program particleProgram_;
  std::array<VertexArray, 5> shapes_;  // by MeshRenderer::Shape, of unit size
  std::map<std::array<int, 3>, VertexArray> boxes_;
  std::map<const ShapeMesh*, std::pair<std::weak_ptr<const ShapeMesh>, VertexArray>> models_;
  VertexArray particles_;
  std::vector<int> chosenLights_;
  struct Locations {
    GLint model, viewProjection, normalMatrix, color, emission, camera, lightPosition, lightColor,
        lightDirection, lightCone, ambientSky, ambientGround, fogColor, fogDensity;
  } at_{};
  struct ParticleLocations {
    GLint viewProjection, right, up;
  } particleAt_{};
};

}  // namespace engine::gl
