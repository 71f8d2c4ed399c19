#pragma once
// Keys pressed this frame, by their names in the keyboard mapping ("escape", "e", "enter", ...).

#include <set>
#include <string>
#include <string_view>

namespace engine {

class Input {
 public:
  // Queues a press for the next frame.
  void PressKey(std::string_view name);
  bool GetKeyDown(std::string_view name) const { return down_.contains(std::string(name)); }
  // Called at the start of a frame: the queued presses become this frame's.
  void BeginFrame();

  static bool IsKnownKey(std::string_view name);

 private:
  std::set<std::string> queued_;
  std::set<std::string> down_;
};

}  // namespace engine
