/*
 * Draws one frame of the 3D view in OpenGL. Draw brings shaders and targets up to date through
 * Prepare, sorts meshes into merged still batches, opaque and see-through ones, then picks the
 * lights and fills the shadow map before the view itself is drawn. DrawParticles must follow Draw,
 * because it relies on the particle program made there and on the depth already written, and
 * Compose comes last. The choices of a frame (active_, mainLight_, pixelLit_, motion_) are
 * members, set early in Draw and read by the drawing methods. Geometry is uploaded on first use
 * and cached.
 */
#include "platform/render/gl/GlScenePass.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/ShapeMesh.h"
#include "platform/render/gl/GlSceneShaders.h"
#include "platform/render/light/StillAreas.h"

namespace engine::gl {

namespace {

using Shape = MeshRenderer::Shape;

// Each corner is pushed from the particle's centre along the camera's right and up axes, so the
// quad faces the viewer. Corners run from -1 to 1, which makes aSize half the side: 0.5 gives a
// quad one unit wide.
const char* kParticleVertex = R"(
layout(location = 0) in vec3 aCentre;
layout(location = 1) in vec3 aCorner;   // x, y: -1..1 across the quad; z: 1 for a flare
layout(location = 2) in float aSize;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec3 vCorner;
out vec4 vColor;
void main() {
  vCorner = aCorner;
  vColor = aColor;
  vec3 world = aCentre + (uRight * aCorner.x + uUp * aCorner.y) * aSize;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The glow falls off as (1 - r) squared: full at the centre, 0.25 at r = 0.5 and nothing from r =
// 1, so the square's corners (r about 1.41) never show. A flare adds two thin arms that fade out
// at 0.1 from each axis: at x = 0.05, y = 0 the cross term is 0.5.
const char* kParticleFragment = R"(
in vec3 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float r = length(vCorner.xy);
  float glow = pow(clamp(1.0 - r, 0.0, 1.0), 2.0);
  if (vCorner.z > 0.5) {
    // A twinkle: a bright core with a cross of light.
    float cross = max(1.0 - abs(vCorner.x) * 10.0, 0.0) * (1.0 - abs(vCorner.y)) +
                  max(1.0 - abs(vCorner.y) * 10.0, 0.0) * (1.0 - abs(vCorner.x));
    glow = clamp(glow * 1.4 + cross, 0.0, 1.0);
  }
  if (glow <= 0.004) discard;
  fragColor = vec4(vColor.rgb, vColor.a * glow);
}
)";

// The attribute calls describe the array and buffer bound at that moment, so they must come
// straight after BeginStaticArray. The caller owns the result and has to release it with
// DeleteVertexArray.
VertexArray Upload(const ShapeMesh& mesh) {
  VertexArray array = BeginStaticArray(mesh.vertices.data(), mesh.vertices.size() * sizeof(ShapeVertex), mesh.indices);
  FloatAttribute(0, 3, sizeof(ShapeVertex), offsetof(ShapeVertex, position));
  FloatAttribute(1, 3, sizeof(ShapeVertex), offsetof(ShapeVertex, normal));
  FloatAttribute(2, 2, sizeof(ShapeVertex), offsetof(ShapeVertex, uv));
  glBindVertexArray(0);
  return array;
}

// One corner of a particle's quad, eleven floats copied to the GPU as they lie. Its members must
// agree with the attributes set up in the ScenePass constructor and with the locations in
// kParticleVertex.
struct ParticleVertex {
  glm::vec3 centre;
  glm::vec3 corner;
  float size;
  glm::vec4 color;
};

// Boxes and planes are split into squares of this side for their lighting.
constexpr float kLightingCell = 1.0f;

// The six planes of the view volume, to skip what lies wholly outside it.
struct Frustum {
  // Each plane holds its inward normal in xyz and its offset in w, so dot(normal, point) + w is
  // positive inside.
  std::array<glm::vec4, 6> planes;
  explicit Frustum(const glm::mat4& m) {
    // GLM stores columns, so the transpose makes t[i] the matrix's row i. A point is in view when
    // -w <= x, y, z <= w in clip space, and each of these six inequalities is a sum or difference
    // of row 3 and another row.
    const glm::mat4 t = glm::transpose(m);
    planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    // With normals of length one the plane equation gives a true distance, which Sees can compare
    // with a radius.
    for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
  }
  // A sphere is rejected only when it lies wholly behind one plane: at distance -2, radius 1 is
  // skipped and radius 3 is kept. A sphere near a corner of the volume may pass though it is
  // outside, which costs a draw but loses nothing visible.
  bool Sees(glm::vec3 centre, float radius) const {
    for (const glm::vec4& p : planes)
      if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    return true;
  }
};

}  // namespace

