#pragma once
// The high preset's view in linear light, and the glow of what shines: the 3D view is drawn into
// a half-float target whose alpha says how much each pixel glows (its emission); a bright pass
// takes the glowing and the very bright into half resolution, a chain of smaller mips blurs them
// wide, and the last pass adds the glow to the view before tone mapping, vignette and grain.

#include <epoxy/gl.h>

#include <array>
#include <memory>

#include <glm/glm.hpp>

#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlTextureTarget.h"

namespace engine::gl {

class BloomPass {
 public:
  // `finish`: the GLSL of the tone map, vignette and grain, shared with the 3D view's shaders.
  explicit BloomPass(const std::string& finish);
  ~BloomPass();
  BloomPass(const BloomPass&) = delete;
  BloomPass& operator=(const BloomPass&) = delete;

  // Makes (or remakes, at a new size) the targets; false when the driver cannot draw into them.
  bool Resize(glm::ivec2 screen);
  // Draws go into the linear target from here on; cleared to `fog`, nothing glowing.
  void Begin(glm::vec3 fog);
  // The glow, then the tone-mapped view with it into the framebuffer bound at Begin.
  void Compose(float exposure, float frame);

  // 1/2, 1/4, 1/8 of the view: each pass more is a wait for a software rasteriser's threads.
  static constexpr int kMips = 3;

 private:
  void Release();
  void DrawInto(const TextureTarget& target) const;

  glm::ivec2 screen_{0};
  TextureTarget scene_;  // with its depth
  std::array<TextureTarget, kMips> mips_{};
  std::unique_ptr<Program> bright_, down_, up_, compose_;
  GLint downTexel_ = -1, upTexel_ = -1;
  GLint composeScreen_ = -1, composeExposure_ = -1, composeFrame_ = -1;
  GLuint emptyArray_ = 0;
  GLint into_ = 0;  // the framebuffer the finished view goes to, and its viewport
  GLint intoViewport_[4] = {0, 0, 0, 0};
};

}  // namespace engine::gl
