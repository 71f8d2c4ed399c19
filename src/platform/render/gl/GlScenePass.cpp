#include "platform/render/gl/GlScenePass.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/ShapeMesh.h"

namespace engine::gl {

namespace {

using Shape = MeshRenderer::Shape;

// Light is worked out at the vertices (boxes and planes come finely split for it), so each pixel
// only blends: a software rasteriser draws a lit night at the cost of a flat one.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uColor;
uniform float uEmission;
uniform vec3 uCamera;
uniform vec4 uLightPosition[4];   // w = 0: a directional light
uniform vec3 uLightColor[4];
uniform vec3 uLightDirection[4];
uniform vec3 uLightCone[4];       // range, cos of the cone's edge, cos of its full-strength core
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uFogDensity;
out vec3 vColour;
out float vClearAir;
// A little wrap-around keeps the unlit side of furniture from going flat black.
float Diffuse(vec3 n, vec3 toLight) { return clamp((dot(n, toLight) + 0.25) * 0.8, 0.0, 1.0); }
vec3 FromLight(vec3 world, vec3 n, vec4 position, vec3 colour, vec3 direction, vec3 cone) {
  if (position.w == 0.0) return colour * Diffuse(n, -direction);
  vec3 d = position.xyz - world;
  float dist = length(d);
  vec3 toLight = d / max(dist, 1e-4);
  float x = min(dist / cone.x, 1.0);
  float reach = (1.0 - x * x) * (1.0 - x * x);
  if (cone.y > -1.0) reach *= smoothstep(cone.y, cone.z, dot(-toLight, direction));
  return colour * (Diffuse(n, toLight) * reach);
}
void main() {
  vec3 world = (uModel * vec4(aPosition, 1.0)).xyz;
  vec3 n = normalize(uNormalMatrix * aNormal);
  vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  // Four fixed slots; unused ones are black and add nothing.
  light += FromLight(world, n, uLightPosition[0], uLightColor[0], uLightDirection[0], uLightCone[0]);
  light += FromLight(world, n, uLightPosition[1], uLightColor[1], uLightDirection[1], uLightCone[1]);
  light += FromLight(world, n, uLightPosition[2], uLightColor[2], uLightDirection[2], uLightCone[2]);
  light += FromLight(world, n, uLightPosition[3], uLightColor[3], uLightDirection[3], uLightCone[3]);
  vColour = uColor.rgb * light + uColor.rgb * uEmission;
  float dist = length(world - uCamera) * uFogDensity;
  // Glowing things (lamps, windows, stars) show through the fog further.
  vClearAir = mix(exp(-dist * dist), 1.0, uEmission * 0.6);
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* kMeshFragment = R"(
in vec3 vColour;
in float vClearAir;
uniform vec4 uColor;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() { fragColor = vec4(mix(uFogColor, vColour, vClearAir), uColor.a); }
)";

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

ScenePass::ScenePass() : meshProgram_(kMeshVertex, kMeshFragment), particleProgram_(kParticleVertex, kParticleFragment) {
  for (int shape = 0; shape < static_cast<int>(shapes_.size()); ++shape)
    shapes_[static_cast<std::size_t>(shape)] = Upload(MakeShapeMesh(static_cast<MeshRenderer::Shape>(shape)));
  const Program& p = meshProgram_;
  at_ = {p.Uniform("uModel"),         p.Uniform("uViewProjection"), p.Uniform("uNormalMatrix"), p.Uniform("uColor"),
         p.Uniform("uEmission"),      p.Uniform("uCamera"),         p.Uniform("uLightPosition"),
         p.Uniform("uLightColor"),    p.Uniform("uLightDirection"), p.Uniform("uLightCone"),    p.Uniform("uAmbientSky"),
         p.Uniform("uAmbientGround"), p.Uniform("uFogColor"),       p.Uniform("uFogDensity")};
  particleAt_ = {particleProgram_.Uniform("uViewProjection"), particleProgram_.Uniform("uRight"),
                 particleProgram_.Uniform("uUp")};

  glGenVertexArrays(1, &particles_.vao);
  glBindVertexArray(particles_.vao);
  glGenBuffers(1, &particles_.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, particles_.vbo);
  FloatAttribute(0, 3, sizeof(ParticleVertex), offsetof(ParticleVertex, centre));
  FloatAttribute(1, 3, sizeof(ParticleVertex), offsetof(ParticleVertex, corner));
  FloatAttribute(2, 1, sizeof(ParticleVertex), offsetof(ParticleVertex, size));
  FloatAttribute(3, 4, sizeof(ParticleVertex), offsetof(ParticleVertex, color));
  glBindVertexArray(0);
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
  // A freed mesh's address may come back for another one: its old upload is stale then.
  if (it != models_.end() && it->second.first.lock() != mesh) {
    DeleteVertexArray(it->second.second);
    models_.erase(it);
    it = models_.end();
  }
  if (it == models_.end()) it = models_.emplace(mesh.get(), std::make_pair(std::weak_ptr(mesh), Upload(*mesh))).first;
  return it->second.second;
}

ScenePass::~ScenePass() {
  for (VertexArray& shape : shapes_) DeleteVertexArray(shape);
  for (auto& [size, box] : boxes_) DeleteVertexArray(box);
  for (auto& [key, model] : models_) DeleteVertexArray(model.second);
  DeleteVertexArray(particles_);
}

void ScenePass::Draw(const SceneView& view, const Atmosphere& atmosphere) {
  const glm::mat4 viewProjection = view.projection * view.view;
  const Frustum frustum(viewProjection);
  std::vector<const MeshDraw*> opaque, blended;
  for (const MeshDraw& draw : view.meshes) {
    if (!frustum.Sees(draw.centre, draw.radius)) continue;
    (draw.mesh->color.a < 0.999f ? blended : opaque).push_back(&draw);
  }
  const auto distance = [&view](const MeshDraw* d) { return glm::distance(d->centre, view.cameraPosition); };
  // Near to far lets the depth test skip hidden work; see-through things go far to near.
  std::sort(opaque.begin(), opaque.end(), [&](const MeshDraw* a, const MeshDraw* b) { return distance(a) < distance(b); });
  std::sort(blended.begin(), blended.end(), [&](const MeshDraw* a, const MeshDraw* b) { return distance(a) > distance(b); });

  meshProgram_.Use();
  glUniformMatrix4fv(at_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3fv(at_.camera, 1, glm::value_ptr(view.cameraPosition));
  glUniform3fv(at_.ambientSky, 1, glm::value_ptr(atmosphere.ambientSky));
  glUniform3fv(at_.ambientGround, 1, glm::value_ptr(atmosphere.ambientGround));
  glUniform3fv(at_.fogColor, 1, glm::value_ptr(atmosphere.fogColor));
  glUniform1f(at_.fogDensity, atmosphere.fogDensity);

  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // The view flips z, so faces seen from outside wind clockwise on screen.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  DrawMeshes(view, opaque);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawMeshes(view, blended);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
}

void ScenePass::DrawMeshes(const SceneView& view, const std::vector<const MeshDraw*>& draws) {
  std::array<glm::vec4, kLightsPerDraw> positions{};
  std::array<glm::vec3, kLightsPerDraw> colors{}, directions{}, cones{};
  GLuint bound = 0;
  for (const MeshDraw* draw : draws) {
    const Shape shape = draw->mesh->shape;
    const bool kitMade = draw->mesh->model != nullptr;
    const bool subdivided = kitMade || shape == Shape::Box || shape == Shape::Plane;
    const VertexArray& mesh = kitMade      ? Model(draw->mesh->model)
                              : subdivided ? SubdividedBox(draw->mesh->size, shape == Shape::Plane)
                                           : shapes_[static_cast<std::size_t>(shape)];
    if (mesh.vao != bound) {
      glBindVertexArray(mesh.vao);
      bound = mesh.vao;
    }
    const glm::mat4& model = subdivided ? draw->world : draw->model;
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
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix4fv(at_.model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(at_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4fv(at_.color, 1, glm::value_ptr(draw->mesh->color));
    glUniform1f(at_.emission, draw->mesh->emission);
    glUniform4fv(at_.lightPosition, kLightsPerDraw, glm::value_ptr(positions[0]));
    glUniform3fv(at_.lightColor, kLightsPerDraw, glm::value_ptr(colors[0]));
    glUniform3fv(at_.lightDirection, kLightsPerDraw, glm::value_ptr(directions[0]));
    glUniform3fv(at_.lightCone, kLightsPerDraw, glm::value_ptr(cones[0]));
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
  }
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
  particleProgram_.Use();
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