// A compiled mesh shader with its uniform locations, looked up once so that the draw loops need no
// lookup by name.
struct ScenePass::MeshProgram {
  MeshProgram(Quality quality, bool linearTarget, bool torch)
      : program(MeshVertexSource(quality, torch).c_str(), MeshFragmentSource(quality, linearTarget, torch).c_str()) {
    const Program& p = program;
    // These lists are filled by position: the names must stay in the order of the members of
    // Locations, PixelLocations and TorchLocations, or values silently go to the wrong uniform.
    at = {p.Uniform("uModel"),         p.Uniform("uViewProjection"), p.Uniform("uNormalMatrix"),
          p.Uniform("uColor"),         p.Uniform("uEmission"),       p.Uniform("uCamera"),
          p.Uniform("uLightPosition"), p.Uniform("uLightColor"),     p.Uniform("uLightDirection"),
          p.Uniform("uLightCone"),     p.Uniform("uAmbientSky"),     p.Uniform("uAmbientGround"),
          p.Uniform("uFogColor"),      p.Uniform("uFogDensity"),     p.Uniform("uProjectSize"),
          p.Uniform("uTiling"),        p.Uniform("uLayer"),          p.Uniform("uRoughness"),
          p.Uniform("uScreen"),        p.Uniform("uExposure"),       p.Uniform("uFrame"),
          p.Uniform("uBaked")};
    pixelAt = {p.Uniform("uPixelLightCount"), p.Uniform("uPixelPosition"), p.Uniform("uPixelColor"),
               p.Uniform("uPixelDirection"),  p.Uniform("uPixelCone"),     p.Uniform("uShadowedSlot"),
               p.Uniform("uShadowLookup"),    p.Uniform("uStillHoldsMain")};
    torchAt = {p.Uniform("uTorchPosition"), p.Uniform("uTorchDirection"), p.Uniform("uTorchColor"),
               p.Uniform("uTorchCone")};
    // glUniform acts on the program in use, so Use comes first. The samplers keep their values in
    // the program, so setting them once is enough; units 1, 2 and 3 must match the GL_TEXTURE1 to
    // GL_TEXTURE3 that Draw binds.
    program.Use();
    glUniform1i(p.Uniform("uAlbedo"), 1);
    glUniform1i(p.Uniform("uNormalMap"), 2);
    glUniform1i(p.Uniform("uShadowMap"), 3);
  }
  Program program;
  struct Locations {
    GLint model, viewProjection, normalMatrix, color, emission, camera, lightPosition, lightColor, lightDirection,
        lightCone, ambientSky, ambientGround, fogColor, fogDensity, projectSize, tiling, layer, roughness, screen,
        exposure, frame, baked;
  } at{};
  // Absent (-1) on Low, which has no per-pixel lights; glUniform ignores them there.
  struct PixelLocations {
    GLint count, position, color, direction, cone, shadowedSlot, shadowLookup, stillHoldsMain;
  } pixelAt{};
  // Absent (-1) in the shaders without a torch.
  struct TorchLocations {
    GLint position, direction, color, cone;
  } torchAt{};
};

// The sky's shader and its uniform locations, again matched by position. It takes the same
// linearTarget choice as the mesh shader, since both draw into the same target.
struct ScenePass::SkyProgram {
  SkyProgram(Quality quality, bool linearTarget)
      : program(SkyVertexSource().c_str(), SkyFragmentSource(quality, linearTarget).c_str()) {
    const Program& p = program;
    at = {p.Uniform("uInverseViewProjection"),
          p.Uniform("uHorizon"),
          p.Uniform("uZenith"),
          p.Uniform("uMoonDirection"),
          p.Uniform("uScreen"),
          p.Uniform("uExposure"),
          p.Uniform("uFrame")};
  }
  Program program;
  struct Locations {
    GLint inverseViewProjection, horizon, zenith, moonDirection, screen, exposure, frame;
  } at{};
};

// Needs a current GL context, as it uploads geometry at once. Shaders and surface textures are
// left to Prepare.
ScenePass::ScenePass(const std::filesystem::path& textureDir, const std::function<void(std::string_view)>& warn,
                     const light::LightCacheFolders& lightCache)
    : textureDir_(textureDir), warn_(warn), statics_(lightCache, warn) {
  // The index is the enum's value, which is how ArrayOf finds a shape again; a new unit shape
  // needs a larger shapes_.
  for (int shape = 0; shape < static_cast<int>(shapes_.size()); ++shape)
    shapes_[static_cast<std::size_t>(shape)] = Upload(MakeShapeMesh(static_cast<MeshRenderer::Shape>(shape)));

  // Only the layout is recorded here. DrawParticles later refills this same buffer, and the
  // attributes keep pointing at it.
  particles_ = BeginVertexArray();
  FloatAttribute(0, 3, sizeof(ParticleVertex), offsetof(ParticleVertex, centre));
  FloatAttribute(1, 3, sizeof(ParticleVertex), offsetof(ParticleVertex, corner));
  FloatAttribute(2, 1, sizeof(ParticleVertex), offsetof(ParticleVertex, size));
  FloatAttribute(3, 4, sizeof(ParticleVertex), offsetof(ParticleVertex, color));
  glGenVertexArrays(1, &emptyArray_);
  glBindVertexArray(0);
}

