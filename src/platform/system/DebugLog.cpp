#include "platform/system/DebugLog.h"

#include <cstdio>

#include "platform/system/RedactPasswords.h"
#include "platform/trace/Trace.h"

namespace engine {
namespace {

// A line from outside input (a stored record, a file name, a server's message) may be huge or
// hold control bytes: what reaches the terminal is one line of at most this many bytes, control
// bytes shown as escapes.
constexpr std::size_t kLongestLine = 4096;

std::string OneTidyLine(std::string_view raw) {
  const std::string_view kept = raw.substr(0, kLongestLine);
  std::string text;
  text.reserve(kept.size());
  for (const char c : kept) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      static constexpr char kHex[] = "0123456789abcdef";
      text += "\\x";
      text += kHex[byte >> 4];
      text += kHex[byte & 0xf];
    } else {
      text += c;
    }
  }
  if (raw.size() > kept.size()) text += " ... (" + std::to_string(raw.size() - kept.size()) + " more bytes)";
  return text;
}

}  // namespace

void DebugLog::Write(std::string_view level, std::string_view raw) {
  const std::string text = RedactPasswords(OneTidyLine(raw));
  if (echo_) std::fprintf(stderr, "[%.*s] %.*s\n", int(level.size()), level.data(), int(text.size()), text.data());
  trace_.Emit("log", {{"level", level}, {"text", text}});
}

}  // namespace engine
