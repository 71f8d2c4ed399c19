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

VertexArray Upload(const ShapeMesh& mesh) {
  VertexArray array;
  glGenVertexArrays(1, &array.vao);
  glBindVertexArray(array.vao);
  glGenBuffers(1, &array.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, array.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(ShapeVertex)), mesh.vertices.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &array.ibo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, array.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  FloatAttribute(0, 3, sizeof(ShapeVertex), offsetof(ShapeVertex, position));
  FloatAttribute(1, 3, sizeof(ShapeVertex), offsetof(ShapeVertex, normal));
  FloatAttribute(2, 2, sizeof(ShapeVertex), offsetof(ShapeVertex, uv));
  array.indexCount = static_cast<GLsizei>(mesh.indices.size());
  glBindVertexArray(0);
  return array;
}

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
  std::array<glm::vec4, 6> planes;
  explicit Frustum(const glm::mat4& m) {
    const glm::mat4 t = glm::transpose(m);
    planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
  }
  bool Sees(glm::vec3 centre, float radius) const {
    for (const glm::vec4& p : planes)
      if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    return true;
  }
};

}  // namespace

struct ScenePass::MeshProgram {
  explicit MeshProgram(Quality quality)
      : program(MeshVertexSource(quality).c_str(), MeshFragmentSource(quality).c_str()) {
    const Program& p = program;
    at = {p.Uniform("uModel"),         p.Uniform("uViewProjection"), p.Uniform("uNormalMatrix"), p.Uniform("uColor"),
          p.Uniform("uEmission"),      p.Uniform("uCamera"),         p.Uniform("uLightPosition"),
          p.Uniform("uLightColor"),    p.Uniform("uLightDirection"), p.Uniform("uLightCone"),    p.Uniform("uAmbientSky"),
          p.Uniform("uAmbientGround"), p.Uniform("uFogColor"),       p.Uniform("uFogDensity"),   p.Uniform("uProjectSize"),
          p.Uniform("uTiling"),        p.Uniform("uLayer"),          p.Uniform("uRoughness"),    p.Uniform("uScreen"),
          p.Uniform("uExposure"),      p.Uniform("uFrame"),          p.Uniform("uBaked")};
    program.Use();
    glUniform1i(p.Uniform("uAlbedo"), 1);
    glUniform1i(p.Uniform("uNormalMap"), 2);
  }
  Program program;
  struct Locations {
    GLint model, viewProjection, normalMatrix, color, emission, camera, lightPosition, lightColor, lightDirection,
        lightCone, ambientSky, ambientGround, fogColor, fogDensity, projectSize, tiling, layer, roughness, screen,
        exposure, frame, baked;
  } at{};
};

struct ScenePass::SkyProgram {
  explicit SkyProgram(Quality quality) : program(SkyVertexSource().c_str(), SkyFragmentSource(quality).c_str()) {
    const Program& p = program;
    at = {p.Uniform("uInverseViewProjection"), p.Uniform("uHorizon"), p.Uniform("uZenith"), p.Uniform("uMoonDirection"),
          p.Uniform("uScreen"), p.Uniform("uExposure"), p.Uniform("uFrame")};
  }
  Program program;
  struct Locations {
    GLint inverseViewProjection, horizon, zenith, moonDirection, screen, exposure, frame;
  } at{};
};

ScenePass::ScenePass(const std::filesystem::path& textureDir, const std::function<void(std::string_view)>& warn,
                     const std::filesystem::path& cacheDir)
    : textureDir_(textureDir), warn_(warn), statics_(cacheDir, warn) {
  for (int shape = 0; shape < static_cast<int>(shapes_.size()); ++shape)
    shapes_[static_cast<std::size_t>(shape)] = Upload(MakeShapeMesh(static_cast<MeshRenderer::Shape>(shape)));

  glGenVertexArrays(1, &particles_.vao);
  glBindVertexArray(particles_.vao);
  glGenBuffers(1, &particles_.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, particles_.vbo);
  FloatAttribute(0, 3, sizeof(ParticleVertex), offsetof(ParticleVertex, centre));
  FloatAttribute(1, 3, sizeof(ParticleVertex), offsetof(ParticleVertex, corner));
  FloatAttribute(2, 1, sizeof(ParticleVertex), offsetof(ParticleVertex, size));
  FloatAttribute(3, 4, sizeof(ParticleVertex), offsetof(ParticleVertex, color));
  glGenVertexArrays(1, &emptyArray_);
  glBindVertexArray(0);
}