// Drops whatever depends on the preset; a null mesh_ then makes the next Prepare rebuild it.
// Geometry, surfaces and the particle program are kept. Call it between frames, not between Draw
// and Compose, because Compose still needs bloom_. A glow that has failed stays off across
// changes, since warnedBloom_ is not cleared.
void ScenePass::SetQuality(Quality quality) {
  if (quality == quality_) return;
  quality_ = quality;
  mesh_.reset();
  torchMesh_.reset();
  sky_.reset();
  bloom_.reset();
  shadow_.reset();
}

// Runs every frame and does little once all is made. A null mesh_ is the sign that the preset's
// parts must be built, and bloom_ has to be settled before the mesh and sky shaders, as its
// presence decides whether they write linear light or tone mapped colour.
void ScenePass::Prepare(glm::vec2 screen) {
  if (!particleProgram_) {
    particleProgram_ = std::make_unique<Program>(kParticleVertex, kParticleFragment);
    particleAt_ = {particleProgram_->Uniform("uViewProjection"), particleProgram_->Uniform("uRight"),
                   particleProgram_->Uniform("uUp")};
  }
  if (!surfaces_) surfaces_ = std::make_unique<SurfaceArrays>(textureDir_, warn_);
  // A window made larger remakes the glow's targets; a driver that cannot draw into half floats
  // loses the glow (once, with a warning) and draws the view tone mapped as the other presets do.
  if (bloom_ && !bloom_->Resize(glm::ivec2(screen))) {
    // Both mesh programs were compiled for the linear target, so they go together with the glow.
    // Clearing mesh_ also leads into the block below, where the sky is remade, and warnedBloom_
    // keeps the glow from being tried again.
    warn_("the glow's half-float targets cannot be remade at the window's new size; the high preset draws without it");
    warnedBloom_ = true;
    bloom_.reset();
    mesh_.reset();
    torchMesh_.reset();
  }
  if (!mesh_) {
    // Without a usable depth target shadow_ stays null; SortLights then picks no main light and
    // Draw skips the shadow pass.
    if (quality_ == Quality::High && !shadow_) {
      shadow_ = std::make_unique<ShadowMap>(kShadowMapSide);
      if (!shadow_->complete()) {
        warn_("the shadow map's depth target cannot be drawn into; the high preset draws without shadows");
        shadow_.reset();
      }
    }
    if (quality_ == Quality::High && !bloom_ && !warnedBloom_) {
      bloom_ = std::make_unique<BloomPass>(FinishSource(quality_));
      if (!bloom_->Resize(glm::ivec2(screen))) {
        warn_("the glow's half-float targets cannot be drawn into; the high preset draws without it");
        warnedBloom_ = true;
        bloom_.reset();
      }
    }
    // Only the preset in use is compiled: a start pays for one set of shaders.
    mesh_ = std::make_unique<MeshProgram>(quality_, bloom_ != nullptr, false);
    sky_ = std::make_unique<SkyProgram>(quality_, bloom_ != nullptr);
  }
}

// The key is the size in whole millimetres, so 1.2341 and 1.2344 share the buffers made for
// whichever came first. For a plane the height is zeroed: 4 x 1 x 3 and 4 x 2 x 3 both become
// {4000, 0, 3000}. The reference stays valid as the cache grows, because a std::map does not move
// its entries.
const VertexArray& ScenePass::SubdividedBox(glm::vec3 size, bool flat) {
  // Sizes to the millimetre: the scenes' parts come in a few hundred sizes.
  const glm::ivec3 key = glm::ivec3(glm::round(size * 1000.0f)) * glm::ivec3(1, flat ? 0 : 1, 1);
  const auto it = boxes_.find({key.x, key.y, key.z});
  if (it != boxes_.end()) return it->second;
  const glm::vec3 extent = flat ? glm::vec3(size.x, 0, size.z) : size;
  return boxes_.emplace(std::array<int, 3>{key.x, key.y, key.z}, Upload(MakeSubdividedBox(extent, kLightingCell)))
      .first->second;
}

// The cache is keyed by the mesh's address and holds only a weak pointer, so it does not keep the
// mesh alive. A dead entry locks to null, which differs from the live mesh asked for, and is
// replaced.
const VertexArray& ScenePass::Model(const std::shared_ptr<const ShapeMesh>& mesh) {
  auto it = models_.find(mesh.get());
  // A mesh freed and another made at the same address: the old buffers go.
  if (it != models_.end() && it->second.mesh.lock() != mesh) {
    DeleteVertexArray(it->second.array);
    models_.erase(it);
    it = models_.end();
  }
  if (it == models_.end()) it = models_.emplace(mesh.get(), CachedModel{mesh, Upload(*mesh)}).first;
  return it->second.array;
}

// Frees the buffers of meshes that no one owns any more. Model only replaces an entry when its
// address is asked for again, so the rest would pile up without this sweep.
void ScenePass::ForgetDeadModels() {
  for (auto it = models_.begin(); it != models_.end();) {
    if (it->second.mesh.expired()) {
      DeleteVertexArray(it->second.array);
      it = models_.erase(it);
    } else {
      ++it;
    }
  }
}

