// The eye's adaptation: a view brighter than the readable band lowers the exposure, a darker one
// raises it, within limits, easing in unless the camera jumps to another place.

#include "platform/render/Exposure.h"

#include <gtest/gtest.h>

namespace {

constexpr float kFrame = 1.0f / 60;

// Three seconds looking at a view whose brightness follows the exposure as the tone map's middle
// does; the mean it ends at.
float SettleOn(engine::ExposureAdaptation& eye, float brightnessAtBase, float base) {
  float measured = brightnessAtBase;
  for (int frame = 0; frame < 180; ++frame) {
    const float exposure = eye.Update(frame % 4 == 0 ? measured : -1.0f, kFrame, {0, 0, 0});
    measured = brightnessAtBase * exposure / base;
  }
  return measured;
}

TEST(Exposure, BrightAndDarkViewsSettleTowardTheReadableBandWithinLimits) {
  constexpr float kBase = 1.6f;
  engine::ExposureAdaptation shop(kBase), street(kBase), cellar(kBase), glare(kBase);
  EXPECT_NEAR(SettleOn(shop, 0.26f, kBase), engine::ExposureAdaptation::kTargetLuminance, 0.03f);
  EXPECT_NEAR(SettleOn(street, 0.11f, kBase), engine::ExposureAdaptation::kTargetLuminance, 0.03f);
  // The limits: darkness stays darker than the band, glare is only tamed so far.
  SettleOn(cellar, 0.01f, kBase);
  EXPECT_NEAR(cellar.exposure(), kBase * 1.5f, 0.01f);
  SettleOn(glare, 0.9f, kBase);
  EXPECT_NEAR(glare.exposure(), kBase * 0.5f, 0.01f);
}

TEST(Exposure, ChangesEaseInAndANewPlaceStartsFromTheBase) {
  engine::ExposureAdaptation eye(1.0f);
  EXPECT_FLOAT_EQ(eye.Update(-1.0f, kFrame, {0, 0, 0}), 1.0f);
  const float next = eye.Update(0.6f, kFrame, {0.1f, 0, 0});
  EXPECT_LT(next, 1.0f);
  EXPECT_GT(next, 0.95f) << "one frame moves it only a little";
  for (int frame = 0; frame < 30; ++frame) eye.Update(-1.0f, kFrame, {0.1f, 0, 0});
  EXPECT_LT(eye.exposure(), 0.8f);
  EXPECT_FLOAT_EQ(eye.Update(-1.0f, kFrame, {100, 0, 0}), 1.0f) << "a new area";
}

}  // namespace
