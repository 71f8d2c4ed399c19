// Generates the game's surface textures into the build tree: tools/textures OUT_DIR.
// The same recipes and seed always give the same file, so a build is reproducible.

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Recipes.h"

namespace {
constexpr int kSize = 256;
constexpr std::uint32_t kSeed = 20261224;
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: generate_textures OUT_DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::string error;
  if (!engine::WriteSurfaceTextures(dir / engine::kSurfaceTextureFile, textures::MakeSurfaceSet(kSize, kSeed), error)) {
    std::fprintf(stderr, "generate_textures: %s\n", error.c_str());
    return 1;
  }
  std::ofstream(dir / "generated.stamp") << "surfaces " << kSize << " seed " << kSeed << "\n";
  return 0;
}
