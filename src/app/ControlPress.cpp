/*
 * Turns control names into presses on engine::Controls, and clicks UI buttons by their path. A
 * name is tried as a mouse button, then as a gamepad button, then as a key or chord, in the same
 * order by IsControlName and Press. Press does not check a name again, so IsControlName has to
 * accept it first. Click makes its checks before it sends the pointer press, so a refused click
 * presses nothing.
 */
#include "app/ControlPress.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/Controls.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiLayout.h"

namespace control_press {

namespace {

using engine::GamepadButton;

// The size has to match the rows: with fewer than ten, the rest would have empty names, and
// PadButton would find a button for an empty name.
constexpr std::array<std::pair<std::string_view, GamepadButton>, 10> kPadButtons{{
    {"pad_a", GamepadButton::South},
    {"pad_b", GamepadButton::East},
    {"pad_x", GamepadButton::West},
    {"pad_y", GamepadButton::North},
    {"pad_start", GamepadButton::Start},
    {"pad_back", GamepadButton::Back},
    {"pad_up", GamepadButton::DpadUp},
    {"pad_down", GamepadButton::DpadDown},
    {"pad_left", GamepadButton::DpadLeft},
    {"pad_right", GamepadButton::DpadRight},
}};

std::optional<GamepadButton> PadButton(std::string_view name) {
  for (const auto& [padName, button] : kPadButtons)
    if (padName == name) return button;
  return std::nullopt;
}

// 1 left, 2 right, 3 middle; 0 when the name is no mouse button.
int MouseButtonNumber(std::string_view name) {
  if (name == "mouse1") return 1;
  if (name == "mouse2") return 2;
  if (name == "mouse3") return 3;
  return 0;
}

bool IsModifier(std::string_view key) { return key == "alt" || key == "ctrl" || key == "shift" || key == "gui"; }

// "ctrl+shift+q" as {"ctrl", "shift", "q"}; a name without '+' is one key.
std::vector<std::string_view> ChordKeys(std::string_view name) {
  // The keys are views into `name`, so they are good only while its characters live. A trailing
  // '+' gives an empty last key: "ctrl+" becomes "ctrl" and "".
  std::vector<std::string_view> keys;
  for (std::size_t start = 0;;) {
    const std::size_t plus = name.find('+', start);
    keys.push_back(name.substr(start, plus == std::string_view::npos ? std::string_view::npos : plus - start));
    if (plus == std::string_view::npos) return keys;
    start = plus + 1;
  }
}

bool IsChord(std::string_view name) {
  const std::vector<std::string_view> keys = ChordKeys(name);
  // In a chord each key but the last must be a modifier and the last must not be, so
  // "ctrl+shift+q" passes while "q+ctrl" and "ctrl+shift" fail. A single key is let off this rule,
  // so "alt" alone may be pressed.
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (!engine::Input::IsKnownKey(keys[i])) return false;
    // Modifiers first, then the one key they change.
    if ((i + 1 < keys.size()) != IsModifier(keys[i]) && keys.size() > 1) return false;
  }
  return true;
}

}  // namespace

bool IsControlName(std::string_view name) {
  return MouseButtonNumber(name) != 0 || PadButton(name).has_value() || IsChord(name);
}

void Press(engine::Controls& controls, std::string_view name) {
  controls.RefreshCapture();
  // 0 stands for no mouse button, so other names fall through to the gamepad and the keys.
  if (const int mouse = MouseButtonNumber(name)) {
    const glm::vec2 middle = controls.windowSize() * 0.5f;
    const engine::MouseButtonId button = mouse == 1   ? engine::MouseButtonId::Left
                                         : mouse == 2 ? engine::MouseButtonId::Right
                                                      : engine::MouseButtonId::Middle;
    controls.MouseButton(button, true, middle);
    controls.MouseButton(button, false, middle);
    return;
  }
  if (const std::optional<GamepadButton> pad = PadButton(name)) {
    controls.GamepadPress(*pad);
    return;
  }
  const std::vector<std::string_view> keys = ChordKeys(name);
  // Modifiers come first in a chord, so they are down before the key they change. Letting go in
  // reverse order keeps them held until that key is up.
  for (const std::string_view key : keys) controls.KeyDown(key);
  for (auto key = keys.rbegin(); key != keys.rend(); ++key) controls.KeyUp(*key);
}

std::string Click(engine::Controls& controls, engine::Engine& engine, const std::string& path) {
  engine::GameObject* object = engine.FindByPath(path);
  if (!object) return "click " + path + ": no such object";
  auto* button = object->GetComponent<engine::Button>();
  if (!button) return "click " + path + ": it is not a button";
  if (const std::string why = button->WhyNotClickable(); !why.empty()) return "click " + path + ": refused, " + why;
  // Comes before the check below, so that the answer does not rest on an earlier capture state.
  controls.RefreshCapture();
  if (controls.cursorCaptured())
    return "click " + path + ": refused, the cursor is captured for play (a key or the use control presses it)";
  // Laid out for the current window size, so the rectangles share the coordinates the pointer
  // press uses. `own` and `hit` point to these elements, so the list must stay unchanged until the
  // click is made.
  const std::vector<engine::UiElement> elements = engine::LayOutUi(engine, controls.windowSize());
  const engine::UiElement* own = nullptr;
  for (const engine::UiElement& element : elements)
    if (element.object == object) own = &element;
  if (!own) return "click " + path + ": refused, it is not on screen";
  const glm::vec2 at = own->rect.centre();
  // Only the centre is tested: a button covered there is refused even if an edge is free. The
  // buttons are compared, not the elements, so another element that belongs to the same button
  // does not count as a cover.
  const engine::UiElement* hit = engine::HitTest(elements, at);
  if (!hit || engine::ButtonOf(*hit) != button)
    return "click " + path + ": refused, " + (hit ? hit->object->Path() : std::string("nothing")) + " covers it";
  // Down and up at the same point, the one just tested.
  controls.MouseButton(true, true, at);
  controls.MouseButton(true, false, at);
  return {};
}

}  // namespace control_press
