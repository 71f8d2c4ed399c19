// The gun's muzzle flash is a flash: small beside the gun and over within a tenth of a second,
// though its effect object lives on for two.

#include <gtest/gtest.h>

#include "platform/render/MeshRenderer.h"
#include "platform/render/Particles.h"
#include "support/EngineFixture.h"

namespace engine::testing_engine {
namespace {

using MuzzleFlash = EngineFixture;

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
  for (int frame = 0; frame < 12; ++frame) {  // a fifth of a second
    particles.Update({&effect}, 1.0 / 60);
    for (const ParticleLook& look : particles.Looks()) largest = std::max(largest, look.size);
    if (frame < 4) shown += particles.count();
  }
  EXPECT_GT(shown, 0u) << "it flashes";
  EXPECT_LT(largest, 0.1f) << "a hand's width, not a wall of light half a metre from the eye";
  EXPECT_EQ(particles.count(), 0u) << "over within a tenth of a second";
}

}  // namespace
}  // namespace engine::testing_engine
