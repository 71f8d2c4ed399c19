// Level 4's torch, drawn: once taken it lights what the player faces, on the preset that lights at
// the vertices (Low) and on the one with per-pixel lights and normal maps (High).

#include <gtest/gtest.h>

#include "render/RenderedRun.h"
#include "render/ScreenPicture.h"

namespace {

using namespace render_test;

// Mean luminance (0..1) of the window pixels in [min, max).
double TorchShotLuminance(const engine::Picture& picture, glm::ivec2 min, glm::ivec2 max) {
  double sum = 0;
  for (int y = min.y; y < max.y; ++y)
    for (int x = min.x; x < max.x; ++x) {
      const Rgb c = PixelAt(picture, x, y);
      sum += 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
    }
  return sum / (255.0 * (max.x - min.x) * (max.y - min.y));
}

// The runs draw into a window of a quarter of the usual pixels: a software renderer's frame costs
// what its pixels cost, and what is looked for is the same at any size.
constexpr int kTorchShotWidth = 640, kTorchShotHeight = 360;

// How much brighter the middle of the view is than the view as a whole (the HUD's rows left
// out): the exposure follows the whole view, so a torch shows as a middle that stands out.
double TorchMiddleOverView(const engine::Picture& picture) {
  EXPECT_EQ(picture.width, kTorchShotWidth);
  EXPECT_EQ(picture.height, kTorchShotHeight);
  if (picture.width != kTorchShotWidth || picture.height != kTorchShotHeight) return 0;
  const glm::ivec2 centre{kTorchShotWidth / 2, kTorchShotHeight / 2};
  const double middle = TorchShotLuminance(picture, centre - glm::ivec2(80, 60), centre + glm::ivec2(80, 60));
  const double view =
      TorchShotLuminance(picture, {0, kTorchShotHeight / 6}, {kTorchShotWidth, kTorchShotHeight * 17 / 18});
  return middle / view;
}

TEST_F(RenderedRun, TheTorchOnceTakenLightsWhatThePlayerFaces) {
  // A player who has reached level 4.
  ASSERT_TRUE(game_.Store(
      "GameData",
      R"({"LevelCompleted":9,"Coins":500,"TotalScores":0,"TotalStars":24,"LevelStars":[3,3,3,3,3,3,3,3,0,0],"FirstTime":false})"));
  for (const char* preset : {"low", "high"}) {
    SCOPED_TRACE(preset);
    const std::string dark = std::string("torch-before-") + preset, lit = std::string("torch-taken-") + preset;
    // The same place and the same look at the bookcase, before and after taking the torch.
    const e2e::RunResult run = Play(
        "wait 10.5\nclick Canvas/MainPanel/PlayButton\nwait 1\nclick Canvas/Levels/Level4\nwait 10\n"
        "walk Levels/Level4/Environment/Torch\n"
        "look PlayerEnv/LivingRoom/Bookshelf\nframes 20\nscreenshot " +
            Shot(dark).string() +
            "\nlook Levels/Level4/Environment/Torch\ntap\nwait 1\n"
            "look PlayerEnv/LivingRoom/Bookshelf\nframes 20\nscreenshot " +
            Shot(lit).string() + "\nquit\n",
        {"--quality", preset, "--window-size",
         std::to_string(kTorchShotWidth) + "x" + std::to_string(kTorchShotHeight)});
    ASSERT_FALSE(run.timedOut);
    ASSERT_TRUE(run.exited);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("OpenGL error"), std::string::npos) << run.err;
    const double before = TorchMiddleOverView(LoadPng(Shot(dark)));
    const double after = TorchMiddleOverView(LoadPng(Shot(lit)));
    EXPECT_GT(after, before * 1.15) << "the middle of the view: " << before << " of the whole before, " << after
                                    << " with the torch";
  }
}

}  // namespace
