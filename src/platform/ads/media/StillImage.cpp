/*
 * Checks a picture's size from its header and decodes the pixels only when that size is
 * acceptable.
 */
#include "platform/ads/media/StillImage.h"

#include <stb/stb_image.h>

namespace engine {

namespace {
// Larger than any ad slot: a bigger "image" is a mistake or an attack on memory.
constexpr int kMaxSide = 4096;
}  // namespace

bool ReadsAsStillImage(const std::filesystem::path& file, std::string& error) {
  int width = 0, height = 0, channels = 0;
  if (!stbi_info(file.c_str(), &width, &height, &channels)) {
    error = "'" + file.string() + "' is not a picture";
    return false;
  }
  if (width > kMaxSide || height > kMaxSide) {
    error = "'" + file.string() + "' is too large (" + std::to_string(width) + "x" + std::to_string(height) + ")";
    return false;
  }
  return true;
}

std::shared_ptr<const Picture> LoadStillImage(const std::filesystem::path& file, std::string& error) {
  // Checked before decoding, so an oversized file never makes stb_image allocate its pixels:
  // 4096x4096 at four bytes each, 64 MiB, is the most.
  if (!ReadsAsStillImage(file, error)) return nullptr;
  int width = 0, height = 0, channels = 0;
  // The 4 asks for RGBA whatever the file holds; channels still reports the file's own count, so
  // the copy below does not use it.
  stbi_uc* data = stbi_load(file.c_str(), &width, &height, &channels, 4);
  if (!data) {
    error = "'" + file.string() + "' cannot be read";
    return nullptr;
  }
  auto picture = std::make_shared<Picture>();
  picture->width = width;
  picture->height = height;
  picture->rgba.assign(data, data + static_cast<std::size_t>(width) * height * 4);
  stbi_image_free(data);
  return picture;
}

}  // namespace engine
