#include "platform/render/gl/GlBloomPass.h"

#include <string>

namespace engine::gl {

namespace {

// What glows: the emissive share (alpha) of each pixel, and whatever is far brighter than a lit
// wall (the fire, a bulb seen up close). One bilinear fetch at the corner the four pixels of the
// full view share makes one of the half: a software rasteriser feels every fetch of a full-size
// float target.
const char* kBrightFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
out vec4 fragColor;
void main() {
  vec4 c = texture(uSource, vUv);
  float bright = dot(c.rgb, vec3(0.2126, 0.7152, 0.0722));
  fragColor = vec4(c.rgb * clamp(c.a, 0.0, 1.0) + c.rgb * clamp(bright - 1.4, 0.0, 1.0), 1.0);
}
)";

// Down the chain: a centre and four diagonal taps, each of them bilinear (a wide, soft kernel for
// five fetches).
const char* kDownFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uTexel;
out vec4 fragColor;
void main() {
  vec3 sum = texture(uSource, vUv).rgb * 4.0;
  sum += texture(uSource, vUv + uTexel * vec2(-1.0, -1.0)).rgb;
  sum += texture(uSource, vUv + uTexel * vec2(1.0, -1.0)).rgb;
  sum += texture(uSource, vUv + uTexel * vec2(-1.0, 1.0)).rgb;
  sum += texture(uSource, vUv + uTexel * vec2(1.0, 1.0)).rgb;
  fragColor = vec4(sum / 8.0, 1.0);
}
)";

// Back up: a tent of four taps of the smaller mip, added onto the larger one.
const char* kUpFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uTexel;
out vec4 fragColor;
void main() {
  vec3 sum = texture(uSource, vUv + uTexel * vec2(-1.0, 0.0)).rgb + texture(uSource, vUv + uTexel * vec2(1.0, 0.0)).rgb +
             texture(uSource, vUv + uTexel * vec2(0.0, -1.0)).rgb + texture(uSource, vUv + uTexel * vec2(0.0, 1.0)).rgb;
  fragColor = vec4(sum * 0.25, 1.0);
}
)";

const char* kComposeFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uGlow;
out vec4 fragColor;
void main() {
  vec3 colour = texture(uScene, vUv).rgb + texture(uGlow, vUv).rgb * 0.45;
  fragColor = vec4(Finish(colour), 1.0);
}
)";

}  // namespace

BloomPass::BloomPass(const std::string& finish) {
  bright_ = std::make_unique<Program>(kScreenTriangleVertex, kBrightFragment);
  down_ = std::make_unique<Program>(kScreenTriangleVertex, kDownFragment);
  up_ = std::make_unique<Program>(kScreenTriangleVertex, kUpFragment);
  compose_ = std::make_unique<Program>(kScreenTriangleVertex, (finish + kComposeFragment).c_str());
  downTexel_ = down_->Uniform("uTexel");
  upTexel_ = up_->Uniform("uTexel");
  composeScreen_ = compose_->Uniform("uScreen");
  composeExposure_ = compose_->Uniform("uExposure");
  composeFrame_ = compose_->Uniform("uFrame");
  compose_->Use();
  glUniform1i(compose_->Uniform("uScene"), 0);
  glUniform1i(compose_->Uniform("uGlow"), 1);
  glGenVertexArrays(1, &emptyArray_);
}

BloomPass::~BloomPass() {
  Release();
  glDeleteVertexArrays(1, &emptyArray_);
}

void BloomPass::Release() {
  DeleteTextureTarget(scene_);
  for (TextureTarget& mip : mips_) DeleteTextureTarget(mip);
  screen_ = glm::ivec2(0);
}

bool BloomPass::Resize(glm::ivec2 screen) {
  if (screen == screen_) return true;
  Release();
  screen_ = screen;
  // Half floats: the view in linear light, lamps and glow far above 1.
  scene_ = MakeTextureTarget(screen, GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, true);
  bool complete = scene_.size.x > 0;
  glm::ivec2 size = screen;
  for (TextureTarget& mip : mips_) {
    size = glm::max(size / 2, glm::ivec2(1));
    mip = MakeTextureTarget(size, GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, false);
    complete = complete && mip.size.x > 0;
  }
  if (!complete) Release();
  return complete;
}

void BloomPass::Begin(glm::vec3 fog) {
  // The window's framebuffer or a picture's: whichever was bound gets the finished view back.
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &into_);
  glGetIntegerv(GL_VIEWPORT, intoViewport_);
  glBindFramebuffer(GL_FRAMEBUFFER, scene_.framebuffer);
  glViewport(0, 0, screen_.x, screen_.y);
  glClearColor(fog.r, fog.g, fog.b, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void BloomPass::DrawInto(const TextureTarget& target) const {
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glViewport(0, 0, target.size.x, target.size.y);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

void BloomPass::Compose(float exposure, float frame) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glBindVertexArray(emptyArray_);
  glActiveTexture(GL_TEXTURE0);
  const auto texel = [](const TextureTarget& t) { return glm::vec2(1.0f) / glm::vec2(t.size); };

  bright_->Use();
  glBindTexture(GL_TEXTURE_2D, scene_.texture);
  DrawInto(mips_[0]);
  down_->Use();
  for (int i = 1; i < kMips; ++i) {
    glBindTexture(GL_TEXTURE_2D, mips_[static_cast<std::size_t>(i - 1)].texture);
    glUniform2fv(downTexel_, 1, &texel(mips_[static_cast<std::size_t>(i - 1)])[0]);
    DrawInto(mips_[static_cast<std::size_t>(i)]);
  }
  up_->Use();
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  for (int i = kMips - 1; i > 0; --i) {
    glBindTexture(GL_TEXTURE_2D, mips_[static_cast<std::size_t>(i)].texture);
    glUniform2fv(upTexel_, 1, &texel(mips_[static_cast<std::size_t>(i)])[0]);
    DrawInto(mips_[static_cast<std::size_t>(i - 1)]);
  }
  glDisable(GL_BLEND);

  compose_->Use();
  // The vignette and grain are the finished view's: its pixels, not the (perhaps smaller) target's.
  glUniform2f(composeScreen_, static_cast<float>(intoViewport_[2]), static_cast<float>(intoViewport_[3]));
  glUniform1f(composeExposure_, exposure);
  glUniform1f(composeFrame_, frame);
  glBindTexture(GL_TEXTURE_2D, scene_.texture);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, mips_[0].texture);
  glActiveTexture(GL_TEXTURE0);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(into_));
  glViewport(intoViewport_[0], intoViewport_[1], intoViewport_[2], intoViewport_[3]);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

}  // namespace engine::gl
