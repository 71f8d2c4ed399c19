/*
 * Turns local paths into file URLs and back. Encoding works byte by byte on the absolute path,
 * while the way back leaves parsing and decoding to libcurl.
 */
#include "platform/http/FileUrl.h"

#include <memory>

#include "platform/http/Curl.h"

namespace engine {

std::string PercentEncoded(std::string_view text, std::string_view keep) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    // Plain char may be signed, and a negative value would give a negative index into kHex; byte
    // 0xC3 comes out as %C3.
    const auto byte = static_cast<unsigned char>(c);
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (alnum || c == '-' || c == '.' || c == '_' || c == '~' || keep.find(c) != std::string_view::npos) {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0f];
    }
  }
  return out;
}

std::string FileUrl(const std::filesystem::path& path) {
  return "file://" + PercentEncoded(std::filesystem::absolute(path).generic_string(), "/");
}

std::optional<std::filesystem::path> FilePathOf(std::string_view url) {
  const std::unique_ptr<CURLU, libcurl::UrlCleanup> parsed(curl_url());
  // An embedded NUL is refused because c_str() would end the URL there and a shorter one would be
  // parsed.
  if (!parsed || url.find('\0') != std::string_view::npos ||
      curl_url_set(parsed.get(), CURLUPART_URL, std::string(url).c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK ||
      libcurl::UrlPart(parsed.get(), CURLUPART_SCHEME) != "file")
    return std::nullopt;
  char* path = nullptr;
  if (curl_url_get(parsed.get(), CURLUPART_PATH, &path, CURLU_URLDECODE) != CURLUE_OK || !path) return std::nullopt;
  std::filesystem::path decoded(path);
  // libcurl allocated the string, so it is freed with curl_free, after the path has copied it.
  curl_free(path);
  return decoded;
}

}  // namespace engine
