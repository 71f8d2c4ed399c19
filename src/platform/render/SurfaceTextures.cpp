/*
 * Packs a set of surface textures into one binary file, reads it back, and builds the mip chains
 * such a set holds. A short header is followed by bare texels with no length in front of each
 * image, so the reader works out every length from the size and the level. The writer and the
 * reader therefore have to walk surfaces, levels and maps in the same order, albedo before normal.
 */
#include "platform/render/SurfaceTextures.h"

#include <array>
#include <cstring>
#include <fstream>

namespace engine {

namespace {

constexpr std::array<char, 4> kMagic{'H', 'W', 'T', 'X'};
// The reader takes this number and no other, so a change of layout needs a new one for old files
// to be refused.
constexpr std::uint32_t kVersion = 2;
constexpr std::uint32_t kLargestSize = 4096;
constexpr std::uint32_t kMostSurfaces = 256;

std::size_t LevelBytes(int size, int level) {
  // Size 8 gives 256, 64, 16 and 4 bytes for levels 0 to 3; the max keeps any level beyond those
  // at one texel.
  const auto side = static_cast<std::size_t>(std::max(1, size >> level));
  return side * side * 4;
}

}  // namespace

// Counts the halvings down to 1: size 8 has 4 levels (8, 4, 2, 1), and anything below 2 has one.
int MipLevels(int size) {
  int levels = 1;
  while (size > 1) {
    size /= 2;
    ++levels;
  }
  return levels;
}

std::vector<std::vector<std::uint8_t>> MakeMipChain(std::vector<std::uint8_t> level0, int size) {
  std::vector<std::vector<std::uint8_t>> chain;
  chain.push_back(std::move(level0));
  for (int side = size / 2; side >= 1; side /= 2) {
    // Good only until the push_back below, which may move the chain's vectors, so it is taken
    // afresh for each level.
    const std::vector<std::uint8_t>& above = chain.back();
    // Holds when `size` is a power of two, which the file reader also insists on.
    const int aboveSide = side * 2;
    std::vector<std::uint8_t> level(static_cast<std::size_t>(side) * side * 4);
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x)
        for (int c = 0; c < 4; ++c) {
          const auto at = [&](int dx, int dy) {
            return above[(static_cast<std::size_t>(2 * y + dy) * aboveSide + static_cast<std::size_t>(2 * x + dx)) * 4 +
                         c];
          };
          // Adding 2 rounds to the nearest: 1, 2, 2, 2 sum to 7, and 9 / 4 gives 2 where 7 / 4
          // would give 1. The sum is an int, so four times 255 fits.
          level[(static_cast<std::size_t>(y) * side + x) * 4 + c] =
              static_cast<std::uint8_t>((at(0, 0) + at(1, 0) + at(0, 1) + at(1, 1) + 2) / 4);
        }
    chain.push_back(std::move(level));
  }
  return chain;
}

bool WriteSurfaceTextures(const std::filesystem::path& file, const SurfaceTextureSet& set, std::string& error) {
  const std::filesystem::path partial = file.string() + ".partial";
  {
    // The inner scope closes the stream before the rename, which some systems refuse for an open
    // file.
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    const std::array<std::uint32_t, 4> header{kVersion, static_cast<std::uint32_t>(set.surfaces.size()),
                                              static_cast<std::uint32_t>(set.size),
                                              static_cast<std::uint32_t>(set.levels)};
    out.write(kMagic.data(), kMagic.size());
    out.write(reinterpret_cast<const char*>(header.data()), sizeof(header));
    for (const SurfaceImage& surface : set.surfaces)
      for (int level = 0; level < set.levels; ++level) {
        // A surface with fewer levels than the set claims throws std::out_of_range here.
        const auto& albedo = surface.albedo.at(static_cast<std::size_t>(level));
        const auto& normal = surface.normal.at(static_cast<std::size_t>(level));
        out.write(reinterpret_cast<const char*>(albedo.data()), static_cast<std::streamsize>(albedo.size()));
        out.write(reinterpret_cast<const char*>(normal.data()), static_cast<std::streamsize>(normal.size()));
      }
    // Stream errors stick, so this one test also covers a failed open and every write before it.
    if (!out.flush()) {
      error = "cannot write " + partial.string();
      return false;
    }
  }
  // Whole or not at all: a build stopped half-way leaves no half file for the game to read.
  std::error_code ec;
  std::filesystem::rename(partial, file, ec);
  if (ec) error = "cannot write " + file.string() + ": " + ec.message();
  return !ec;
}

std::optional<SurfaceTextureSet> ReadSurfaceTextures(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open " + file.string();
    return std::nullopt;
  }
  std::array<char, 4> magic{};
  std::array<std::uint32_t, 4> header{};
  in.read(magic.data(), magic.size());
  in.read(reinterpret_cast<char*>(header.data()), sizeof(header));
  const auto [version, count, size, levels] = header;
  // Checked before the header's numbers decide how much to allocate. A power of two shares no bit
  // with the number below it: 64 & 63 is 0, but 96 & 95 is 64. Zero would pass that test and so
  // has its own.
  if (!in || magic != kMagic || version != kVersion || count == 0 || count > kMostSurfaces || size == 0 ||
      size > kLargestSize || (size & (size - 1)) != 0 ||
      levels != static_cast<std::uint32_t>(MipLevels(static_cast<int>(size)))) {
    error = file.string() + " is not a surface texture file of this build";
    return std::nullopt;
  }
  SurfaceTextureSet set;
  set.size = static_cast<int>(size);
  set.levels = static_cast<int>(levels);
  set.surfaces.resize(count);
  for (SurfaceImage& surface : set.surfaces)
    for (int level = 0; level < set.levels; ++level)
      for (auto* maps : {&surface.albedo, &surface.normal}) {
        std::vector<std::uint8_t>& texels = maps->emplace_back(LevelBytes(set.size, level));
        in.read(reinterpret_cast<char*>(texels.data()), static_cast<std::streamsize>(texels.size()));
      }
  // A short read fails every read after it, so one test after the loop is enough; the peek then
  // finds any byte left over.
  if (!in || in.peek() != std::char_traits<char>::eof()) {
    error = file.string() + " is cut short or has more than its textures";
    return std::nullopt;
  }
  return set;
}

}  // namespace engine
