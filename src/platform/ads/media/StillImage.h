#pragma once
// A still ad creative (PNG or JPEG) read with stb_image.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/Picture.h"

namespace engine {

// Null, with the reason in `error`, when the file is not a picture stb_image can read.
std::shared_ptr<const Picture> LoadStillImage(const std::filesystem::path& file, std::string& error);
// The same checks from the file's header alone, decoding nothing: false with the reason in `error`.
bool ReadsAsStillImage(const std::filesystem::path& file, std::string& error);

}  // namespace engine
