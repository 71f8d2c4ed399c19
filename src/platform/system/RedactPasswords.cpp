#include "platform/system/RedactPasswords.h"

#include <cctype>

#include "platform/http/ShownUrl.h"

namespace engine {
namespace {

// A URL in a log line runs from its scheme to the next blank or control character; quotes and
// brackets that close the sentence around it are not part of it.
bool EndsUrl(char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; }
bool ClosesSentence(char c) { return c == '"' || c == '\'' || c == '>' || c == ')' || c == ',' || c == ';'; }
bool SchemeChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '-' || c == '.'; }

}  // namespace

std::string RedactPasswords(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t from = 0;
  // Each "scheme:/" (one slash is enough for libcurl) starts an address.
  for (std::size_t colon; (colon = text.find(":/", from)) != std::string_view::npos;) {
    std::size_t start = colon;
    while (start > from && SchemeChar(text[start - 1])) --start;
    if (start == colon || std::isalpha(static_cast<unsigned char>(text[start])) == 0) {
      out.append(text.substr(from, colon + 2 - from));
      from = colon + 2;
      continue;
    }
    std::size_t end = colon;
    while (end < text.size() && !EndsUrl(text[end])) ++end;
    while (end > colon + 2 && ClosesSentence(text[end - 1])) --end;
    const std::string_view url = text.substr(start, end - start);
    out.append(text.substr(from, start - from));
    // Only an address that can hold a secret (credentials, a query, a fragment) is rewritten.
    out.append(url.find_first_of("@?#") == std::string_view::npos ? std::string(url) : RedactedUrl(url));
    from = end;
  }
  out.append(text.substr(from));
  return out;
}

}  // namespace engine
