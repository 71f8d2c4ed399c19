/*
 * Draws the 3D view into an offscreen colour and depth target of its own size, then copies it
 * stretched over the window's framebuffer. Begin and End go as a pair around the drawing, and End
 * reads the size Begin left in the target.
 */
#include "platform/render/gl/GlScaledView.h"

namespace engine::gl {

glm::ivec2 ScaledSize(glm::ivec2 window, float scale) {
  // 1280x720 at 0.75 gives 960x540; a window of 0x0 still gives 1x1, so the target has pixels.
  return glm::max(glm::ivec2(glm::round(glm::vec2(window) * scale)), glm::ivec2(1));
}

ScaledView::~ScaledView() { DeleteTextureTarget(target_); }

bool ScaledView::Begin(glm::ivec2 window, float scale, glm::vec3 clear) {
  if (broken_) return false;
  const glm::ivec2 size = ScaledSize(window, scale);
  if (size != target_.size) {
    DeleteTextureTarget(target_);
    target_ = MakeTextureTarget(size, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, true);
    // A driver that cannot draw into it draws the view at the window's size from then on.
    if (target_.size != size) {
      broken_ = true;
      return false;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, target_.framebuffer);
  glViewport(0, 0, size.x, size.y);
  glClearColor(clear.r, clear.g, clear.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  return true;
}

void ScaledView::End(glm::ivec2 window) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, target_.size.x, target_.size.y, 0, 0, window.x, window.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, window.x, window.y);
}

}  // namespace engine::gl