void ScenePass::SetQuality(Quality quality) {
  if (quality == quality_) return;
  quality_ = quality;
  mesh_.reset();
  sky_.reset();
}

void ScenePass::Prepare() {
  if (!particleProgram_) {
    particleProgram_ = std::make_unique<Program>(kParticleVertex, kParticleFragment);
    particleAt_ = {particleProgram_->Uniform("uViewProjection"), particleProgram_->Uniform("uRight"),
                   particleProgram_->Uniform("uUp")};
  }
  if (!surfaces_) surfaces_ = std::make_unique<SurfaceArrays>(textureDir_, warn_);
  if (!mesh_) {
    // Only the preset in use is compiled: a start pays for one set of shaders.
    mesh_ = std::make_unique<MeshProgram>(quality_);
    sky_ = std::make_unique<SkyProgram>(quality_);
    surfaces_->SetTrilinear(quality_ == Quality::High);
  }
}

const VertexArray& ScenePass::SubdividedBox(glm::vec3 size, bool flat) {
  // Sizes to the millimetre: the scenes' parts come in a few hundred sizes.
  const glm::ivec3 key = glm::ivec3(glm::round(size * 1000.0f)) * glm::ivec3(1, flat ? 0 : 1, 1);
  const auto it = boxes_.find({key.x, key.y, key.z});
  if (it != boxes_.end()) return it->second;
  const glm::vec3 extent = flat ? glm::vec3(size.x, 0, size.z) : size;
  return boxes_.emplace(std::array<int, 3>{key.x, key.y, key.z}, Upload(MakeSubdividedBox(extent, kLightingCell)))
      .first->second;
}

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

ScenePass::~ScenePass() {
  for (VertexArray& shape : shapes_) DeleteVertexArray(shape);
  for (auto& [size, box] : boxes_) DeleteVertexArray(box);
  for (auto& [key, model] : models_) DeleteVertexArray(model.array);
  DeleteVertexArray(particles_);
  glDeleteVertexArrays(1, &emptyArray_);
}

