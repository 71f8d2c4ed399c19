#pragma once
// Draws the frame at the end of the engine's frame: the main camera's view of the 3D world, then
// every canvas; and, when asked, a view of the world into a picture. The OpenGL backend draws into
// the window; the null one draws nothing.

#include <optional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/input/Controls.h"
#include "platform/render/Picture.h"
#include "platform/render/PictureView.h"
#include "platform/render/Quality.h"

namespace engine {

// What the last frame cost the GPU, for the benchmark's report.
struct FrameStats {
  int drawCalls = 0;
  long triangles = 0;
};

class Renderer : public FrameSystem {
 public:
  // The on-screen stick, drawn over the UI while a touch screen drives the game.
  void ShowTouchStick(const TouchStick& stick) { touchStick_ = stick; }
  // The frame drawn last, as the window will show it; empty when nothing is drawn.
  virtual std::optional<Picture> ReadFrame() = 0;
  // The world seen from `view`, drawn offscreen now (the window's frame is untouched); empty when
  // nothing draws, as in a headless run.
  virtual std::optional<Picture> RenderPicture(const PictureView& view) = 0;
  // The preset takes effect from the next frame drawn.
  virtual void SetQuality(Quality quality) { quality_ = quality; }
  Quality quality() const { return quality_; }
  // False for the backend of headless runs, which draws nothing (so nothing need be decoded for it).
  virtual bool drawsFrames() const { return true; }
  // The final picture's gamma: above 1 lifts the shadows, 1 leaves the picture as drawn.
  virtual void SetBrightness(float gamma) { brightness_ = gamma; }
  float brightness() const { return brightness_; }
  // No flicker in the picture (the grain stands still).
  virtual void SetReducedMotion(bool reduced) { reducedMotion_ = reduced; }
  bool reducedMotion() const { return reducedMotion_; }
  // The canvases for eyes that need more: texts outlined, their bars opaque, the focus frame bolder.
  virtual void SetHighContrast(bool high) { highContrast_ = high; }
  bool highContrast() const { return highContrast_; }
  // The graphics driver's name for its device (GL_RENDERER); empty when nothing draws.
  virtual std::string deviceName() const { return {}; }
  virtual FrameStats frameStats() const { return {}; }

 protected:
  TouchStick touchStick_;
  Quality quality_ = Quality::Medium;
  float brightness_ = 1.0f;
  bool reducedMotion_ = false;
  bool highContrast_ = false;
};

class NullRenderer final : public Renderer {
 public:
  std::optional<Picture> ReadFrame() override { return std::nullopt; }
  std::optional<Picture> RenderPicture(const PictureView&) override { return std::nullopt; }
  bool drawsFrames() const override { return false; }
};

}  // namespace engine
