#pragma once
// The debug log: information, warning and error lines on standard error and in the trace.

#include <string>
#include <string_view>

namespace engine {

class Trace;

class DebugLog {
 public:
  explicit DebugLog(Trace& trace, bool echoToStderr = true) : trace_(trace), echo_(echoToStderr) {}

  void Info(std::string_view text) { Write("info", text); }
  void Warning(std::string_view text) { Write("warning", text); }
  void Error(std::string_view text) { Write("error", text); }

  void SetEcho(bool echo) { echo_ = echo; }

 private:
  void Write(std::string_view level, std::string_view text);
  Trace& trace_;
  bool echo_;
};

}  // namespace engine
