#include "platform/system/DebugLog.h"

#include <cstdio>

#include "platform/system/RedactPasswords.h"
#include "platform/trace/Trace.h"

namespace engine {

void DebugLog::Write(std::string_view level, std::string_view raw) {
  const std::string text = RedactPasswords(raw);
  if (echo_) std::fprintf(stderr, "[%.*s] %.*s\n", int(level.size()), level.data(), int(text.size()), text.data());
  trace_.Emit("log", {{"level", level}, {"text", text}});
}

}  // namespace engine
