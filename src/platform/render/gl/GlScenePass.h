#pragma once
// The 3D view: textured shapes and kit-made meshes lit by the nearest few lights under a night
// sky's ambient, in thin fog, the sky where nothing stands, then the particles as camera-facing
// billboards.

#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/Particles.h"
#include "platform/render/Quality.h"
#include "platform/render/SceneView.h"
#include "platform/render/gl/GlBloomPass.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlShadowMap.h"
#include "platform/render/gl/GlStaticBatches.h"
#include "platform/render/gl/GlSurfaceArrays.h"

namespace engine::gl {

// How a night in the house and the street looks.
struct Atmosphere {
  glm::vec3 fogColor{0.035f, 0.042f, 0.075f};  // the sky at the horizon, so far things melt into it
  float fogDensity = 0.028f;
  glm::vec3 ambientSky = light::BakeSky{}.skyColor;  // the night the light bake assumes
  glm::vec3 ambientGround = light::BakeSky{}.groundColor;
  glm::vec3 zenith{0.008f, 0.012f, 0.035f};
  float exposure = 1.6f;
};

// What a frame of the 3D view cost, for the benchmark's report.
struct SceneStats {
  int drawCalls = 0;
  long triangles = 0;
};

class ScenePass {
 public:
  static constexpr int kLightsPerDraw = 4;       // worked out at the vertices
  static constexpr int kPixelLightsPerDraw = 2;  // and per pixel, on Medium and High
  static constexpr int kShadowMapSide = 512;

  // `lightCache`: where the areas' baked light is read and kept; empty: baked on every run.
  ScenePass(const std::filesystem::path& textureDir, const std::function<void(std::string_view)>& warn,
            const light::LightCacheFolders& lightCache = {});
  ~ScenePass();
  ScenePass(const ScenePass&) = delete;
  ScenePass& operator=(const ScenePass&) = delete;

  // Takes effect from the next frame drawn; the shaders of a preset are compiled then.
  void SetQuality(Quality quality);
  // The film grain stands still, for players who asked for no flicker.
  void SetStillGrain(bool still) { stillGrain_ = still; }
  void Draw(const SceneView& view, const Atmosphere& atmosphere, glm::vec2 screen);
  void DrawParticles(const SceneView& view, const std::vector<ParticleLook>& particles);
  // After the particles: on High the view drawn in linear light goes, with its glow, tone mapped
  // into the framebuffer that was bound when Draw began. Nothing to do on the other presets.
  void Compose();
  // Whether this preset's view goes into a target of its own that Compose finishes over the whole
  // viewport bound when Draw began: a view drawn smaller than that comes out stretched over it.
  bool composes() const { return quality_ == Quality::High && !warnedBloom_; }
  const SceneStats& stats() const { return stats_; }

 private:
  // The grain's phase: moving with the frames, or held.
  float GrainFrame() const { return stillGrain_ ? 0.0f : std::fmod(frame_, 1000.0f); }
  struct MeshProgram;
  struct SkyProgram;
  void DrawMeshes(const SceneView& view, const std::vector<const MeshDraw*>& draws);
  // The areas' merged still meshes: baked light, live lights only on top.
  void DrawStatic(const SceneView& view, const glm::mat4& viewProjection);
  // The vertex and pixel light slots of one draw, from the lights `chosenLights_` picked out of
  // `lights` (`viewIndex`: their places in the view's list; null: `lights` is that list). Per
  // pixel: the lights that move or flicker, the main lamp, and every light on a mesh `moving`.
  // `stillHoldsMain`: the draw's baked light has the main lamp in it already.
  void SetLights(const std::vector<LightSource>& lights, const std::vector<int>* viewIndex, bool moving,
                 bool stillHoldsMain);
  // The vertex array of a draw and the matrix it is drawn with.
  const VertexArray& ArrayOf(const MeshDraw& draw, const glm::mat4*& model);
  // Which lights are per pixel this frame, which is the main one, and what moved since the last.
  void SortLights(const SceneView& view, const std::vector<const MeshDraw*>& opaque);
  // The main lamp's depth of what is drawn one by one (what moves): the still meshes' shadows
  // are in their baked light already.
  void DrawShadowMap(const SceneView& view, const std::vector<const MeshDraw*>& casters);
  void DrawSky(const SceneView& view, const Atmosphere& atmosphere, glm::vec2 screen);
  // A box or plane of this size, split for its lighting; made on first use and kept.
  const VertexArray& SubdividedBox(glm::vec3 size, bool flat);
  // A kit-made mesh's buffers, kept while the mesh lives.
  const VertexArray& Model(const std::shared_ptr<const ShapeMesh>& mesh);
  void ForgetDeadModels();
  // The shaders and the surface textures, on the first frame with a 3D view: the boot screen
  // shows without waiting for them.
  void Prepare(glm::vec2 screen);

  Quality quality_ = Quality::Medium;
  std::filesystem::path textureDir_;
  std::function<void(std::string_view)> warn_;
  std::unique_ptr<MeshProgram> mesh_;
  std::unique_ptr<MeshProgram> torchMesh_;  // the same with a torch's cone, made when one first shines
  MeshProgram* active_ = nullptr;           // this frame's: one of the two
  std::unique_ptr<SkyProgram> sky_;
  std::unique_ptr<Program> particleProgram_;
  std::unique_ptr<SurfaceArrays> surfaces_;
  std::unique_ptr<ShadowMap> shadow_;  // High only
  std::unique_ptr<BloomPass> bloom_;   // High only, when the driver draws into half floats
  bool composing_ = false;             // this frame went into the bloom pass's target
  float exposure_ = 1;
  std::array<VertexArray, 5> shapes_;  // by MeshRenderer::Shape, of unit size
  std::map<std::array<int, 3>, VertexArray> boxes_;
  struct CachedModel {
    std::weak_ptr<const ShapeMesh> mesh;
    VertexArray array;
  };
  std::unordered_map<const ShapeMesh*, CachedModel> models_;
  VertexArray particles_;
  GLuint emptyArray_ = 0;  // the sky's triangle needs no vertices, but core GL wants a vertex array
  std::vector<int> chosenLights_;
  StaticBatches statics_;
  std::vector<StaticDraw> staticDraws_;
  std::vector<LightSource> liveLights_;
  std::vector<int> liveIndex_;  // each live light's place in the view's list
  std::vector<bool> pixelLit_;  // by light: worked out per pixel on every mesh it reaches
  int mainLight_ = -1;          // the light of the shadow map, or -1
  bool hadMainLight_ = false;
  glm::vec3 mainLightAt_{0.0f};
  // Meshes that moved in the last second are lit per pixel: the enemy, a door, what is carried.
  struct Motion {
    glm::mat4 world;
    int stillFrames;
  };
  std::unordered_map<const MeshRenderer*, Motion> motion_, lastMotion_;
  bool warnedBloom_ = false;
  SceneStats stats_;
  float frame_ = 0;
  bool stillGrain_ = false;
  struct ParticleLocations {
    GLint viewProjection, right, up;
  } particleAt_{};
};

}  // namespace engine::gl
