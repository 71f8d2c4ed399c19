#pragma once
// The generated surface textures as the build leaves them: for every Surface kind an albedo
// (alpha: cavity, dark in gaps and mortar) and a normal map (alpha: roughness), each square,
// RGBA8, with its whole mip chain. tools/textures writes the file; the renderer reads it at start.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct SurfaceImage {
  std::vector<std::vector<std::uint8_t>> albedo;  // by mip level, largest first
  std::vector<std::vector<std::uint8_t>> normal;
};

struct SurfaceTextureSet {
  int size = 0;                        // of the largest level, in texels
  int levels = 0;                      // down to 1×1
  std::vector<SurfaceImage> surfaces;  // by Surface, Plain first
};

inline constexpr const char* kSurfaceTextureFile = "surfaces.tex";

// The mip levels below `level0` (size × size RGBA8): each texel the mean of the four above it,
// so a tileable texture stays tileable down to one texel.
std::vector<std::vector<std::uint8_t>> MakeMipChain(std::vector<std::uint8_t> level0, int size);
int MipLevels(int size);

bool WriteSurfaceTextures(const std::filesystem::path& file, const SurfaceTextureSet& set, std::string& error);
// Nothing, with the reason in `error`, for a missing, short or otherwise damaged file.
std::optional<SurfaceTextureSet> ReadSurfaceTextures(const std::filesystem::path& file, std::string& error);

}  // namespace engine
