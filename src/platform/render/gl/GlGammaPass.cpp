/*
 * Passes the window's finished frame through a power curve. The frame is blitted into a texture of
 * the same size, because a shader cannot sample the framebuffer it draws to, and one
 * screen-covering triangle then writes it back. The texture is kept between calls and remade when
 * the window size changes.
 */
#include "platform/render/gl/GlGammaPass.h"

#include <cmath>

namespace engine::gl {

namespace {

// With a gamma of 2, a channel of 0.25 becomes 0.25^(1/2) = 0.5, while 0 and 1 stay put.
const char* kFragment = R"(
in vec2 vUv;
uniform sampler2D uFrame;
uniform float uGamma;
out vec4 fragColor;
void main() {
  vec3 c = texture(uFrame, vUv).rgb;
  fragColor = vec4(pow(c, vec3(1.0 / uGamma)), 1.0);
}
)";

constexpr float kUnchanged = 0.005f;

}  // namespace

GammaPass::GammaPass()
    : program_(kScreenTriangleVertex, kFragment),
      gammaAt_(program_.Uniform("uGamma")),
      frameAt_(program_.Uniform("uFrame")) {
  glGenVertexArrays(1, &emptyArray_);
}

GammaPass::~GammaPass() {
  DeleteTextureTarget(copy_);
  glDeleteVertexArrays(1, &emptyArray_);
}

void GammaPass::Apply(glm::ivec2 window, float gamma) {
  if (std::fabs(gamma - 1.0f) < kUnchanged || gamma <= 0) return;
  if (copy_.size != window) {
    DeleteTextureTarget(copy_);
    copy_ = MakeTextureTarget(window, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, false);
    // The sizes still differ at the next call, so the target is tried again then.
    if (copy_.size != window) return;  // a driver without the target shows the frame as drawn
  }
  // The frame so far into the copy, then back through the curve.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copy_.framebuffer);
  glBlitFramebuffer(0, 0, window.x, window.y, 0, 0, window.x, window.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, window.x, window.y);
  // The curved frame must replace the old one, not mix with it.
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  program_.Use();
  glUniform1f(gammaAt_, gamma);
  glUniform1i(frameAt_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, copy_.texture);
  glBindVertexArray(emptyArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

}  // namespace engine::gl