// Needs the GL context still current. It is defined here because the unique_ptr members can only
// delete MeshProgram and SkyProgram where those types are complete.
ScenePass::~ScenePass() {
  for (VertexArray& shape : shapes_) DeleteVertexArray(shape);
  for (auto& [size, box] : boxes_) DeleteVertexArray(box);
  for (auto& [key, model] : models_) DeleteVertexArray(model.array);
  DeleteVertexArray(particles_);
  glDeleteVertexArrays(1, &emptyArray_);
}

// The order is still batches, opaque meshes, sky, then see-through meshes, which need everything
// behind them drawn already. On return the depth mask is on again and culling is off.
void ScenePass::Draw(const SceneView& view, const Atmosphere& atmosphere, glm::vec2 screen) {
  Prepare(screen);
  // A torch that shines draws the view with the shaders that light its cone, made the first time one does.
  const LightSource* torch = NearestTorch(view);
  // Cleared wherever mesh_ is, so both programs agree on the preset and on the kind of target.
  if (torch && !torchMesh_) torchMesh_ = std::make_unique<MeshProgram>(quality_, bloom_ != nullptr, true);
  active_ = torch ? torchMesh_.get() : mesh_.get();
  stats_ = {};
  exposure_ = atmosphere.exposure;
  frame_ += 1;
  // About every five seconds at 60 frames a second.
  if (static_cast<int>(frame_) % 300 == 0) ForgetDeadModels();
  const glm::mat4 viewProjection = view.projection * view.view;
  const Frustum frustum(viewProjection);
  // Still meshes go to their area's merged batches (baking its light on first sight); the rest
  // are drawn one by one.
  std::vector<const MeshDraw*> loose, opaque, blended;
  staticDraws_.clear();
  statics_.Gather(
      view, light::SkyOf(view, atmosphere.ambientSky, atmosphere.ambientGround),
      [&frustum](glm::vec3 centre, float radius) { return frustum.Sees(centre, radius); }, loose, staticDraws_);
  // Only the lists for the view are culled. The loose list stays whole for the shadow map, since a
  // mesh out of sight can still throw a shadow into view.
  for (const MeshDraw* draw : loose) {
    if (!frustum.Sees(draw->centre, draw->radius)) continue;
    (draw->mesh->color.a < 0.999f ? blended : opaque).push_back(draw);
  }
  const auto distance = [&view](const MeshDraw* d) { return glm::distance(d->centre, view.cameraPosition); };
  // Near to far lets the depth test skip hidden work; see-through things go far to near.
  std::sort(opaque.begin(), opaque.end(),
            [&](const MeshDraw* a, const MeshDraw* b) { return distance(a) < distance(b); });
  std::sort(blended.begin(), blended.end(),
            [&](const MeshDraw* a, const MeshDraw* b) { return distance(a) > distance(b); });
  // Must come before the shadow map and any mesh drawing: it sets mainLight_, pixelLit_ and
  // motion_, which they read.
  SortLights(view, opaque);
  // The shadow map has a depth target of its own, so it is filled before the glow's target is
  // begun for the view.
  if (shadow_ && mainLight_ >= 0) DrawShadowMap(view, loose);
  // Noted for Compose, which must finish the view only if it went into the glow's target.
  composing_ = bloom_ != nullptr;
  if (composing_) bloom_->Begin(atmosphere.fogColor);

  const MeshProgram::Locations& at = active_->at;
  // Uniforms belong to a program, so all the frame's values go to the active one, whichever it was
  // last frame.
  active_->program.Use();
  if (torch) {
    const MeshProgram::TorchLocations& torchAt = active_->torchAt;
    glUniform3fv(torchAt.position, 1, glm::value_ptr(torch->position));
    glUniform3fv(torchAt.direction, 1, glm::value_ptr(torch->direction));
    glUniform3fv(torchAt.color, 1, glm::value_ptr(torch->color));
    // Packed as range, outer cosine, inner cosine, the same order SetLights uses for its cones.
    const glm::vec3 cone(torch->range, torch->cosOuter, torch->cosInner);
    glUniform3fv(torchAt.cone, 1, glm::value_ptr(cone));
  }
  glUniformMatrix4fv(at.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3fv(at.camera, 1, glm::value_ptr(view.cameraPosition));
  glUniform3fv(at.ambientSky, 1, glm::value_ptr(atmosphere.ambientSky));
  glUniform3fv(at.ambientGround, 1, glm::value_ptr(atmosphere.ambientGround));
  glUniform3fv(at.fogColor, 1, glm::value_ptr(atmosphere.fogColor));
  glUniform1f(at.fogDensity, atmosphere.fogDensity);
  glUniform2fv(at.screen, 1, glm::value_ptr(screen));
  glUniform1f(at.exposure, atmosphere.exposure);
  glUniform1f(at.frame, GrainFrame());
  surfaces_->Bind(GL_TEXTURE1, GL_TEXTURE2);
  if (shadow_) {
    shadow_->Bind(GL_TEXTURE3);
    glUniformMatrix4fv(active_->pixelAt.shadowLookup, 1, GL_FALSE, glm::value_ptr(shadow_->lookup()));
  }

  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // The view flips z, so faces seen from outside wind clockwise on screen.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  DrawStatic(view, viewProjection);
  DrawMeshes(view, opaque);
  glDisable(GL_CULL_FACE);
  DrawSky(view, atmosphere, screen);
  // The sky left its own program in use, and DrawMeshes sets uniforms on whichever program is
  // current. The values set earlier in the frame are still held by this one.
  active_->program.Use();
  glEnable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // The target's alpha is the glow of what lies behind: glass leaves it as it is.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  // See-through meshes are tested against depth but do not write it, so one pane does not hide
  // another, nor the particles drawn later.
  glDepthMask(GL_FALSE);
  DrawMeshes(view, blended);
  // The mask also governs glClear: left off, the next clear of the depth buffer would do nothing.
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
}

// Changes the program, the depth test and the depth mask, and puts back only the last two; Draw
// selects the mesh program again afterwards.
void ScenePass::DrawSky(const SceneView& view, const Atmosphere& atmosphere, glm::vec2 screen) {
  // Drawn after the opaque world at the far plane: only the pixels nothing covers pay for it.
  const glm::vec3 moon = light::TowardMoon(view);
  const SkyProgram::Locations& at = sky_->at;
  sky_->program.Use();
  const glm::mat4 inverse = glm::inverse(view.projection * view.view);
  glUniformMatrix4fv(at.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
  glUniform3fv(at.horizon, 1, glm::value_ptr(atmosphere.fogColor));
  glUniform3fv(at.zenith, 1, glm::value_ptr(atmosphere.zenith));
  glUniform3fv(at.moonDirection, 1, glm::value_ptr(moon));
  glUniform2fv(at.screen, 1, glm::value_ptr(screen));
  glUniform1f(at.exposure, atmosphere.exposure);
  glUniform1f(at.frame, GrainFrame());
  // At the far plane the sky's depth equals the usual cleared depth of 1, which GL_LESS would
  // reject.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glBindVertexArray(emptyArray_);
  // Three vertices without any attributes: one triangle whose corners the vertex shader has to
  // work out itself.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  ++stats_.drawCalls;
  ++stats_.triangles;
}

// Sets `model` to point into `draw`, so it is valid only as long as the draw is. DrawMeshes
// compares that address with &draw.world to learn which matrix was chosen. A kit-made mesh takes
// precedence over the renderer's shape.
const VertexArray& ScenePass::ArrayOf(const MeshDraw& draw, const glm::mat4*& model) {
  const MeshRenderer& renderer = *draw.mesh;
  const Shape shape = renderer.shape;
  const bool kitMade = renderer.model != nullptr;
  const bool subdivided = !kitMade && (shape == Shape::Box || shape == Shape::Plane);
  // Kit meshes and split boxes come in their own metres; the unit shapes are scaled.
  model = kitMade || subdivided ? &draw.world : &draw.model;
  return kitMade      ? Model(renderer.model)
         : subdivided ? SubdividedBox(renderer.size, shape == Shape::Plane)
                      : shapes_[static_cast<std::size_t>(shape)];
}

// Fills pixelLit_, mainLight_ and motion_ for the frame. On a preset without pixel lights it
// leaves no light marked and no main one; motion_ is then left alone, and DrawMeshes ignores it
// there.
void ScenePass::SortLights(const SceneView& view, const std::vector<const MeshDraw*>& opaque) {
  pixelLit_.assign(view.lights.size(), false);
  mainLight_ = -1;
  if (!PixelLightsOn(quality_)) return;
  for (std::size_t i = 0; i < view.lights.size(); ++i) pixelLit_[i] = view.lights[i].dynamic;
  if (shadow_) {
    // Last frame's main lamp is passed by its position, as an index could name another lamp in
    // this frame's list. Null means there was none.
    mainLight_ = ChooseMainLight(view.lights, view.cameraPosition, hadMainLight_ ? &mainLightAt_ : nullptr);
    hadMainLight_ = mainLight_ >= 0;
    if (hadMainLight_) {
      mainLightAt_ = view.lights[static_cast<std::size_t>(mainLight_)].position;
      // The shadow is looked up per pixel, so the main lamp must have a pixel slot even when it
      // neither moves nor flickers.
      pixelLit_[static_cast<std::size_t>(mainLight_)] = true;
    }
  }
  // What moved: compared with its place last frame. Only what is in view is remembered.
  std::swap(motion_, lastMotion_);
  motion_.clear();
  for (const MeshDraw* draw : opaque) {
    const auto last = lastMotion_.find(draw->mesh);
    // A mesh not seen last frame counts as long at rest, so coming into view does not by itself
    // light it per pixel.
    int still = 1000;
    if (last != lastMotion_.end()) {
      const glm::mat4& before = last->second.world;
      bool same = true;
      // All sixteen numbers are compared, so turning and scaling count as motion too. A change
      // below 0.0001 per frame passes as still, however long it goes on.
      for (int c = 0; c < 4 && same; ++c)
        same = glm::all(glm::lessThan(glm::abs(before[c] - draw->world[c]), glm::vec4(1e-4f)));
      // Moving sets the count to 0 and each still frame adds one. DrawMeshes treats counts below
      // 60 as moving, so a mesh goes back to vertex lighting 60 frames after its last move. The
      // cap merely stops the count from growing.
      still = same ? std::min(last->second.stillFrames + 1, 1000) : 0;
    }
    motion_[draw->mesh] = {draw->world, still};
  }
}

// Needs a valid mainLight_, which Draw checks. Casters are tested against the lamp's own view
// volume, not the camera's.
void ScenePass::DrawShadowMap(const SceneView& view, const std::vector<const MeshDraw*>& casters) {
  const LightSource& light = view.lights[static_cast<std::size_t>(mainLight_)];
  const glm::mat4 lightViewProjection = ShadowMap::LightViewProjection(light);
  const Frustum seen(lightViewProjection);
  shadow_->Begin(lightViewProjection);
  // Remembers the bound array to skip needless binds. GL never hands out 0 as a name, so the first
  // mesh is bound.
  GLuint bound = 0;
  for (const MeshDraw* caster : casters) {
    const MeshDraw& draw = *caster;
    // Glass and glows (a lamp's own shade) cast no shadow; nor what the lamp's view does not take in.
    if (draw.mesh->color.a < 0.999f || draw.mesh->emission > 0.05f || !seen.Sees(draw.centre, draw.radius)) continue;
    const glm::mat4* model = nullptr;
    const VertexArray& mesh = ArrayOf(draw, model);
    if (mesh.vao != bound) {
      glBindVertexArray(mesh.vao);
      bound = mesh.vao;
    }
    shadow_->SetModel(*model);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.triangles += mesh.indexCount / 3;
  }
  glBindVertexArray(0);
  shadow_->End();
}

// Clearing the flag makes a second call in the same frame do nothing. It uses the exposure kept by
// Draw, since the tone mapping is put off until here.
void ScenePass::Compose() {
  if (!composing_) return;
  composing_ = false;
  bloom_->Compose(exposure_, GrainFrame());
  // The pass's draws are added as a formula rather than counted, so this must be kept in step with
  // BloomPass.
  stats_.drawCalls += 2 * BloomPass::kMips + 1;
}

// Deals the chosen lights into slots in the order of chosenLights_. Lights due per pixel take the
// pixel slots first; with three of them, the third falls back to a vertex slot. Once the vertex
// slots are full too, further lights are dropped. The active program must be in use.
void ScenePass::SetLights(const std::vector<LightSource>& lights, const std::vector<int>* viewIndex, bool moving,
                          bool stillHoldsMain) {
  const MeshProgram::Locations& at = active_->at;
  const MeshProgram::PixelLocations& pixelAt = active_->pixelAt;
  const bool pixelLights = PixelLightsOn(quality_);
  std::array<glm::vec4, kLightsPerDraw> positions{};
  std::array<glm::vec3, kLightsPerDraw> colors{}, directions{}, cones{};
  std::array<glm::vec4, kPixelLightsPerDraw> pixelPositions{};
  std::array<glm::vec3, kPixelLightsPerDraw> pixelColors{}, pixelDirections{}, pixelCones{};
  colors.fill(glm::vec3(0.0f));
  // No count is sent for vertex lights: all four slots go up on every draw. Unused ones must
  // therefore add nothing, which the black colour ensures; the range of 1 keeps a zero out of the
  // shader.
  positions.fill(glm::vec4(0, -1000, 0, 1));
  cones.fill(glm::vec3(1, -1, -1));
  std::size_t vertexLights = 0, pixelCount = 0;
  int shadowedSlot = -1;
  for (const int chosen : chosenLights_) {
    // `chosen` indexes the list passed in, while pixelLit_ and mainLight_ are indexed by the
    // view's list, so the two must not be mixed up.
    const int index = viewIndex ? (*viewIndex)[static_cast<std::size_t>(chosen)] : chosen;
    const LightSource& light = lights[static_cast<std::size_t>(chosen)];
    // The w of 0 marks a directional light, which has no place, and 1 a light at a position.
    const glm::vec4 position(light.position, light.kind == Light::Kind::Directional ? 0.0f : 1.0f);
    const glm::vec3 cone(light.range, light.cosOuter, light.cosInner);
    const bool perPixel = pixelLights && (pixelLit_[static_cast<std::size_t>(index)] || moving);
    if (perPixel && pixelCount < kPixelLightsPerDraw) {
      // The shader needs the main lamp's slot among the pixel lights, not its index in the view;
      // -1 means that this draw has no shadowed light.
      if (index == mainLight_) shadowedSlot = static_cast<int>(pixelCount);
      pixelPositions[pixelCount] = position;
      pixelColors[pixelCount] = light.color;
      pixelDirections[pixelCount] = light.direction;
      pixelCones[pixelCount++] = cone;
    } else if (vertexLights < kLightsPerDraw && !(stillHoldsMain && index == mainLight_)) {
      // A baked main lamp that found no pixel slot is already in the still light.
      positions[vertexLights] = position;
      colors[vertexLights] = light.color;
      directions[vertexLights] = light.direction;
      cones[vertexLights++] = cone;
    }
  }
  if (pixelLights) {
    glUniform1i(pixelAt.count, static_cast<GLint>(pixelCount));
    glUniform1i(pixelAt.shadowedSlot, shadowedSlot);
    glUniform1f(pixelAt.stillHoldsMain, stillHoldsMain ? 1.0f : 0.0f);
    if (pixelCount > 0) {
      const auto count = static_cast<GLsizei>(pixelCount);
      glUniform4fv(pixelAt.position, count, glm::value_ptr(pixelPositions[0]));
      glUniform3fv(pixelAt.color, count, glm::value_ptr(pixelColors[0]));
      glUniform3fv(pixelAt.direction, count, glm::value_ptr(pixelDirections[0]));
      glUniform3fv(pixelAt.cone, count, glm::value_ptr(pixelCones[0]));
    }
  }
  glUniform4fv(at.lightPosition, kLightsPerDraw, glm::value_ptr(positions[0]));
  glUniform3fv(at.lightColor, kLightsPerDraw, glm::value_ptr(colors[0]));
  glUniform3fv(at.lightDirection, kLightsPerDraw, glm::value_ptr(directions[0]));
  glUniform3fv(at.lightCone, kLightsPerDraw, glm::value_ptr(cones[0]));
}

// Draws in the order given, which the caller has sorted, with the active program already in use.
// Lights are chosen anew for each mesh from its bounding sphere.
void ScenePass::DrawMeshes(const SceneView& view, const std::vector<const MeshDraw*>& draws) {
  const MeshProgram::Locations& at = active_->at;
  const bool pixelLights = PixelLightsOn(quality_);
  GLuint bound = 0;
  glUniform1i(at.baked, 0);
  for (const MeshDraw* draw : draws) {
    const MeshRenderer& renderer = *draw->mesh;
    const glm::mat4* modelMatrix = nullptr;
    const VertexArray& mesh = ArrayOf(*draw, modelMatrix);
    const glm::mat4& model = *modelMatrix;
    if (mesh.vao != bound) {
      glBindVertexArray(mesh.vao);
      bound = mesh.vao;
    }
    // Only opaque meshes are entered in motion_, so a see-through one is not found and never
    // counts as moving.
    const auto motion = motion_.find(&renderer);
    const bool moving = pixelLights && motion != motion_.end() && motion->second.stillFrames < 60;
    // Asks for as many lights as there are slots: six with pixel lights, four without.
    NearestLights(view.lights, draw->centre, draw->radius, kLightsPerDraw + (pixelLights ? kPixelLightsPerDraw : 0),
                  chosenLights_);
    // Lit live: the main lamp is lit at the pixel, shadowed.
    SetLights(view.lights, nullptr, moving, false);
    const Material& material = renderer.material;
    const int layer = std::clamp(static_cast<int>(material.surface), 0, surfaces_->layers() - 1);
    // The unit shapes have their size hidden in the matrix, so it is sent separately; meshes
    // already in metres send zero.
    const bool ownMetres = &model == &draw->world;
    const glm::vec3 projectSize = ownMetres ? glm::vec3(0.0f) : renderer.size;
    // The inverse transpose keeps normals square to the surface under uneven scaling. Stretched
    // four times along x, a slope with normal (1, 1, 0) gets (0.25, 1, 0), while the plain matrix
    // would tilt it to (4, 1, 0).
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix4fv(at.model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(at.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4fv(at.color, 1, glm::value_ptr(renderer.color));
    glUniform1f(at.emission, renderer.emission);
    glUniform3fv(at.projectSize, 1, glm::value_ptr(projectSize));
    // Sent as a reciprocal: a tiling of 2 gives 0.5. The lower limit turns a tiling of 0 into 100
    // instead of a division by zero.
    glUniform1f(at.tiling, 1.0f / std::max(0.01f, material.tiling));
    glUniform1f(at.layer, static_cast<float>(layer));
    glUniform1f(at.roughness, std::clamp(material.roughness, 0.0f, 1.0f));
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.triangles += mesh.indexCount / 3;
  }
  glBindVertexArray(0);
}

// The merged vertices are already in world space, so one identity matrix serves every batch and is
// set once before the loop.
void ScenePass::DrawStatic(const SceneView& view, const glm::mat4& viewProjection) {
  if (staticDraws_.empty()) return;
  const MeshProgram::Locations& at = active_->at;
  const bool pixelLights = PixelLightsOn(quality_);
  const Frustum frustum(viewProjection);
  const glm::mat4 identity(1.0f);
  const glm::mat3 identity3(1.0f);
  glUniformMatrix4fv(at.model, 1, GL_FALSE, glm::value_ptr(identity));
  glUniformMatrix3fv(at.normalMatrix, 1, GL_FALSE, glm::value_ptr(identity3));
  glUniform3fv(at.projectSize, 1, glm::value_ptr(glm::vec3(0.0f)));
  glUniform1f(at.tiling, 1.0f);
  const GameObject* litFor = nullptr;
  bool holdsMain = false;
  for (const StaticDraw& draw : staticDraws_) {
    if (!frustum.Sees(draw.centre, draw.radius)) continue;
    // The area's own still lamps are in the baked light; only the others light it live. The main
    // lamp, when it is one of them, comes back per pixel only to take away what a mover's shadow
    // covers: the bake holds its light and the shadows of everything still.
    if (draw.root != litFor) {
      litFor = draw.root;
      liveLights_.clear();
      liveIndex_.clear();
      holdsMain = false;
      for (std::size_t i = 0; i < view.lights.size(); ++i) {
        const LightSource& light = view.lights[i];
        // Say lamps 0 and 1 are still ones of this area, lamp 2 belongs to another and lamp 1 is
        // the main one. Lamp 0 is left out as baked, liveIndex_ becomes {1, 2} and holdsMain is
        // true.
        const bool baked = !light.dynamic && light.root == draw.root && light.kind != Light::Kind::Directional;
        holdsMain = holdsMain || (baked && static_cast<int>(i) == mainLight_);
        if (baked && static_cast<int>(i) != mainLight_) continue;
        liveLights_.push_back(light);
        liveIndex_.push_back(static_cast<int>(i));
      }
    }
    // The indices chosen here point into liveLights_, hence the liveIndex_ passed along to
    // SetLights.
    NearestLights(liveLights_, draw.centre, draw.radius, kLightsPerDraw + (pixelLights ? kPixelLightsPerDraw : 0),
                  chosenLights_);
    SetLights(liveLights_, &liveIndex_, false, holdsMain);
    const int layer = std::clamp(static_cast<int>(draw.surface), 0, surfaces_->layers() - 1);
    // 1: tint and glow from the vertices; 2: a highlighted member's from the uniforms.
    glUniform1i(at.baked, draw.ownTint ? 2 : 1);
    glUniform4fv(at.color, 1, glm::value_ptr(draw.color));
    glUniform1f(at.emission, draw.emission);
    glUniform1f(at.layer, static_cast<float>(layer));
    glUniform1f(at.roughness, draw.roughness);
    glBindVertexArray(draw.array->vao);
    // A run starts at an index number, but GL wants a byte offset into the index buffer: index 300
    // becomes 1200.
    for (const auto& [first, count] : draw.runs) {
      glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(static_cast<std::uintptr_t>(first) * sizeof(std::uint32_t)));
      ++stats_.drawCalls;
      stats_.triangles += count / 3;
    }
  }
  glUniform1i(at.baked, 0);
  glBindVertexArray(0);
}

// Builds all the quads anew each frame and draws them in at most two batches. It belongs between
// Draw and Compose, so that on High the particles reach the glow's target before it is tone
// mapped. Particles are not sorted by distance.
void ScenePass::DrawParticles(const SceneView& view, const std::vector<ParticleLook>& particles) {
  if (particles.empty()) return;
  std::vector<ParticleVertex> glowing, covering;
  // Two triangles sharing a diagonal, six vertices for each particle.
  const glm::vec2 corners[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
  for (const ParticleLook& p : particles) {
    if (p.size <= 0) continue;
    auto& into = p.additive ? glowing : covering;
    for (const glm::vec2& c : corners)
      into.push_back({p.position, glm::vec3(c, p.flare ? 1.0f : 0.0f), p.size, p.color});
  }
  particleProgram_->Use();
  const glm::mat4 viewProjection = view.projection * view.view;
  glUniformMatrix4fv(particleAt_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3fv(particleAt_.right, 1, glm::value_ptr(view.cameraRight));
  glUniform3fv(particleAt_.up, 1, glm::value_ptr(view.cameraUp));
  glBindVertexArray(particles_.vao);
  // A vertex array does not bring back the GL_ARRAY_BUFFER binding, and glBufferData writes to
  // whatever is bound there, so the buffer is bound by hand.
  glBindBuffer(GL_ARRAY_BUFFER, particles_.vbo);
  glEnable(GL_DEPTH_TEST);
  // Walls still hide particles, but particles do not cut each other out with the empty edges of
  // their quads.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Smoke goes first, so that sparks and flames add their light over it instead of being covered.
  for (const auto* batch : {&covering, &glowing}) {
    if (batch->empty()) continue;
    // In linear light the target's alpha is glow: sparks and flames add to it, smoke leaves it.
    // A tenth of their alpha: a star's sparkle glows without swallowing the star.
    glBlendColor(0, 0, 0, 0.1f);
    if (batch == &glowing) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_CONSTANT_ALPHA, GL_ONE);
    else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // Giving the buffer new storage lets the second batch reuse it without disturbing the draw
    // already issued from the first.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch->size() * sizeof(ParticleVertex)), batch->data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch->size()));
  }
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

}  // namespace engine::gl
