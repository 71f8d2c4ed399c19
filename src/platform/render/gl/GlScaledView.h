#pragma once
// The 3D view drawn at a fraction of the window's pixels and stretched back over it, bilinear: on
// a software rasteriser a frame's cost follows its pixel count almost one for one, and the
// canvases drawn after it keep the window's own sharpness.

#include <epoxy/gl.h>

#include <glm/glm.hpp>

#include "platform/render/gl/GlTextureTarget.h"

namespace engine::gl {

// The share of the window's width (and height) the 3D view is drawn at. A graphics card draws
// every pixel; a software rasteriser draws three quarters of each side (56% of the pixels), which
// with the stretch costs a little less than drawing them all, and looks nearly as sharp.
constexpr float ViewScale(bool softwareRasteriser) { return softwareRasteriser ? 0.75f : 1.0f; }

// The view's size in pixels at `scale` of the window's, never below one.
glm::ivec2 ScaledSize(glm::ivec2 window, float scale);

class ScaledView {
 public:
  ScaledView() = default;
  ~ScaledView();
  ScaledView(const ScaledView&) = delete;
  ScaledView& operator=(const ScaledView&) = delete;

  // Binds a target of `scale` times the window (made again when that size changes), cleared to
  // `clear`; false, with the window's framebuffer still bound, when the driver cannot make one.
  bool Begin(glm::ivec2 window, float scale, glm::vec3 clear);
  // Stretches what was drawn over the whole window and binds the window's framebuffer again.
  void End(glm::ivec2 window) const;

 private:
  TextureTarget target_;  // with its depth
  bool broken_ = false;
};

}  // namespace engine::gl
