/*
 * Redirects drawing to an offscreen target for as long as an object lives and copies the result
 * out as a Picture. The constructor notes the framebuffer and viewport in use and the destructor
 * puts them back, so nested targets must go in the reverse order of their making.
 */
#include "platform/render/gl/GlPictureTarget.h"

#include <cstring>
#include <stdexcept>
#include <vector>

namespace engine::gl {

PictureTarget::PictureTarget(glm::ivec2 size) : size_(glm::max(size, glm::ivec2(1))) {
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousFramebuffer_);
  glGetIntegerv(GL_VIEWPORT, previousViewport_);
  target_ = MakeTextureTarget(size_, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, true);
  // `size_` is at least 1×1, so a target left at size zero cannot pass for a finished one.
  if (target_.size != size_)
    throw std::runtime_error("the driver cannot draw a picture offscreen (its framebuffer is incomplete)");
  glBindFramebuffer(GL_FRAMEBUFFER, target_.framebuffer);
  glViewport(0, 0, size_.x, size_.y);
}

// The framebuffer and viewport of before back, this target's objects gone.
PictureTarget::~PictureTarget() {
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer_));
  glViewport(previousViewport_[0], previousViewport_[1], previousViewport_[2], previousViewport_[3]);
  DeleteTextureTarget(target_);
}

Picture PictureTarget::Read() const {
  Picture picture;
  picture.width = size_.x;
  picture.height = size_.y;
  picture.rgba.resize(static_cast<std::size_t>(size_.x) * size_.y * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.framebuffer);
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  // No padding between rows, as the buffer holds exactly width × 4 bytes for each.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, picture.rgba.data());
  // Just the read binding moves; draws still go to this target until it is destroyed.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer_));
  FlipRowsAndMakeOpaque(picture);
  return picture;
}

void FlipRowsAndMakeOpaque(Picture& picture) {
  const std::size_t row = static_cast<std::size_t>(picture.width) * 4;
  std::vector<std::uint8_t> swap(row);
  // Half the height, or the rows would be swapped back again. With 5 rows, 0 and 4 change places,
  // then 1 and 3, and the middle one stays.
  for (int y = 0; y < picture.height / 2; ++y) {
    std::uint8_t* top = &picture.rgba[static_cast<std::size_t>(y) * row];
    std::uint8_t* bottom = &picture.rgba[static_cast<std::size_t>(picture.height - 1 - y) * row];
    std::memcpy(swap.data(), top, row);
    std::memcpy(top, bottom, row);
    std::memcpy(bottom, swap.data(), row);
  }
  for (std::size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
}

}  // namespace engine::gl
