#pragma once
// The depth of the world as the current area's main lamp sees it, for the high preset: one
// perspective view down the lamp's cone, so the enemy, the doors and the furniture throw their
// shadows into its pool of light. A lamp rather than the moon: the moon here is the sky's ambient
// and almost flat, while the lamp is the light a room or a stretch of street is lit by, and one
// view down from it covers its pool without cascades.

#include <epoxy/gl.h>

#include <memory>

#include <glm/glm.hpp>

#include "platform/render/SceneView.h"
#include "platform/render/gl/GlProgram.h"

namespace engine::gl {

class ShadowMap {
 public:
  explicit ShadowMap(int side);
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // Where the light looks and how wide, for `light` (a point lamp looks straight down).
  static glm::mat4 LightViewProjection(const LightSource& light);
  // Binds the depth target and the caster program for `lightViewProjection`; the caller draws the
  // casters with SetModel before each, then End puts back its framebuffer and viewport.
  void Begin(const glm::mat4& lightViewProjection);
  void SetModel(const glm::mat4& model) const;
  void End() const;
  // World to the map's texture coordinates and depth, for the pixels that receive the shadow.
  glm::mat4 lookup() const { return lookup_; }
  void Bind(GLenum unit) const;
  bool complete() const { return complete_; }

 private:
  int side_;
  GLuint texture_ = 0;
  GLuint framebuffer_ = 0;
  bool complete_ = false;
  std::unique_ptr<Program> caster_;
  GLint modelAt_ = -1, viewProjectionAt_ = -1;
  glm::mat4 lookup_{1.0f};
  GLint savedFramebuffer_ = 0;
  GLint savedViewport_[4] = {};
};

// The lamp that lights where the camera stands most (the dynamic ones flicker and move, so they
// are left out), or -1. `previous` (its position last frame) is kept while it still lights the
// camera nearly as much as the best, so the shadows do not jump between two equal lamps.
int ChooseMainLight(const std::vector<LightSource>& lights, glm::vec3 camera, const glm::vec3* previous);

}  // namespace engine::gl
