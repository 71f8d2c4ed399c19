// The gun's muzzle flash is a flash: small beside the gun and over within a tenth of a second,
// though its effect object lives on for two. Under reduced motion nothing flashes or twinkles.

#include <gtest/gtest.h>

#include "platform/render/MeshRenderer.h"
#include "platform/render/Particles.h"
#include "support/EngineFixture.h"

namespace engine::testing_engine {
namespace {

using MuzzleFlash = EngineFixture;

// Steps particle effects by hand, a sixtieth of a second at a time, and judges them by the looks
// that ParticleSystems reports. The first test follows one muzzle effect through its flash and
// past its end. The second runs a muzzle and a sparkle effect both normally and calm, then
// compares flare, brightness and size.
TEST_F(MuzzleFlash, FlashesOnceSmallAndIsGoneLongBeforeItsObject) {
  GameObject& muzzle = eng.CreateObject("GunFireParticle");
  const auto& effect = muzzle.AddComponent<ParticleEffect>([](ParticleEffect& p) {
    p.kind = ParticleEffect::Kind::Muzzle;
    p.rate = 400;  // as level 9 makes it
    p.radius = 0.12f;
  });
  ParticleSystems particles;
  std::size_t shown = 0;
  float largest = 0;
  // The size is watched in all twelve frames, the count summed only in the first four (0.067 s),
  // and the final check reads what is left at 0.2 s.
  for (int frame = 0; frame < 12; ++frame) {  // a fifth of a second
    particles.Update({&effect}, 1.0 / 60);
    for (const ParticleLook& look : particles.Looks()) largest = std::max(largest, look.size);
    if (frame < 4) shown += particles.count();
  }
  EXPECT_GT(shown, 0u) << "it flashes";
  EXPECT_LT(largest, 0.1f) << "a hand's width, not a wall of light half a metre from the eye";
  EXPECT_EQ(particles.count(), 0u) << "over within a tenth of a second";
}

TEST_F(MuzzleFlash, UnderReducedMotionTheFlashIsDimAndSparklesGlowSteadily) {
  GameObject& muzzle = eng.CreateObject("GunFireParticle");
  const auto& flash = muzzle.AddComponent<ParticleEffect>([](ParticleEffect& p) {
    p.kind = ParticleEffect::Kind::Muzzle;
    p.rate = 400;
  });
  GameObject& star = eng.CreateObject("Star");
  const auto& sparkle = star.AddComponent<ParticleEffect>([](ParticleEffect& p) {
    p.kind = ParticleEffect::Kind::Sparkle;
    p.rate = 60;
  });
  struct Seen {
    // The starting values give way to the first particle seen: brightness grows from 0, size
    // shrinks from 1.
    float brightest = 0;
    float smallest = 1;
    bool flare = false;
  };
  const auto watch = [](const ParticleEffect& effect, bool calm) {
    // Every run gets its own systems, so no particle from a normal run is left in a calm one.
    ParticleSystems particles;
    particles.SetCalm(calm);
    Seen seen;
    for (int frame = 0; frame < 30; ++frame) {
      particles.Update({&effect}, 1.0 / 60);
      for (const ParticleLook& look : particles.Looks()) {
        seen.flare = seen.flare || look.flare;
        // Red times alpha stands for brightness, so a fainter particle counts as dimmer even in
        // the same colour.
        seen.brightest = std::max(seen.brightest, look.color.r * look.color.a);
        seen.smallest = std::min(seen.smallest, look.size);
      }
    }
    return seen;
  };
  const Seen flashing = watch(flash, false), dim = watch(flash, true);
  EXPECT_TRUE(flashing.flare);
  EXPECT_FALSE(dim.flare) << "no cross of light";
  EXPECT_LT(dim.brightest, flashing.brightest * 0.5f) << "a dim glow, not a burst";
  const Seen twinkling = watch(sparkle, false), steady = watch(sparkle, true);
  EXPECT_TRUE(twinkling.flare);
  EXPECT_FALSE(steady.flare);
  EXPECT_LT(twinkling.smallest, 0.03f) << "a twinkle grows from nothing";
  EXPECT_GT(steady.smallest, 0.03f) << "a steady glow";
}

}  // namespace
}  // namespace engine::testing_engine
