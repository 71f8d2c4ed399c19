#include "platform/render/gl/GlShadowMap.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace engine::gl {

namespace {

// Depth only: the fragment stage has nothing to write.
const char* kCasterVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0); }
)";
const char* kCasterFragment = R"(
void main() {}
)";

// How much of a lamp reaches `at`: the same fall-off the shaders use.
float Reach(const LightSource& light, glm::vec3 at) {
  const float x = std::min(glm::distance(light.position, at) / light.range, 1.0f);
  const float r = (1 - x * x) * (1 - x * x);
  return r * glm::dot(light.color, glm::vec3(0.3f, 0.6f, 0.1f));
}

}  // namespace

ShadowMap::ShadowMap(int side) : side_(side) {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, side, side, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  // Compared in the sampler, filtered: each fetch is a 2×2 percentage-closer filter for free.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);

  GLint saved = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &saved);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(saved));

  caster_ = std::make_unique<Program>(kCasterVertex, kCasterFragment);
  modelAt_ = caster_->Uniform("uModel");
  viewProjectionAt_ = caster_->Uniform("uLightViewProjection");
}

ShadowMap::~ShadowMap() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &texture_);
}

glm::mat4 ShadowMap::LightViewProjection(const LightSource& light) {
  const bool spot = light.kind == Light::Kind::Spot;
  const glm::vec3 forward = spot ? glm::normalize(light.direction) : glm::vec3(0, -1, 0);
  const glm::vec3 up = std::abs(forward.y) > 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  // A lamp in a room or on a post lights mostly what lies below it: 130° takes in its pool.
  const float fov = spot ? std::acos(std::clamp(light.cosOuter, -1.0f, 1.0f)) * 2.0f + 0.1f : glm::radians(130.0f);
  const glm::mat4 projection = glm::perspective(std::min(fov, glm::radians(150.0f)), 1.0f, 0.05f, light.range);
  return projection * glm::lookAt(light.position, light.position + forward, up);
}

void ShadowMap::Begin(const glm::mat4& lightViewProjection) {
  // From clip space (-1..1) to the texture's 0..1 and the depth it stores.
  const glm::mat4 toTexture =
      glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
  lookup_ = toTexture * lightViewProjection;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &savedFramebuffer_);
  glGetIntegerv(GL_VIEWPORT, savedViewport_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, side_, side_);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);  // planes and open kit meshes cast from both sides
  // Pushed away from the lamp a little, so a lit face does not shadow itself in stripes.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 4.0f);
  caster_->Use();
  glUniformMatrix4fv(viewProjectionAt_, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
}

void ShadowMap::SetModel(const glm::mat4& model) const {
  glUniformMatrix4fv(modelAt_, 1, GL_FALSE, glm::value_ptr(model));
}

void ShadowMap::End() const {
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(savedFramebuffer_));
  glViewport(savedViewport_[0], savedViewport_[1], savedViewport_[2], savedViewport_[3]);
}

void ShadowMap::Bind(GLenum unit) const {
  glActiveTexture(unit);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glActiveTexture(GL_TEXTURE0);
}

int ChooseMainLight(const std::vector<LightSource>& lights, glm::vec3 camera, const glm::vec3* previous) {
  int best = -1, kept = -1;
  float bestReach = 0, keptReach = 0;
  for (int i = 0; i < static_cast<int>(lights.size()); ++i) {
    const LightSource& light = lights[static_cast<std::size_t>(i)];
    if (light.kind == Light::Kind::Directional || light.dynamic) continue;
    const float reach = Reach(light, camera);
    if (reach <= 0) continue;
    if (reach > bestReach) best = i, bestReach = reach;
    if (previous && glm::distance(light.position, *previous) < 1e-3f) kept = i, keptReach = reach;
  }
  return kept >= 0 && keptReach > 0.7f * bestReach ? kept : best;
}

}  // namespace engine::gl
