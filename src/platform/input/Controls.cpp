#include "platform/input/Controls.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/KeyNames.h"
#include "platform/player/FirstPersonController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiLayout.h"

namespace engine {

namespace {

constexpr float kStickDeadZone = 0.18f;
// Full right-stick deflection turns the view by this many mouse pixels a second.
constexpr float kStickLookPixelsPerSecond = 1300.0f;
// A view drag on a touch screen turns a little faster than the mouse, fingers being short.
constexpr float kTouchLookGain = 1.6f;
// The on-screen stick: its reach, as a fraction of the window height.
constexpr float kTouchStickRadius = 0.11f;

glm::vec2 DeadZone(glm::vec2 axes) {
  const float length = glm::length(axes);
  if (length < kStickDeadZone) return glm::vec2(0.0f);
  const float scaled = std::min(1.0f, (length - kStickDeadZone) / (1.0f - kStickDeadZone));
  return axes / length * scaled;
}

bool Shown(const Button& button) { return button.WhyNotClickable().empty(); }

// The arrow keys walk as the movement keys do, and the right Shift runs as the run key does, unless
// bound to something else.
std::optional<Action> SecondKeyOf(std::string_view key) {
  if (key == "Right Shift") return Action::Run;
  if (key == "Up") return Action::Forward;
  if (key == "Down") return Action::Back;
  if (key == "Left") return Action::Left;
  if (key == "Right") return Action::Right;
  return std::nullopt;
}

std::string_view MouseButtonName(MouseButtonId button) {
  switch (button) {
    case MouseButtonId::Left: return "Mouse Left";
    case MouseButtonId::Middle: return "Mouse Middle";
    case MouseButtonId::Right: return "Mouse Right";
    case MouseButtonId::X1: return "Mouse X1";
    case MouseButtonId::X2: return "Mouse X2";
  }
  return "Mouse Left";
}

}  // namespace

std::vector<UiElement> Controls::ReachableUi() const {
  std::vector<UiElement> elements = LayOutUi(engine_, window_);
  // Under a full-screen ad only the ad takes clicks, keys and focus.
  if (engine_.gameHeld()) std::erase_if(elements, [this](const UiElement& e) { return !engine_.Reachable(*e.object); });
  return elements;
}

// The game says when it hands the view to the player (Input::SetGameplayControl); an ad over the
// game or a player whose controller is off (a cut-scene, the caught sequence) takes it back.
bool Controls::PlayerInControl() const {
  if (engine_.gameHeld() || !engine_.input.gameplayControl()) return false;
  return std::ranges::any_of(engine_.FindObjectsOfType<FirstPersonController>(),
                             [](const FirstPersonController* player) { return player->enabled(); });
}

void Controls::Update(double realSeconds) {
  captured_ = PlayerInControl();
  // A button that went away under the pointer is let go.
  if (Button* held = pointerButton_.Get(); held && !Shown(*held)) {
    held->held = false;
    pointerButton_.Reset();
  }
  const glm::vec2 look = DeadZone(rightStick_);
  if (captured_ && look != glm::vec2(0.0f))
    engine_.input.AddMouseMovement(look * kStickLookPixelsPerSecond * static_cast<float>(realSeconds));
  const glm::vec2 move = DeadZone(leftStick_) + touchAxes_;
  // Stick y runs down; forward is up.
  engine_.input.SetMoveAxes(captured_ ? glm::vec2(move.x, -move.y) : glm::vec2(0.0f));
  stick_.shown = touchSeen_ && captured_;
  if (stick_.shown && stickFinger_ < 0) {
    stick_.radius = kTouchStickRadius * window_.y;
    stick_.base = {stick_.radius * 1.8f, window_.y - stick_.radius * 1.8f};
    stick_.knob = stick_.base;
  }
}

bool Controls::Captured(const std::string& control, BindingSlot slot) {
  Input& input = engine_.input;
  const auto& capture = input.capture();
  if (!capture) return false;
  const bool givesUp = (control == "Escape" && capture->action != Action::Pause) || control == "back";
  if (givesUp) {
    input.DeliverCapture({});
  } else if (capture->slot == slot) {
    input.DeliverCapture(control);
  }
  return true;  // a control of the other slot is swallowed while the panel waits
}

void Controls::Perform(Action action) {
  switch (action) {
    case Action::Use: Use(); break;
    case Action::Pause: Back(); break;
    case Action::Hint: PressShortcut("hint"); break;
    case Action::Fullscreen: fullscreenRequested_ = true; break;
    case Action::Forward:
    case Action::Back:
    case Action::Left:
    case Action::Right:
    case Action::Run: break;  // held, and read as held by the player's controller
  }
}

void Controls::KeyDown(std::string_view name) {
  const std::string key = CanonicalControl(name, BindingSlot::Keyboard);
  if (key.empty()) return;
  engine_.input.NoteDevice(Input::Device::KeyboardMouse);
  if (Captured(key, BindingSlot::Keyboard)) return;
  // The window's own chord, on every screen; Enter with Alt held presses nothing else.
  if ((key == "Return" || key == "Keypad Enter") &&
      (engine_.input.GetKey("Left Alt") || engine_.input.GetKey("Right Alt"))) {
    fullscreenRequested_ = true;
    return;
  }
  if (!engine_.gameHeld()) {
    engine_.input.PressKey(key);
    engine_.input.SetKeyHeld(key, true);
  }
  const std::optional<Action> action = engine_.input.bindings.ActionOf(key, BindingSlot::Keyboard);
  if (action) {
    Perform(*action);
  } else {
    PressShortcut(key);  // a button may answer to a key of its own
  }
  if (captured_) {
    if (const auto second = SecondKeyOf(key); second && !action)
      engine_.input.SetKeyHeld(engine_.input.bindings.Get(*second, BindingSlot::Keyboard), true);
    return;
  }
  if (key == "Escape" && action != Action::Pause) Back();  // menus go back on Escape, whatever pauses
  MenuKey(key);
}

// In menus the arrows and Tab choose a button, Return and Space press it; left and right move a
// focused slider instead; Page Up and Down turn a panel's pages.
void Controls::MenuKey(const std::string& key) {
  if (key == "Return" || key == "Keypad Enter" || key == "Space") PressFocused();
  if (key == "PageUp") PressShortcut("previous-page");
  if (key == "PageDown") PressShortcut("next-page");
  if ((key == "Left" || key == "Right") && StepFocusedSlider(key == "Left" ? -1 : 1)) return;
  if (key == "Up" || key == "Left") MoveFocus(-1);
  if (key == "Down" || key == "Right" || key == "Tab") MoveFocus(1);
}

void Controls::KeyUp(std::string_view name) {
  const std::string key = CanonicalControl(name, BindingSlot::Keyboard);
  if (key.empty()) return;
  engine_.input.SetKeyHeld(key, false);
  if (const auto second = SecondKeyOf(key); second && !engine_.input.bindings.ActionOf(key, BindingSlot::Keyboard))
    engine_.input.SetKeyHeld(engine_.input.bindings.Get(*second, BindingSlot::Keyboard), false);
}

void Controls::ReleaseAll() {
  engine_.input.ReleaseKeys();
  leftStick_ = rightStick_ = touchAxes_ = glm::vec2(0.0f);
  if (pointerButton_) pointerButton_->held = false;
  pointerButton_.Reset();
}

void Controls::MouseMoved(glm::vec2 position, glm::vec2 relative) {
  if (dragSlider_ && dragFinger_ < 0) DragSlider(position);
  if (captured_ && !engine_.gameHeld()) engine_.input.AddMouseMovement(relative);
}

void Controls::MouseButton(MouseButtonId button, bool down, glm::vec2 position) {
  engine_.input.NoteDevice(Input::Device::KeyboardMouse);
  const std::string name(MouseButtonName(button));
  if (down && Captured(name, BindingSlot::Keyboard)) return;
  const std::optional<Action> action = engine_.input.bindings.ActionOf(name, BindingSlot::Keyboard);
  if (captured_ && !engine_.gameHeld()) {
    engine_.input.SetKeyHeld(name, down);
    if (!down) return;
    engine_.input.PressKey(name);
    // The left button uses whatever else it is bound to, as a mouse player expects.
    if (action) {
      Perform(*action);
    } else if (button == MouseButtonId::Left) {
      Use();
    }
    return;
  }
  if (button != MouseButtonId::Left) return;
  if (down) {
    PointerDown(position);
  } else {
    PointerUp(position);
  }
}

bool Controls::GrabSlider(const UiElement* hit, glm::vec2 position) {
  Slider* slider = hit ? SliderOf(*hit->object) : nullptr;
  Button* button = slider ? slider->gameObject().GetComponent<Button>() : nullptr;
  if (!slider || (button && !Shown(*button))) return false;
  dragSlider_.Reset(slider);
  if (button) Focus(button);
  DragSlider(position);
  return true;
}

void Controls::DragSlider(glm::vec2 position) {
  Slider* slider = dragSlider_.Get();
  if (!slider) return;
  for (const UiElement& element : ReachableUi()) {
    if (element.object != &slider->gameObject()) continue;
    const float width = element.rect.size().x;
    if (width > 0) slider->SetFraction(std::clamp((position.x - element.rect.min.x) / width, 0.0f, 1.0f));
    return;
  }
}

bool Controls::StepFocusedSlider(int steps) {
  Button* focused = focusButton_.Get();
  Slider* slider = focused && Shown(*focused) ? focused->gameObject().GetComponent<Slider>() : nullptr;
  if (!slider) return false;
  slider->Step(steps);
  return true;
}

void Controls::Focus(Button* button) {
  if (Button* current = focusButton_.Get()) current->focused = false;
  button->focused = true;
  focusButton_.Reset(button);
}

void Controls::PointerDown(glm::vec2 position) {
  const std::vector<UiElement> elements = ReachableUi();
  const UiElement* hit = HitTest(elements, position);
  if (GrabSlider(hit, position)) return;
  Button* button = hit ? ButtonOf(*hit) : nullptr;
  if (!button || !Shown(*button)) return;
  button->held = true;
  pointerButton_.Reset(button);
}

void Controls::PointerUp(glm::vec2 position) {
  dragSlider_.Reset();
  Button* held = pointerButton_.Get();
  pointerButton_.Reset();
  if (!held) return;
  held->held = false;
  // A click is a press and a release on the same button: sliding off takes it back.
  const std::vector<UiElement> elements = ReachableUi();
  const UiElement* hit = HitTest(elements, position);
  if (hit && ButtonOf(*hit) == held) held->Press();
}

void Controls::FingerDown(std::int64_t finger, glm::vec2 position) {
  engine_.input.NoteDevice(Input::Device::Touch);
  touchSeen_ = true;
  engine_.input.NoteTouch();
  const std::vector<UiElement> elements = ReachableUi();
  const UiElement* hit = HitTest(elements, position);
  if (dragFinger_ < 0 && GrabSlider(hit, position)) {
    dragFinger_ = finger;
    return;
  }
  Button* button = hit ? ButtonOf(*hit) : nullptr;
  if (button && Shown(*button)) {
    button->held = true;
    pointerButton_.Reset(button);
    buttonFingers_[finger] = true;
    return;
  }
  if (!captured_) return;
  if (position.x < window_.x * 0.5f && stickFinger_ < 0) {
    // The stick centres where the thumb lands.
    stickFinger_ = finger;
    stick_.base = stick_.knob = position;
    stick_.radius = kTouchStickRadius * window_.y;
  } else if (lookFinger_ < 0) {
    lookFinger_ = finger;
  }
}

void Controls::FingerMoved(std::int64_t finger, glm::vec2 position, glm::vec2 relative) {
  if (finger == dragFinger_) {
    DragSlider(position);
  } else if (finger == stickFinger_) {
    glm::vec2 offset = position - stick_.base;
    const float length = glm::length(offset);
    if (length > stick_.radius) offset *= stick_.radius / length;
    stick_.knob = stick_.base + offset;
    touchAxes_ = offset / stick_.radius;
  } else if (finger == lookFinger_ && captured_) {
    engine_.input.AddMouseMovement(relative * kTouchLookGain);
  }
}

void Controls::FingerUp(std::int64_t finger, glm::vec2 position) {
  if (finger == dragFinger_) {
    dragFinger_ = -1;
    dragSlider_.Reset();
    return;
  }
  if (finger == stickFinger_) {
    stickFinger_ = -1;
    touchAxes_ = glm::vec2(0.0f);
    stick_.knob = stick_.base;
  }
  if (finger == lookFinger_) lookFinger_ = -1;
  if (buttonFingers_.erase(finger) > 0) PointerUp(position);
}

void Controls::GamepadStick(bool left, glm::vec2 axes) {
  // A resting stick's small drift says nothing about which control is in the hand.
  if (glm::length(axes) > 0.5f) engine_.input.NoteDevice(Input::Device::Gamepad);
  (left ? leftStick_ : rightStick_) = axes;
}

void Controls::GamepadButtonDown(std::string_view name) {
  const std::string button = CanonicalControl(name, BindingSlot::Gamepad);
  if (button.empty()) return;
  engine_.input.NoteDevice(Input::Device::Gamepad);
  if (Captured(button, BindingSlot::Gamepad)) return;
  Input& input = engine_.input;
  if (!engine_.gameHeld()) {
    input.PressPadButton(button);
    input.SetPadButtonHeld(button, true);
  }
  const std::optional<Action> action = input.bindings.ActionOf(button, BindingSlot::Gamepad);
  if (captured_) {
    if (action) {
      Perform(*action);
    } else if (button == "back" || button == "b") {
      Back();
    }
    return;
  }
  // Menus: A presses, B, Back and Start go back, the D-pad chooses and moves sliders, the shoulders
  // turn pages; a bound hint or fullscreen button works here too.
  if (button == "a") {
    PressFocused();
  } else if (button == "b" || button == "back" || button == "start") {
    Back();
  } else if (button == "dpleft") {
    if (!StepFocusedSlider(-1)) MoveFocus(-1);
  } else if (button == "dpright") {
    if (!StepFocusedSlider(1)) MoveFocus(1);
  } else if (button == "dpup") {
    MoveFocus(-1);
  } else if (button == "dpdown") {
    MoveFocus(1);
  } else if (button == "leftshoulder") {
    PressShortcut("previous-page");
  } else if (button == "rightshoulder") {
    PressShortcut("next-page");
  } else if (action == Action::Hint || action == Action::Fullscreen || action == Action::Pause) {
    Perform(*action);
  }
}

void Controls::GamepadPress(GamepadButton button) {
  static constexpr std::array<const char*, 10> kNames = {"a",    "b",    "x",      "y",      "start",
                                                         "back", "dpup", "dpdown", "dpleft", "dpright"};
  const char* name = kNames[static_cast<std::size_t>(button)];
  GamepadButtonDown(name);
  GamepadButtonUp(name);
}

void Controls::GamepadButtonUp(std::string_view name) {
  engine_.input.SetPadButtonHeld(CanonicalControl(name, BindingSlot::Gamepad), false);
}

void Controls::Use() {
  if (!engine_.gameHeld()) engine_.input.PressUse();
  PressShortcut("use");
}

void Controls::Back() { PressShortcut("escape"); }

bool Controls::TakeFullscreenRequest() { return std::exchange(fullscreenRequested_, false); }

bool Controls::PressShortcut(std::string_view control) {
  const std::vector<UiElement> elements = ReachableUi();
  // The top-most button bound to the control takes it, so one press never passes through a panel.
  for (auto it = elements.rbegin(); it != elements.rend(); ++it)
    if (it->button && it->button->shortcut == control && Shown(*it->button)) return it->button->Press();
  return false;
}

void Controls::MoveFocus(int step) {
  // Buttons in reading order: top to bottom, then left to right.
  std::vector<UiElement> elements = ReachableUi();
  // Only the top-most screen takes the focus: buttons drawn under a picture that covers the whole
  // window (a panel's background) are out of reach, as they are of the pointer.
  const float windowArea = window_.x * window_.y;
  std::size_t top = 0;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const glm::vec2 size = elements[i].rect.size();
    if (elements[i].image && elements[i].image->catchesPointer && size.x * size.y >= windowArea * 0.9f) top = i;
  }
  elements.erase(elements.begin(), elements.begin() + static_cast<std::ptrdiff_t>(top));
  std::vector<Button*> buttons;
  std::stable_sort(elements.begin(), elements.end(), [](const UiElement& a, const UiElement& b) {
    const glm::vec2 ca = a.rect.centre(), cb = b.rect.centre();
    if (std::abs(ca.y - cb.y) > 20.0f) return ca.y < cb.y;
    return ca.x < cb.x;
  });
  for (const UiElement& element : elements)
    if (element.button && element.button->takesFocus && Shown(*element.button)) buttons.push_back(element.button);
  if (buttons.empty()) return;
  Button* current = focusButton_.Get();
  if (current) current->focused = false;
  const auto at = std::find(buttons.begin(), buttons.end(), current);
  const int count = static_cast<int>(buttons.size());
  int index = at == buttons.end() ? (step > 0 ? 0 : count - 1)
                                  : ((static_cast<int>(at - buttons.begin()) + step) % count + count) % count;
  buttons[static_cast<std::size_t>(index)]->focused = true;
  focusButton_.Reset(buttons[static_cast<std::size_t>(index)]);
}

void Controls::PressFocused() {
  Button* focused = focusButton_.Get();
  if (!focused || !Shown(*focused)) {
    MoveFocus(1);
    return;
  }
  focused->Press();
}

}  // namespace engine
