/*
 * Buffers events between frames: presses, mouse movement and use collect in queued fields until
 * BeginFrame moves them into those the getters read, while held keys change at once.
 */
#include "platform/input/Input.h"

#include <array>

namespace engine {

namespace {
constexpr std::array<std::string_view, 20> kKeys = {"escape", "enter",     "space", "e",  "w",    "a",    "s",
                                                    "d",      "f",         "p",     "up", "down", "left", "right",
                                                    "tab",    "backspace", "f11",   "m",  "h",    "q"};
}

bool Input::IsKnownKey(std::string_view name) {
  for (auto key : kKeys)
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

// A key tapped and released between two frames has already left held_, but down_ still reports it
// for one frame.
bool Input::GetKey(std::string_view name) const { return held_.contains(name) || GetKeyDown(name); }

void Input::BeginFrame() {
  down_ = std::move(queued_);
  // A moved-from set has unspecified contents, so it is emptied before new presses collect.
  queued_.clear();
  mouse_ = queuedMouse_;
  queuedMouse_ = glm::vec2(0.0f);
  useDown_ = useQueued_;
  useQueued_ = false;
}

}  // namespace engine
