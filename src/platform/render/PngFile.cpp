/*
 * Saves and loads pictures through stb at four bytes a pixel. A file that cannot be written or
 * read comes back as a value, a reason or an empty picture, which the caller has to check.
 */
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <memory>

#include <system_error>

#include "platform/render/Picture.h"

namespace engine {

std::string SavePng(const Picture& picture, const std::filesystem::path& file) {
  if (picture.width <= 0 || picture.height <= 0) return "there is no picture to save";
  // Written beside the target and moved over it, so a reader never sees half a file.
  std::filesystem::path partial = file;
  partial += ".partial";
  // stb trusts the sizes given, so `rgba` must really hold width * height * 4 bytes.
  if (!stbi_write_png(partial.c_str(), picture.width, picture.height, 4, picture.rgba.data(), picture.width * 4)) {
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    return "cannot write '" + file.string() + "'";
  }
  std::error_code error;
  std::filesystem::rename(partial, file, error);
  if (error) {
    std::filesystem::remove(partial, error);
    return "cannot write '" + file.string() + "'";
  }
  return {};
}

Picture LoadPng(const std::filesystem::path& file) {
  int width = 0, height = 0, channels = 0;
  // The final 4 makes stb convert to RGBA, so `channels`, the file's own count, must not be used
  // to size the copy.
  const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
      stbi_load(file.c_str(), &width, &height, &channels, 4), &stbi_image_free);
  if (!pixels || width <= 0 || height <= 0) return {};
  Picture picture;
  picture.width = width;
  picture.height = height;
  picture.rgba.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(width) * height * 4);
  return picture;
}

}  // namespace engine
