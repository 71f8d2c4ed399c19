#pragma once
// A texture to draw the view into offscreen: read back as a picture, stretched over the window,
// or blurred and composed by the glow's full-screen passes.

#include <epoxy/gl.h>

#include <glm/glm.hpp>

namespace engine::gl {

struct TextureTarget {
  GLuint texture = 0;      // bilinear, clamped at its edges
  GLuint framebuffer = 0;  // drawing into `texture` (and `depth`)
  GLuint depth = 0;        // a 24-bit depth renderbuffer, when asked for
  glm::ivec2 size{0};
};

// A colour texture of `internalFormat` (filled from `format` and `type`), its framebuffer, and a
// depth buffer if `withDepth`. The framebuffer bound before is bound again. A driver that cannot
// draw into it gets nothing made: an empty target, of size 0.
TextureTarget MakeTextureTarget(glm::ivec2 size, GLenum internalFormat, GLenum format, GLenum type, bool withDepth);
// Deletes what `target` holds and empties it.
void DeleteTextureTarget(TextureTarget& target);

}  // namespace engine::gl
