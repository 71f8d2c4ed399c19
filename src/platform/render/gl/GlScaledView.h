#pragma once
// The 3D view drawn at a fraction of the window's pixels and stretched back over it, bilinear: on
// a software rasteriser a frame's cost follows its pixel count almost one for one, and the
// canvases drawn after it keep the window's own sharpness.

#include <epoxy/gl.h>

#include <glm/glm.hpp>

#include "platform/render/Quality.h"
#include "platform/render/gl/GlTextureTarget.h"

namespace engine::gl {

// The share of the window's width (and height) the 3D view is drawn at. A graphics card draws
// every pixel. On a software rasteriser the two-core presets, Low and Medium, draw half of each
// side (a quarter of the pixels): with the stretch's fixed cost that is what holds 60 frames a
// second on two cores when the machine is busy, for a softer view. High, the preset for many
// cores, draws three quarters of each side (56% of the pixels).
constexpr float ViewScale(bool softwareRasteriser, Quality quality) {
  if (!softwareRasteriser) return 1.0f;
  return quality == Quality::High ? 0.75f : 0.5f;
}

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
