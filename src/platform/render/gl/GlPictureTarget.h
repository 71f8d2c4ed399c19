#pragma once
// A framebuffer of its own to draw a picture into (colour and depth), bound for as long as the
// target lives; the window's framebuffer and viewport are back when it goes.

#include <epoxy/gl.h>

#include <glm/glm.hpp>

#include "platform/render/Picture.h"
#include "platform/render/gl/GlTextureTarget.h"

namespace engine::gl {

class PictureTarget {
 public:
  // Throws std::runtime_error when the driver cannot make the framebuffer.
  explicit PictureTarget(glm::ivec2 size);
  ~PictureTarget();
  PictureTarget(const PictureTarget&) = delete;
  PictureTarget& operator=(const PictureTarget&) = delete;

  // What has been drawn, top row first, opaque.
  Picture Read() const;

 private:
  glm::ivec2 size_;
  TextureTarget target_;
  GLint previousFramebuffer_ = 0;
  GLint previousViewport_[4] = {0, 0, 0, 0};
};

// Rows counted from the bottom, as OpenGL reads them, turned to top first; every pixel opaque.
void FlipRowsAndMakeOpaque(Picture& picture);

}  // namespace engine::gl
