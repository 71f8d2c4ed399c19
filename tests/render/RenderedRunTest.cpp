// Rendered runs of the real binary on a private Xvfb display with Mesa's software renderer: a
// script saves screenshots of each screen, and each picture is checked to be that screen by the
// colours where its crosshair, buttons and panels are.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "render/RenderedRun.h"
#include "render/ScreenPicture.h"

namespace {

using namespace render_test;

// These tests are loose ranges, so they overlap: (210, 180, 90) passes Orange, Gold and StarYellow
// alike. What identifies a button or panel is the colour together with the place it is looked for,
// so a test is only as good as the box it is used with.
bool Orange(Rgb c) { return c.r > 190 && c.g > 110 && c.g < 225 && c.b < 130; }
bool ButtonRed(Rgb c) { return c.r > 160 && c.g > 50 && c.g < 140 && c.b < 100; }
// Compares channels with each other instead of with fixed levels, so a dark green such as (40, 90,
// 50) counts as well as a bright one.
bool Green(Rgb c) { return c.g > c.r + 40 && c.g > c.b + 30; }
// The floor on red keeps black out; any brighter neutral passes, white included.
bool Grey(Rgb c) { return c.r > 60 && std::abs(c.r - c.g) < 20 && std::abs(c.g - c.b) < 25; }
// Blue above green is what keeps oranges and browns out: (220, 150, 180) passes, (220, 150, 90)
// does not.
bool Pink(Rgb c) { return c.r > 100 && c.r > c.g + 25 && c.b > c.g; }
bool Gold(Rgb c) { return c.r > 170 && c.g > 120 && c.b < 110; }
bool Cream(Rgb c) { return c.r > 200 && c.g > 190 && c.b > 160; }
bool StarYellow(Rgb c) { return c.r > 200 && c.g > 170 && c.b < 110; }

// Moves by window pixels with y down, whereas CanvasPoint takes canvas units with y up: 60 pixels
// here are 90 canvas units.
glm::ivec2 Offset(glm::ivec2 p, int dx, int dy) { return {p.x + dx, p.y + dy}; }

// The share of a box's pixels that pass the test.
double Share(const engine::Picture& picture, glm::ivec2 centre, int halfWidth, int halfHeight, const PixelTest& test) {
  // The maximum corner is exclusive, so half sizes of 12 and 6 cover 24 × 12 = 288 pixels, and a
  // share above 0.8 needs at least 231 of them.
  const int passed =
      CountPixels(picture, Offset(centre, -halfWidth, -halfHeight), Offset(centre, halfWidth, halfHeight), test);
  // Divides by the whole box, even where CountPixels clipped it to the picture, so a box over the
  // edge reads low. An empty picture gives 0, which passes the "less than" checks; it is Load's
  // size checks that fail the test then. Both half sizes must be above 0.
  return static_cast<double>(passed) / (4.0 * halfWidth * halfHeight);
}

// The centre of the 1280×720 window, the same pixel as CanvasPoint(0, 0), where the crosshair is
// looked for.
const glm::ivec2 kMiddle{640, 360};

// Starts from a fresh installation, without FinishFirstTwoLevels, because the level selection is
// expected to show the second level still locked.
TEST_F(RenderedRun, ScreensFromTheBootBarToTheCompletedFirstLevel) {
  // One run takes all the pictures, and they are examined only after it ends. The first two waits
  // add up to the 10.5 s the other scripts allow before clicking Play, so a change to the boot
  // time concerns them all.
  const e2e::RunResult run = Play(
      "wait 2\n"
      "screenshot " +
      Shot("boot").string() +
      "\n"
      "wait 8.5\n"
      "screenshot " +
      Shot("menu").string() +
      "\n"
      "click Canvas/MainPanel/PlayButton\n"
      "wait 1\n"
      "screenshot " +
      Shot("levels").string() +
      "\n"
      // As IntoLevel(0), with the loading screen's picture taken on the way.
      "click Canvas/Levels/Level0\n"
      "wait 0.3\n"
      "screenshot " +
      Shot("loading").string() +
      "\n"
      "wait 5.7\n"
      "click Canvas/SkipButton\n"
      "walk Levels/Level0/Star/Star0\n"
      "frames 6\n"
      "walk Levels/Level0/Environment/Remote\n"
      "look Levels/Level0/Environment/Remote\n"
      "tap\n"
      "walk PlayerEnv/LivingRoom/Sofa\n"
      "look PlayerEnv/LivingRoom/Sofa\n"
      "frames 3\n"
      "screenshot " +
      Shot("sofa").string() +
      "\n"
      "tap\n"
      // The closing cut-scene (3 s), then the stars fade in (2 s).
      "wait 5.5\n"
      "screenshot " +
      Shot("complete").string() +
      "\n"
      "quit\n");
  // These stop the test before any picture is loaded: after a run that hung or failed, missing
  // screenshots would only bury the cause.
  ASSERT_FALSE(run.timedOut);
  ASSERT_TRUE(run.exited);
  ASSERT_EQ(run.status, 0) << run.err;

  {
    // Each screen has its own block, so this label is attached to that screen's failures only and
    // the picture is released before the next one loads.
    SCOPED_TRACE("the boot screen: the loading bar fills from the left, under its text");
    const engine::Picture boot = Load("boot");
    const glm::ivec2 barStart = CanvasPoint(-560, -280);
    EXPECT_GT(Share(boot, barStart, 12, 6, Orange), 0.8);
    EXPECT_LT(Share(boot, CanvasPoint(560, -280), 12, 6, Orange), 0.05) << "the bar is far from full at 2 s";
    // Canvas y points up, so the corner with y -330 is the upper one and must come first: the box
    // runs from (507, 580) to (773, 620). Swapped corners would make an empty box that counts 0.
    EXPECT_GT(CountPixels(boot, CanvasPoint(-200, -330), CanvasPoint(200, -390), White), 100);
  }
  {
    SCOPED_TRACE("the main menu: the Play button with its label");
    const engine::Picture menu = Load("menu");
    const glm::ivec2 play = CanvasPoint(0, -120);
    // Sampled 120 pixels left of the centre, clear of the label, which is counted within 60 pixels
    // of it; white letters would lower the red share.
    EXPECT_GT(Share(menu, Offset(play, -120, 0), 20, 20, ButtonRed), 0.8);
    EXPECT_GT(CountPixels(menu, Offset(play, -60, -20), Offset(play, 60, 20), White), 50);
    EXPECT_GT(ColourVariety(menu), 30);
  }
  {
    SCOPED_TRACE("the level selection: the first level open, the second locked");
    const engine::Picture levels = Load("levels");
    // The sample sits 60 pixels left of the button's centre: (-600, 150) lands at (240, 260), so
    // the box is centred on (180, 260).
    EXPECT_GT(Share(levels, Offset(CanvasPoint(-600, 150), -60, 0), 10, 10, Green), 0.8);
    EXPECT_GT(Share(levels, Offset(CanvasPoint(-300, 150), -60, 0), 10, 10, Grey), 0.8);
  }
  {
    SCOPED_TRACE("the loading screen: the ice-cream picture and its text");
    const engine::Picture loading = Load("loading");
    EXPECT_GT(Share(loading, CanvasPoint(0, 350), 30, 20, Pink), 0.8);
    EXPECT_GT(CountPixels(loading, CanvasPoint(-200, -370), CanvasPoint(200, -430), White), 100);
  }
  {
    SCOPED_TRACE("level 0 in play: the crosshair turns red over the sofa; the touch-only use button is not drawn");
    const engine::Picture sofa = Load("sofa");
    // Both counts are needed: red alone could come from the scene behind, and no white alone would
    // also hold if the crosshair were not drawn.
    EXPECT_GT(CountPixels(sofa, Offset(kMiddle, -14, -14), Offset(kMiddle, 14, 14), Red), 20);
    EXPECT_EQ(CountPixels(sofa, Offset(kMiddle, -14, -14), Offset(kMiddle, 14, 14), White), 0);
    // A small share is allowed because the 3D view shows through here and may hold a few gold
    // pixels of its own.
    EXPECT_LT(Share(sofa, CanvasPoint(740, -340), 30, 30, Gold), 0.1) << "no touch yet";
    EXPECT_GT(ColourVariety(sofa), 8) << "the 3D view is drawn, not a blank frame";
    EXPECT_TRUE(ViewFillsTheWindow(sofa));
  }
  {
    SCOPED_TRACE("the complete panel over the level, with the stars taken");
    const engine::Picture complete = Load("complete");
    EXPECT_GT(Share(complete, CanvasPoint(-480, -340), 20, 20, Cream), 0.9);
    EXPECT_GT(Share(complete, CanvasPoint(-200, 230), 8, 8, StarYellow), 0.8);
    EXPECT_GT(CountPixels(complete, CanvasPoint(-60, -55), CanvasPoint(60, -105), White), 50) << "the Next label";
  }
}

TEST_F(RenderedRun, CaughtSequenceHidesTheHudAndShowsTheBody) {
  // Level 2 can be clicked only once the earlier levels are finished, so the progress is stored
  // before the game starts.
  FinishFirstTwoLevels();
  const e2e::RunResult run = Play(
      "wait 10.5\n"
      "click Canvas/MainPanel/PlayButton\n"
      "wait 1\n" +
      IntoLevel(2) +
      "wait 0.5\n"
      "screenshot " +
      Shot("play").string() +
      "\n"
      "walk Enemy\n"
      "wait 4\n"
      "screenshot " +
      Shot("caught").string() +
      "\n"
      "tree\n"
      "quit\n");
  ASSERT_FALSE(run.timedOut);
  ASSERT_TRUE(run.exited);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.TreeLine("CaughtBody").find("active=yes"), std::string::npos) << run.TreeLine("CaughtBody");
  EXPECT_NE(run.TreeLine("Canvas/MainPanel").find("active=no"), std::string::npos);