void ScenePass::Draw(const SceneView& view, const Atmosphere& atmosphere, glm::vec2 screen) {
  Prepare();
  stats_ = {};
  frame_ += 1;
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
  for (const MeshDraw* draw : loose) {
    if (!frustum.Sees(draw->centre, draw->radius)) continue;
    (draw->mesh->color.a < 0.999f ? blended : opaque).push_back(draw);
  }
  const auto distance = [&view](const MeshDraw* d) { return glm::distance(d->centre, view.cameraPosition); };
  // Near to far lets the depth test skip hidden work; see-through things go far to near.
  std::sort(opaque.begin(), opaque.end(), [&](const MeshDraw* a, const MeshDraw* b) { return distance(a) < distance(b); });
  std::sort(blended.begin(), blended.end(), [&](const MeshDraw* a, const MeshDraw* b) { return distance(a) > distance(b); });

  const MeshProgram::Locations& at = mesh_->at;
  mesh_->program.Use();
  glUniformMatrix4fv(at.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3fv(at.camera, 1, glm::value_ptr(view.cameraPosition));
  glUniform3fv(at.ambientSky, 1, glm::value_ptr(atmosphere.ambientSky));
  glUniform3fv(at.ambientGround, 1, glm::value_ptr(atmosphere.ambientGround));
  glUniform3fv(at.fogColor, 1, glm::value_ptr(atmosphere.fogColor));
  glUniform1f(at.fogDensity, atmosphere.fogDensity);
  glUniform2fv(at.screen, 1, glm::value_ptr(screen));
  glUniform1f(at.exposure, atmosphere.exposure);
  glUniform1f(at.frame, std::fmod(frame_, 1000.0f));
  surfaces_->Bind(GL_TEXTURE1, GL_TEXTURE2);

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
  mesh_->program.Use();
  glEnable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawMeshes(view, blended);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
}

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
  glUniform1f(at.frame, std::fmod(frame_, 1000.0f));
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glBindVertexArray(emptyArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  ++stats_.drawCalls;
  ++stats_.triangles;
}

void ScenePass::DrawMeshes(const SceneView& view, const std::vector<const MeshDraw*>& draws) {
  const MeshProgram::Locations& at = mesh_->at;
  std::array<glm::vec4, kLightsPerDraw> positions{};
  std::array<glm::vec3, kLightsPerDraw> colors{}, directions{}, cones{};
  GLuint bound = 0;
  glUniform1i(at.baked, 0);
  for (const MeshDraw* draw : draws) {
    const MeshRenderer& renderer = *draw->mesh;
    const Shape shape = renderer.shape;
    const bool kitMade = renderer.model != nullptr;
    const bool subdivided = !kitMade && (shape == Shape::Box || shape == Shape::Plane);
    const VertexArray& mesh = kitMade      ? Model(renderer.model)
                              : subdivided ? SubdividedBox(renderer.size, shape == Shape::Plane)
                                           : shapes_[static_cast<std::size_t>(shape)];
    if (mesh.vao != bound) {
      glBindVertexArray(mesh.vao);
      bound = mesh.vao;
    }
    // Kit meshes and split boxes come in their own metres; the unit shapes are scaled.
    const glm::mat4& model = kitMade || subdivided ? draw->world : draw->model;
    NearestLights(view.lights, draw->centre, draw->radius, kLightsPerDraw, chosenLights_);
    colors.fill(glm::vec3(0.0f));
    positions.fill(glm::vec4(0, -1000, 0, 1));
    cones.fill(glm::vec3(1, -1, -1));
    for (std::size_t i = 0; i < chosenLights_.size(); ++i) {
      const LightSource& light = view.lights[static_cast<std::size_t>(chosenLights_[i])];
      positions[i] = glm::vec4(light.position, light.kind == Light::Kind::Directional ? 0.0f : 1.0f);
      colors[i] = light.color;
      directions[i] = light.direction;
      cones[i] = glm::vec3(light.range, light.cosOuter, light.cosInner);
    }
    const Material& material = renderer.material;
    const int layer = std::clamp(static_cast<int>(material.surface), 0, surfaces_->layers() - 1);
    const glm::vec3 projectSize = kitMade || subdivided ? glm::vec3(0.0f) : renderer.size;
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix4fv(at.model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(at.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4fv(at.color, 1, glm::value_ptr(renderer.color));
    glUniform1f(at.emission, renderer.emission);
    glUniform3fv(at.projectSize, 1, glm::value_ptr(projectSize));
    glUniform1f(at.tiling, 1.0f / std::max(0.01f, material.tiling));
    glUniform1f(at.layer, static_cast<float>(layer));
    glUniform1f(at.roughness, std::clamp(material.roughness, 0.0f, 1.0f));
    glUniform4fv(at.lightPosition, kLightsPerDraw, glm::value_ptr(positions[0]));
    glUniform3fv(at.lightColor, kLightsPerDraw, glm::value_ptr(colors[0]));
    glUniform3fv(at.lightDirection, kLightsPerDraw, glm::value_ptr(directions[0]));
    glUniform3fv(at.lightCone, kLightsPerDraw, glm::value_ptr(cones[0]));
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.triangles += mesh.indexCount / 3;
  }
  glBindVertexArray(0);
}

void ScenePass::DrawStatic(const SceneView& view, const glm::mat4& viewProjection) {
  if (staticDraws_.empty()) return;
  const MeshProgram::Locations& at = mesh_->at;
  const Frustum frustum(viewProjection);
  const glm::mat4 identity(1.0f);
  const glm::mat3 identity3(1.0f);
  glUniformMatrix4fv(at.model, 1, GL_FALSE, glm::value_ptr(identity));
  glUniformMatrix3fv(at.normalMatrix, 1, GL_FALSE, glm::value_ptr(identity3));
  glUniform3fv(at.projectSize, 1, glm::value_ptr(glm::vec3(0.0f)));
  glUniform1f(at.tiling, 1.0f);
  std::array<glm::vec4, kLightsPerDraw> positions{};
  std::array<glm::vec3, kLightsPerDraw> colors{}, directions{}, cones{};
  const GameObject* litFor = nullptr;
  for (const StaticDraw& draw : staticDraws_) {
    if (!frustum.Sees(draw.centre, draw.radius)) continue;
    // The area's own still lamps are in the baked light; only the others light it live.
    if (draw.root != litFor) {
      litFor = draw.root;
      liveLights_.clear();
      for (const LightSource& light : view.lights)
        if (light.dynamic || light.root != draw.root || light.kind == Light::Kind::Directional) liveLights_.push_back(light);
    }
    NearestLights(liveLights_, draw.centre, draw.radius, kLightsPerDraw, chosenLights_);
    colors.fill(glm::vec3(0.0f));
    positions.fill(glm::vec4(0, -1000, 0, 1));
    cones.fill(glm::vec3(1, -1, -1));
    for (std::size_t i = 0; i < chosenLights_.size(); ++i) {
      const LightSource& light = liveLights_[static_cast<std::size_t>(chosenLights_[i])];
      positions[i] = glm::vec4(light.position, light.kind == Light::Kind::Directional ? 0.0f : 1.0f);
      colors[i] = light.color;
      directions[i] = light.direction;
      cones[i] = glm::vec3(light.range, light.cosOuter, light.cosInner);
    }
    const int layer = std::clamp(static_cast<int>(draw.surface), 0, surfaces_->layers() - 1);
    // 1: tint and glow from the vertices; 2: a highlighted member's from the uniforms.
    glUniform1i(at.baked, draw.ownTint ? 2 : 1);
    glUniform4fv(at.color, 1, glm::value_ptr(draw.color));
    glUniform1f(at.emission, draw.emission);
    glUniform1f(at.layer, static_cast<float>(layer));
    glUniform1f(at.roughness, draw.roughness);
    glUniform4fv(at.lightPosition, kLightsPerDraw, glm::value_ptr(positions[0]));
    glUniform3fv(at.lightColor, kLightsPerDraw, glm::value_ptr(colors[0]));
    glUniform3fv(at.lightDirection, kLightsPerDraw, glm::value_ptr(directions[0]));
    glUniform3fv(at.lightCone, kLightsPerDraw, glm::value_ptr(cones[0]));
    glBindVertexArray(draw.array->vao);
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

void ScenePass::DrawParticles(const SceneView& view, const std::vector<ParticleLook>& particles) {
  if (particles.empty()) return;
  std::vector<ParticleVertex> glowing, covering;
  const glm::vec2 corners[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
  for (const ParticleLook& p : particles) {
    if (p.size <= 0) continue;
    auto& into = p.additive ? glowing : covering;
    for (const glm::vec2& c : corners) into.push_back({p.position, glm::vec3(c, p.flare ? 1.0f : 0.0f), p.size, p.color});
  }
  particleProgram_->Use();
  const glm::mat4 viewProjection = view.projection * view.view;
  glUniformMatrix4fv(particleAt_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3fv(particleAt_.right, 1, glm::value_ptr(view.cameraRight));
  glUniform3fv(particleAt_.up, 1, glm::value_ptr(view.cameraUp));
  glBindVertexArray(particles_.vao);
  glBindBuffer(GL_ARRAY_BUFFER, particles_.vbo);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  for (const auto* batch : {&covering, &glowing}) {
    if (batch->empty()) continue;
    glBlendFunc(GL_SRC_ALPHA, batch == &glowing ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch->size() * sizeof(ParticleVertex)), batch->data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch->size()));
  }
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

}  // namespace engine::gl
