#pragma once
// The player's brightness: the finished frame (the view and the canvases over it) is copied and
// drawn back through a gamma curve, c^(1/gamma), so the shadows lift (or sink) while black stays
// black and white stays white. At a gamma of 1 nothing is done at all.

#include <epoxy/gl.h>

#include <memory>

#include <glm/glm.hpp>

#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlTextureTarget.h"

namespace engine::gl {

class GammaPass {
 public:
  GammaPass();
  ~GammaPass();
  GammaPass(const GammaPass&) = delete;
  GammaPass& operator=(const GammaPass&) = delete;

  // Over the window's framebuffer, bound and of `window` pixels.
  void Apply(glm::ivec2 window, float gamma);

 private:
  Program program_;
  GLint gammaAt_ = -1;
  GLint frameAt_ = -1;
  GLuint emptyArray_ = 0;
  TextureTarget copy_;
};

}  // namespace engine::gl