  const engine::Picture play = Load("play");
  // Shows that the crosshair is found at this spot during play; without it, the zero count in the
  // caught picture could merely mean looking in the wrong place.
  EXPECT_GT(CountPixels(play, Offset(kMiddle, -14, -14), Offset(kMiddle, 14, 14), White), 10) << "the crosshair";
  EXPECT_LT(Share(play, CanvasPoint(740, -340), 30, 30, Gold), 0.1) << "the use button waits for a touch";

  const engine::Picture caught = Load("caught");
  EXPECT_EQ(CountPixels(caught, Offset(kMiddle, -14, -14), Offset(kMiddle, 14, 14), White), 0) << "no crosshair";
  EXPECT_LT(Share(caught, CanvasPoint(740, -340), 30, 30, Gold), 0.05) << "no use button";
  EXPECT_GT(ColourVariety(caught), 8) << "the 3D view is drawn, not a blank frame";

  // The light the build baked is read where it was installed: it matches the house as it stands,
  // so nothing is baked, nothing said, and nothing copied into the player's cache.
  EXPECT_FALSE(std::filesystem::exists(game_.dataDir() / "cache" / "light-PlayerEnv.bin"));
  int bakeLines = 0;
  // The comparison adds 1 for each error line that names the file, whatever else the line says.
  for (const std::string& line : run.ErrLines()) bakeLines += line.find("light-PlayerEnv.bin") != std::string::npos;
  EXPECT_EQ(bakeLines, 0) << run.err;
}

