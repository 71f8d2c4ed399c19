// The texture generator: every kind tiles without a seam, the same seed makes the same set, and
// the file carries the whole mip chain and refuses a damaged copy.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "Recipes.h"
#include "support/TempFolder.h"

namespace {

using engine::Surface;

// The mean colour step between two neighbouring columns (or rows) of texels; `a` and `b` wrap.
double ColumnStep(const textures::SurfaceMaps& maps, int a, int b, bool rows) {
  const int n = maps.size;
  const auto at = [&](int x, int y) { return maps.albedo[static_cast<std::size_t>(y * n + x)]; };
  double sum = 0;
  for (int i = 0; i < n; ++i) sum += rows ? glm::length(at(i, a) - at(i, b)) : glm::length(at(a, i) - at(b, i));
  return sum / n;
}

TEST(SurfaceTextures, EveryKindTilesWithoutASeam) {
  constexpr int kSize = 64;
  for (int s = 1; s < textures::kSurfaceCount; ++s) {
    const textures::SurfaceMaps maps = textures::MakeSurface(static_cast<Surface>(s), kSize, 3);
    for (bool rows : {false, true}) {
      // Across the wrap-around the picture changes no more than between any two columns inside
      // it (a joint of planks or bricks may fall on the edge, as it falls anywhere else).
      double largestInside = 0;
      for (int i = 0; i + 1 < kSize; ++i) largestInside = std::max(largestInside, ColumnStep(maps, i, i + 1, rows));
      EXPECT_LE(ColumnStep(maps, kSize - 1, 0, rows), largestInside * 1.05 + 0.005)
          << "surface " << s << (rows ? " top to bottom" : " left to right");
    }
  }
}

TEST(SurfaceTextures, TheSameSeedMakesTheSameTexturesAndAnotherSeedOthers) {
  const auto a = textures::Pack(textures::MakeSurface(Surface::WoodPlanks, 64, 11));
  const auto b = textures::Pack(textures::MakeSurface(Surface::WoodPlanks, 64, 11));
  const auto c = textures::Pack(textures::MakeSurface(Surface::WoodPlanks, 64, 12));
  EXPECT_EQ(a.albedo, b.albedo);
  EXPECT_EQ(a.normal, b.normal);
  EXPECT_NE(a.albedo[0], c.albedo[0]);
}

TEST(SurfaceTextures, KindsLookDifferentAndCarryDetail) {
  const auto mean = [](const textures::SurfaceMaps& maps) {
    glm::dvec3 sum(0);
    for (const glm::vec3& texel : maps.albedo) sum += glm::dvec3(texel);
    return sum / static_cast<double>(maps.albedo.size());
  };
  for (int s = 1; s < textures::kSurfaceCount; ++s) {
    const textures::SurfaceMaps maps = textures::MakeSurface(static_cast<Surface>(s), 64, 3);
    const glm::dvec3 average = mean(maps);
    double spread = 0;
    for (const glm::vec3& texel : maps.albedo) spread += glm::length(glm::dvec3(texel) - average);
    EXPECT_GT(spread / static_cast<double>(maps.albedo.size()), 0.004) << "surface " << s << " is flat";
    EXPECT_GT(average.g, 0.1) << "surface " << s << " is too dark to tint";
  }
}

TEST(SurfaceTextures, TheFileHoldsEveryMipLevelAndRefusesADamagedCopy) {
  testing_support::TempFolder dir;
  const engine::SurfaceTextureSet set = textures::MakeSurfaceSet(32, 5);
  ASSERT_EQ(set.levels, 6);
  ASSERT_EQ(set.surfaces.size(), static_cast<std::size_t>(textures::kSurfaceCount));
  for (const engine::SurfaceImage& surface : set.surfaces) {
    ASSERT_EQ(surface.albedo.size(), 6u);
    EXPECT_EQ(surface.albedo[0].size(), 32u * 32u * 4u);
    EXPECT_EQ(surface.albedo[5].size(), 4u);
    EXPECT_EQ(surface.normal[3].size(), 4u * 4u * 4u);
  }
  std::string error;
  const auto file = dir.Path() / "surfaces.tex";
  ASSERT_TRUE(engine::WriteSurfaceTextures(file, set, error)) << error;
  const auto read = engine::ReadSurfaceTextures(file, error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->size, 32);
  EXPECT_EQ(read->surfaces[4].normal[2], set.surfaces[4].normal[2]);

  std::filesystem::resize_file(file, std::filesystem::file_size(file) - 10);
  EXPECT_FALSE(engine::ReadSurfaceTextures(file, error));
  EXPECT_NE(error.find("cut short"), std::string::npos) << error;
  std::ofstream(file, std::ios::trunc) << "not textures";
  EXPECT_FALSE(engine::ReadSurfaceTextures(file, error));
  EXPECT_FALSE(engine::ReadSurfaceTextures(dir.Path() / "missing.tex", error));
}

TEST(SurfaceTextures, MipsAverageTheLevelAbove) {
  std::vector<std::uint8_t> level0(4 * 4 * 4, 0);
  for (std::size_t i = 0; i < level0.size(); i += 8) level0[i] = 200;  // every other texel red
  const auto chain = engine::MakeMipChain(level0, 4);
  ASSERT_EQ(chain.size(), 3u);
  EXPECT_EQ(chain[1][0], 100);
  EXPECT_EQ(chain[2][0], 100);
  EXPECT_EQ(chain[2].size(), 4u);
}

}  // namespace
