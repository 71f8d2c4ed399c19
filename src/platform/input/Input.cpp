#include "platform/input/Input.h"

#include "platform/input/KeyNames.h"

namespace engine {

namespace {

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

bool Input::IsKnownKey(std::string_view name) { return !CanonicalControl(name, BindingSlot::Keyboard).empty(); }

void Input::PressKey(std::string_view name) { queued_.insert(Key(name)); }

bool Input::GetKeyDown(std::string_view name) const { return down_.contains(Key(name)); }

void Input::SetKeyHeld(std::string_view name, bool held) { SetHeld(held_, Key(name), held); }

bool Input::GetKey(std::string_view name) const {
  const std::string key = Key(name);
  return held_.contains(key) || down_.contains(key);
}

void Input::SetPadButtonHeld(std::string_view name, bool held) { SetHeld(padHeld_, std::string(name), held); }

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

std::optional<std::string> Input::TakeCaptured() {
  std::optional<std::string> taken = std::move(captured_);
  captured_.reset();
  return taken;
}

}  // namespace engine