TEST_F(RenderedRun, ScreenshotsAtTheExitAtATimeAndOneThatCannotBeWritten) {
  {
    SCOPED_TRACE("--screenshot without a time: the last frame before the exit");
    // Calls the installation directly instead of Play, since there is no script to end the run:
    // --quit-after does that. The blocks share one installation, so each saves under its own name
    // and cannot pass on an earlier block's picture.
    const e2e::RunResult run =
        game_.Run({"--data-dir", game_.dataDir().string(), "--quit-after", "1", "--screenshot", Shot("exit").string()},
                  {}, kWatchdog);
    ASSERT_TRUE(run.exited);
    ASSERT_EQ(run.status, 0) << run.err;
    const engine::Picture boot = Load("exit");
    EXPECT_GT(CountPixels(boot, CanvasPoint(-200, -330), CanvasPoint(200, -390), White), 100) << "the boot screen";
  }
  {
    SCOPED_TRACE("--screenshot-at: the frame at that time, not the last one");
    const e2e::RunResult run = game_.Run({"--data-dir", game_.dataDir().string(), "--quit-after", "4", "--screenshot",
                                          Shot("early").string(), "--screenshot-at", "1"},
                                         {}, kWatchdog);
    ASSERT_TRUE(run.exited);
    ASSERT_EQ(run.status, 0) << run.err;
    const engine::Picture early = Load("early");
    EXPECT_GT(Share(early, CanvasPoint(-560, -280), 12, 6, Orange), 0.8) << "the bar has begun";
    // The point lies (560 - 250) / 1120, about 28%, of the way between the two bar positions
    // sampled in the boot picture. Filled at the start and empty here, the bar dates the frame to
    // early in a run that goes on to 4 s.
    EXPECT_LT(Share(early, CanvasPoint(-250, -280), 12, 6, Orange), 0.05) << "a quarter along is still empty at 1 s";
  }
  {
    SCOPED_TRACE("a screenshot into a folder that is not there fails the script, naming the line");
    // The bad command is the script's second line, which the message must name, and the exit
    // status must be 2, not the 0 that reaching quit gives.
    const e2e::RunResult run = Play("wait 0.1\nscreenshot /nonexistent-folder/shot.png\nwait 5\nquit\n");
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("script line 2: screenshot: cannot write '/nonexistent-folder/shot.png'"), std::string::npos)
        << run.err;
  }
}

