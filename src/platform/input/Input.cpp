#include "platform/input/Input.h"

#include <array>
#include <charconv>

namespace engine {

namespace {
// Keys beside the letters, digits and F1 to F12.
constexpr std::array<std::string_view, 14> kNamedKeys = {"escape", "enter", "space", "tab",   "backspace",
                                                         "up",     "down",  "left",  "right", "delete",
                                                         "alt",    "ctrl",  "shift", "gui"};

bool IsFunctionKey(std::string_view name) {
  if (name.size() < 2 || name.size() > 3 || name[0] != 'f') return false;
  int number = 0;
  const auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), number);
  return error == std::errc{} && end == name.data() + name.size() && number >= 1 && number <= 12 && name[1] != '0';
}
}  // namespace

bool Input::IsKnownKey(std::string_view name) {
  if (name.size() == 1) return (name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9');
  if (IsFunctionKey(name)) return true;
  for (auto key : kNamedKeys)
    if (key == name) return true;
  return false;
}

void Input::PressKey(std::string_view name) { queued_.insert(std::string(name)); }

void Input::SetKeyHeld(std::string_view name, bool held) {
  if (held) {
    held_.emplace(name);
  } else if (const auto it = held_.find(name); it != held_.end()) {
    held_.erase(it);
  }
}

bool Input::GetKey(std::string_view name) const { return held_.contains(name) || GetKeyDown(name); }

void Input::BeginFrame() {
  down_ = std::move(queued_);
  queued_.clear();
  mouse_ = queuedMouse_;
  queuedMouse_ = glm::vec2(0.0f);
  useDown_ = useQueued_;
  useQueued_ = false;
}

}  // namespace engine
