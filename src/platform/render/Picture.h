#pragma once
// A picture in memory: RGBA bytes, top row first.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  const std::uint8_t* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

// Writes the picture as PNG; returns the reason when it cannot, else empty.
std::string SavePng(const Picture& picture, const std::filesystem::path& file);
// Reads a PNG (or any picture stb reads) as RGBA; an empty picture when it cannot.
Picture LoadPng(const std::filesystem::path& file);

}  // namespace engine
