// The lamp the high preset's shadow map is drawn from: the one lighting where the player stands,
// never a light that moves or flickers, and not swapped for an equal neighbour every frame.

#include <gtest/gtest.h>

#include "platform/render/gl/GlShadowMap.h"

namespace {

using engine::LightSource;
using engine::gl::ChooseMainLight;

LightSource Lamp(glm::vec3 at, float strength, float range, bool dynamic = false) {
  LightSource light;
  light.position = at;
  light.color = glm::vec3(strength);
  light.range = range;
  light.dynamic = dynamic;
  return light;
}

TEST(MainLight, TheLampLightingTheCameraMostStillLampsOnlyAndKeptWhileNearlyAsStrong) {
  const glm::vec3 camera(0, 1.6f, 0);
  LightSource moon;
  moon.kind = engine::Light::Kind::Directional;
  const std::vector<LightSource> lights{
      moon,
      Lamp({0, 2.5f, 1}, 1.0f, 8),           // 1: near
      Lamp({0, 2.5f, 6}, 1.5f, 8),           // 2: stronger, but far
      Lamp({0, 2.5f, 0.5f}, 3.0f, 8, true),  // 3: the fire: strongest and nearest, but it flickers
      Lamp({0, 2.5f, 30}, 5.0f, 10),         // 4: out of reach of the camera
      Lamp({0.3f, 2.5f, 1}, 0.95f, 8),       // 5: as good as 1, nearly
  };
  EXPECT_EQ(ChooseMainLight(lights, camera, nullptr), 1);
  const glm::vec3 wasFive = lights[5].position;
  EXPECT_EQ(ChooseMainLight(lights, camera, &wasFive), 5) << "kept: nearly as strong as the best";
  const glm::vec3 wasTwo = lights[2].position;
  EXPECT_EQ(ChooseMainLight(lights, camera, &wasTwo), 1) << "let go: far weaker here than the best";
  EXPECT_EQ(ChooseMainLight({moon, lights[3], lights[4]}, camera, nullptr), -1) << "no still lamp reaches the camera";
}

}  // namespace
