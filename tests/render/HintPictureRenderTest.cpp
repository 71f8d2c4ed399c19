// A bought hint in a rendered run shows the world: the picture in the hint panel is a view of the
// checkpoint's target (level 3's spare key), not the painted placeholder and not a blank frame.

#include <gtest/gtest.h>

#include "platform/render/SpritePainter.h"
#include "render/RenderedRun.h"
#include "render/ScreenPicture.h"
#include "scenes/Content.h"

namespace {

using namespace render_test;

// Plays a scripted run from a stored save up to a bought hint, takes a screenshot and cuts the
// hint image out of it, with max exclusive. The cut is then compared with the painted placeholder
// by number of colours, and its mean brightness must lie between black and white.
engine::Picture Crop(const engine::Picture& picture, glm::ivec2 min, glm::ivec2 max) {
  engine::Picture out;
  out.width = max.x - min.x;
  out.height = max.y - min.y;
  for (int y = min.y; y < max.y; ++y)
    for (int x = min.x; x < max.x; ++x) out.rgba.insert(out.rgba.end(), picture.At(x, y), picture.At(x, y) + 4);
  return out;
}

// Weighs the stored bytes without undoing gamma and leaves alpha out; white gives 1, black 0. The
// picture needs at least one pixel, or the division is 0 / 0.
double MeanLuminance(const engine::Picture& picture) {
  double sum = 0;
  for (std::size_t i = 0; i < picture.rgba.size(); i += 4)
    sum += 0.2126 * picture.rgba[i] + 0.7152 * picture.rgba[i + 1] + 0.0722 * picture.rgba[i + 2];
  return sum / (255.0 * static_cast<double>(picture.rgba.size() / 4));
}

TEST_F(RenderedRun, ABoughtHintShowsItsTargetDrawnFromTheWorld) {
  // The save has to open level 3 and hold coins for the hint before the game starts.
  game_.Store("GameData", R"({"LevelCompleted":3,"Coins":100,"TotalScores":0,"TotalStars":6,)"
                          R"("LevelStars":[2,2,2,0,0,0,0,0,0,0],"FirstTime":false})");
  const e2e::RunResult run = Play("wait 10.5\nclick Canvas/MainPanel/PlayButton\nwait 1\n" + IntoLevel(3) +
                                  "wait 0.5\n"
                                  "click Canvas/MainPanel/HintButton\n"
                                  "click Canvas/HintPanel/Content/BuyHintButton\n"
                                  "frames 2\n"
                                  "screenshot " +
                                  Shot("hint").string() +
                                  "\n"
                                  "quit\n");
  ASSERT_FALSE(run.timedOut);
  ASSERT_EQ(run.status, 0) << run.err;

  // The hint image: 1100 × 620 canvas units, 40 below the middle.
  const engine::Picture hint = Crop(Load("hint"), CanvasPoint(-540, 260), CanvasPoint(540, -340));
  const engine::SpritePicture placeholder = engine::PaintSprite(MakeHintSprites()[3][0]);
  const int painted = ColourVariety(placeholder.picture);
  const int shown = ColourVariety(hint);
  EXPECT_GT(shown, 3 * painted) << "a drawn view has the colours of a room, the placeholder a few (" << painted << ")";
  // The fixed floor matters when the placeholder has few colours: with 20 of them, three times as
  // many would be only 60.
  EXPECT_GT(shown, 100);
  const double luminance = MeanLuminance(hint);
  EXPECT_GT(luminance, 0.06) << "not a blank or black frame";
  EXPECT_LT(luminance, 0.9) << "not a blank or white frame";
}

}  // namespace