// The high preset draws what a software renderer does not start with: the pixel lights with their
// normal maps, the shadow map and the glow's targets. Its shaders compile, its framebuffers are
// made, and the driver reports no error while the living room is drawn.
TEST_F(RenderedRun, HighPresetDrawsTheLivingRoomWithoutErrors) {
  const e2e::RunResult run = Play("wait 10.5\nclick Canvas/MainPanel/PlayButton\nwait 1\n" + IntoLevel(0) +
                                      "wait 1\nscreenshot " + Shot("high").string() + "\nquit\n",
                                  {"--quality", "high"});
  ASSERT_FALSE(run.timedOut);
  ASSERT_TRUE(run.exited);
  ASSERT_EQ(run.status, 0) << run.err;
  // A clean exit status does not rule out complaints along the way, so the error output is
  // searched for them too.
  for (const char* complaint : {"cannot be drawn", "OpenGL error", "draws without"})
    EXPECT_EQ(run.err.find(complaint), std::string::npos) << run.err;
  const engine::Picture room = Load("high");
  EXPECT_GT(ColourVariety(room), 8) << "the 3D view is drawn, not a blank frame";
  EXPECT_TRUE(ViewFillsTheWindow(room)) << "the glow's last pass stretches the view over the window";
  double sum = 0;
  // Steps over whole RGBA texels and leaves alpha out. The weights are the Rec. 709 ones and add
  // up to 1, so an all-white picture gives a mean of 1 and a uniform grey of 51 gives 0.2.
  for (std::size_t i = 0; i + 2 < room.rgba.size(); i += 4)
    sum += 0.2126 * room.rgba[i] + 0.7152 * room.rgba[i + 1] + 0.0722 * room.rgba[i + 2];
  // For an empty picture this is 0 / 0, not a number, and both comparisons below then fail instead
  // of passing by accident.
  const double mean = sum / (255.0 * room.width * room.height);
  EXPECT_GT(mean, 0.06) << "not black: the glow pass reached the window";
  EXPECT_LT(mean, 0.35) << "not washed out";
}

}  // namespace
