/*
 * Escapes the absolute path byte by byte, so a multi-byte character becomes several escapes.
 */
#include "platform/http/FileUrl.h"

namespace engine {

std::string FileUrl(const std::filesystem::path& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (const char c : std::filesystem::absolute(path).generic_string()) {
    // Unsigned, as a negative char would give a negative index into kHex.
    const auto byte = static_cast<unsigned char>(c);
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (alnum || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
      url += c;
    } else {
      url += '%';
      // A space, 0x20, gives digits 2 and 0: "%20".
      url += kHex[byte >> 4];
      url += kHex[byte & 0x0f];
    }
  }
  return url;
}

}  // namespace engine
