/*
 * Collects presses and mouse movement as they arrive and shows them to the game one frame at a
 * time. The press and movement calls fill queues that BeginFrame turns into the current frame's
 * state, so a press made after it is seen in the next frame. Held controls bypass the queues and
 * count at once. Keyboard names are made canonical on the way in and on each query, so both sides
 * meet on one spelling.
 */
#include "platform/input/Input.h"

#include <array>
#include <charconv>

#include "platform/input/KeyNames.h"

namespace engine {

namespace {

// Keys beside the letters, digits and F1 to F12, as scripts name them.
constexpr std::array<std::string_view, 16> kNamedKeys = {"escape", "enter", "space",  "tab",     "backspace", "up",
                                                         "down",   "left",  "right",  "delete",  "alt",       "ctrl",
                                                         "shift",  "gui",   "pageup", "pagedown"};

// Takes "f1" to "f12" whole: the end check turns down "f1x" and the test for '0' turns down "f01",
// which would otherwise parse as 1.
bool IsFunctionKey(std::string_view name) {
  if (name.size() < 2 || name.size() > 3 || name[0] != 'f') return false;
  int number = 0;
  const auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), number);
  return error == std::errc{} && end == name.data() + name.size() && number >= 1 && number <= 12 && name[1] != '0';
}

// A name with no canonical form is kept as given, so it still matches a query spelled the same
// way.
std::string Key(std::string_view name) {
  std::string canonical = CanonicalControl(name, BindingSlot::Keyboard);
  return canonical.empty() ? std::string(name) : canonical;
}

void SetHeld(std::set<std::string, std::less<>>& held, const std::string& name, bool on) {
  if (on) {
    held.insert(name);
  } else if (const auto it = held.find(name); it != held.end()) {
    held.erase(it);
  }
}

}  // namespace

bool Input::IsKnownKey(std::string_view name) {
  if (name.size() == 1) return (name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9');
  if (IsFunctionKey(name)) return true;
  for (auto key : kNamedKeys)
    if (key == name) return true;
  return false;
}

void Input::PressKey(std::string_view name) { queued_.insert(Key(name)); }

bool Input::GetKeyDown(std::string_view name) const { return down_.contains(Key(name)); }

void Input::SetKeyHeld(std::string_view name, bool held) { SetHeld(held_, Key(name), held); }

// A key pressed and released between two frames is no longer in `held_`, but `down_` still reports
// it for one frame.
bool Input::GetKey(std::string_view name) const {
  const std::string key = Key(name);
  return held_.contains(key) || down_.contains(key);
}

void Input::SetPadButtonHeld(std::string_view name, bool held) { SetHeld(padHeld_, std::string(name), held); }

// The sets are searched for the binding's exact text, so bindings must hold canonical names. An
// empty binding is skipped and matches nothing.
bool Input::GetActionDown(Action action) const {
  const std::string& key = bindings.Get(action, BindingSlot::Keyboard);
  const std::string& pad = bindings.Get(action, BindingSlot::Gamepad);
  return (!key.empty() && down_.contains(key)) || (!pad.empty() && padDown_.contains(pad));
}

bool Input::GetAction(Action action) const {
  const std::string& key = bindings.Get(action, BindingSlot::Keyboard);
  const std::string& pad = bindings.Get(action, BindingSlot::Gamepad);
  return GetActionDown(action) || (!key.empty() && held_.contains(key)) || (!pad.empty() && padHeld_.contains(pad));
}

// A moved-from set has no guaranteed content, hence the explicit clears.
void Input::BeginFrame() {
  down_ = std::move(queued_);
  queued_.clear();
  padDown_ = std::move(padQueued_);
  padQueued_.clear();
  mouse_ = queuedMouse_;
  queuedMouse_ = glm::vec2(0.0f);
  useDown_ = useQueued_;
  useQueued_ = false;
}

void Input::DeliverCapture(const std::string& control) {
  if (!capture_) return;
  capture_.reset();
  captured_ = control;
}

// Moving from an optional leaves it engaged, so without the reset a second call would return a
// result again.
std::optional<std::string> Input::TakeCaptured() {
  std::optional<std::string> taken = std::move(captured_);
  captured_.reset();
  return taken;
}

}  // namespace engine
