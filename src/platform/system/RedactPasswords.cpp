#include "platform/system/RedactPasswords.h"

namespace engine {
namespace {

// Where a URL's authority ends: a path, query or fragment, or a character no URL holds in clear.
bool EndsAuthority(char c) {
  return c == '/' || c == '?' || c == '#' || c == ' ' || c == '"' || c == '\'' || c == '<' || c == '>' ||
         static_cast<unsigned char>(c) < 0x21;
}

}  // namespace

std::string RedactPasswords(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t from = 0;
  for (std::size_t scheme; (scheme = text.find("://", from)) != std::string_view::npos;) {
    const std::size_t start = scheme + 3;
    std::size_t end = start;
    while (end < text.size() && !EndsAuthority(text[end])) ++end;
    const std::string_view authority = text.substr(start, end - start);
    const std::size_t at = authority.rfind('@');
    const std::size_t colon = at == std::string_view::npos ? at : authority.substr(0, at).find(':');
    out.append(text.substr(from, start - from));
    if (colon == std::string_view::npos) {
      out.append(authority);
    } else {
      out.append(authority.substr(0, colon + 1)).append("***").append(authority.substr(at));
    }
    from = end;
  }
  out.append(text.substr(from));
  return out;
}

}  // namespace engine
