#pragma once
// The recipe of every surface kind: from noise and rules (planks, bricks, tiles, shingles, lane
// marks) to an albedo, a height field and a roughness, on a square tile that repeats seamlessly.
// Albedos are detail around a light neutral (about 0.8) for the mesh's colour to tint; only
// surfaces whose look is their colour (the rug's pattern, grass, leaves) carry their own hue.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/render/MeshRenderer.h"
#include "platform/render/SurfaceTextures.h"

namespace textures {

struct SurfaceMaps {
  int size = 0;
  std::vector<glm::vec3> albedo;  // 0..1, row by row
  std::vector<float> height;      // 0..1: 0 in gaps, mortar and grooves
  std::vector<float> roughness;   // 0..1
  float bumpiness = 1;            // how steep the height reads in the normal map
};

inline constexpr int kSurfaceCount = static_cast<int>(engine::Surface::Skin) + 1;

SurfaceMaps MakeSurface(engine::Surface surface, int size, std::uint32_t seed);

// The renderer's texels: albedo with the height as cavity in alpha (dark in joints), and the
// normal map (tangent space, from the height's slopes, wrapping round the tile) with roughness
// in alpha; each with its mip chain.
engine::SurfaceImage Pack(const SurfaceMaps& maps);

engine::SurfaceTextureSet MakeSurfaceSet(int size, std::uint32_t seed);

}  // namespace textures
