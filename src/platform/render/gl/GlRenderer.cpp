#include "platform/render/gl/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "platform/render/Exposure.h"
#include "platform/render/Particles.h"
#include "platform/render/QualityChoice.h"
#include "platform/render/SceneView.h"
#include "platform/render/gl/GlGammaPass.h"
#include "platform/render/gl/GlPictureTarget.h"
#include "platform/render/gl/GlScaledView.h"
#include "platform/render/gl/GlScenePass.h"
#include "platform/render/gl/GlUiPass.h"
#include "platform/ui/UiLayout.h"

namespace engine {

namespace {

class GlRenderer final : public Renderer {
 public:
  GlRenderer(Engine& engine, Window& window, const std::filesystem::path& textureDir,
             const light::LightCacheFolders& lightCache)
      : engine_(engine),
        window_(window),
        scene_(
            textureDir, [&engine](std::string_view text) { engine.log.Warning(text); }, lightCache) {
    if (const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER))) device_ = name;
    software_ = IsSoftwareRenderer(device_);
  }

  void SetQuality(Quality quality) override {
    Renderer::SetQuality(quality);
    scene_.SetQuality(quality);
  }
  void SetReducedMotion(bool reduced) override {
    Renderer::SetReducedMotion(reduced);
    scene_.SetStillGrain(reduced);
    particles_.SetCalm(reduced);
  }
  void SetHighContrast(bool high) override {
    Renderer::SetHighContrast(high);
    ui_.SetHighContrast(high);
  }
  std::string deviceName() const override { return device_; }
  FrameStats frameStats() const override { return {scene_.stats().drawCalls, scene_.stats().triangles}; }

