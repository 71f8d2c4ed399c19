/*
 * Makes and frees an offscreen colour target with optional depth, keeping the caller's draw
 * framebuffer bound across the making and turning a failed one back into an empty target.
 */
#include "platform/render/gl/GlTextureTarget.h"

namespace engine::gl {

TextureTarget MakeTextureTarget(glm::ivec2 size, GLenum internalFormat, GLenum format, GLenum type, bool withDepth) {
  GLint saved = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &saved);
  TextureTarget target;
  target.size = size;
  glGenTextures(1, &target.texture);
  glBindTexture(GL_TEXTURE_2D, target.texture);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), size.x, size.y, 0, format, type, nullptr);
  // Only level 0 exists, and the default minifying filter wants mipmaps, which would leave the
  // texture incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &target.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.texture, 0);
  if (withDepth) {
    glGenRenderbuffers(1, &target.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
  }
  // Checked while the new framebuffer is still bound and after the last attachment, since the
  // answer depends on both.
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // GL_FRAMEBUFFER sets the read binding as well as the draw one.
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(saved));
  if (!complete) DeleteTextureTarget(target);
  return target;
}

// GL ignores the name 0 here, so a target without depth, or an empty one, takes the same path. The
// reset means a second call deletes nothing.
void DeleteTextureTarget(TextureTarget& target) {
  glDeleteFramebuffers(1, &target.framebuffer);
  glDeleteTextures(1, &target.texture);
  glDeleteRenderbuffers(1, &target.depth);
  target = {};
}

}  // namespace engine::gl