  // Frame phase: the 3D view (on a software rasteriser at a fraction of the window's pixels,
  // stretched back over it), its particles, then the canvases over it at the window's own size.
  void Render() override {
    const glm::ivec2 size = window_.drawableSize();
    glViewport(0, 0, size.x, size.y);
    const glm::vec3 fog = atmosphere_.fogColor;
    // Under an opaque cover (a real full-screen ad) the world and the game's canvases are hidden:
    // drawing them would only cost the frame. The window is black around the cover.
    const bool hidden = engine_.gameHidden();
    if (hidden) glClearColor(0, 0, 0, 1);
    else glClearColor(fog.r, fog.g, fog.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const SceneView view = CollectScene(engine_, static_cast<float>(size.x) / static_cast<float>(size.y));
    particles_.Update(view.effects, engine_.time().deltaTime);
    if (view.hasCamera && !sceneBroken_ && !hidden) try {
        gl::Atmosphere atmosphere = atmosphere_;
        atmosphere.exposure =
            exposure_.Update(measured_, static_cast<float>(engine_.time().deltaTime), view.cameraPosition);
        // A preset that finishes the view in a pass of its own stretches it there; the others
        // draw into a smaller target and stretch it after.
        const float scale = gl::ViewScale(software_, quality());
        const bool stretchedByCompose = scale < 1.0f && scene_.composes();
        const bool scaled = scale < 1.0f && !stretchedByCompose && scaledView_.Begin(size, scale, fog);
        scene_.Draw(view, atmosphere, glm::vec2(stretchedByCompose || scaled ? gl::ScaledSize(size, scale) : size));
        scene_.DrawParticles(view, particles_.Looks());
        scene_.Compose();
        if (scaled) scaledView_.End(size);
        // A few rows of the 3D view, before the canvases cover it, every few frames.
        measured_ = ++frame_ % kMeasureEvery == 0 ? MeanLuminance(size) : -1.0f;
        if (frame_ % kMeasureEvery == 0) ReportGlErrors();
      } catch (const std::runtime_error& e) {
        // The scene's shaders are compiled on its first frame; a driver that refuses them leaves the
        // canvases drawn, so the player can still read and leave.
        engine_.log.Error(std::string("The 3D view cannot be drawn: ") + e.what());
        sceneBroken_ = true;
        // A failure inside the smaller view's target: the canvases go to the window all the same.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, size.x, size.y);
      }
    std::vector<UiElement> elements = LayOutUi(engine_, glm::vec2(size));
    if (hidden)
      std::erase_if(elements, [this](const UiElement& e) { return !e.object || !engine_.Reachable(*e.object); });
    ui_.Draw(elements, glm::vec2(size), touchStick_);
    gamma_.Apply(size, brightness());
    drawn_ = true;
  }

  std::optional<Picture> ReadFrame() override {
    if (!drawn_) return std::nullopt;
    const glm::ivec2 size = window_.drawableSize();
    Picture picture;
    picture.width = size.x;
    picture.height = size.y;
    picture.rgba.resize(static_cast<std::size_t>(size.x) * size.y * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, picture.rgba.data());
    gl::FlipRowsAndMakeOpaque(picture);  // the window is opaque
    return picture;
  }

  // Drawn at once into a framebuffer of its own, with the scene's own pass and the night's usual
  // exposure (not the player's adapted one); no particles, no canvases.
  std::optional<Picture> RenderPicture(const PictureView& shot) override {
    if (sceneBroken_) return std::nullopt;
    try {
      const glm::ivec2 size(std::max(1, shot.width), std::max(1, shot.height));
      const gl::PictureTarget target(size);
      const glm::vec3 fog = atmosphere_.fogColor;
      glClearColor(fog.r, fog.g, fog.b, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      gl::Atmosphere atmosphere = atmosphere_;
      atmosphere.exposure *= shot.exposure;
      scene_.Draw(CollectScene(engine_, shot), atmosphere, glm::vec2(size));
      scene_.Compose();  // on High the view was drawn in linear light: tone mapped into the target here
      return target.Read();
    } catch (const std::runtime_error& e) {
      engine_.log.Warning(std::string("A picture of the world cannot be drawn: ") + e.what());
      return std::nullopt;
    }
  }

 private:
  Engine& engine_;
  Window& window_;
  // The mean luminance (sRGB 0..1) of nine rows across the drawn view: enough to judge it.
  float MeanLuminance(glm::ivec2 size) {
    rows_.resize(static_cast<std::size_t>(size.x) * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    double sum = 0;
    for (int row = 1; row <= 9; ++row) {
      glReadPixels(0, size.y * row / 10, size.x, 1, GL_RGBA, GL_UNSIGNED_BYTE, rows_.data());
      for (std::size_t i = 0; i < rows_.size(); i += 4)
        sum += 0.2126 * rows_[i] + 0.7152 * rows_[i + 1] + 0.0722 * rows_[i + 2];
    }
    return static_cast<float>(sum / (255.0 * 9.0 * size.x));
  }

  // A driver's complaint about the 3D view goes into the log once, not ignored and not every frame.
  void ReportGlErrors() {
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
      if (reportedGlError_) continue;
      reportedGlError_ = true;
      char code[16];
      std::snprintf(code, sizeof code, "0x%04x", error);
      engine_.log.Error(std::string("The 3D view drew with OpenGL error ") + code + " (" + QualityName(quality()) +
                        " preset)");
    }
  }

  static constexpr int kMeasureEvery = 4;
  bool reportedGlError_ = false;
  gl::Atmosphere atmosphere_;
  ExposureAdaptation exposure_{atmosphere_.exposure};
  float measured_ = -1;
  std::int64_t frame_ = 0;
  std::vector<std::uint8_t> rows_;
  gl::ScenePass scene_;
  gl::ScaledView scaledView_;
  gl::UiPass ui_;
  gl::GammaPass gamma_;
  ParticleSystems particles_;
  std::string device_;
  bool software_ = false;
  bool sceneBroken_ = false;
  bool drawn_ = false;
};

}  // namespace

std::unique_ptr<Renderer> MakeGlRenderer(Engine& engine, Window& window, const std::filesystem::path& textureDir,
                                         const light::LightCacheFolders& lightCache) {
  return std::make_unique<GlRenderer>(engine, window, textureDir, lightCache);
}

}  // namespace engine
