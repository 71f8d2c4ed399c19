#include "platform/input/ControlLabels.h"

#include <cctype>

namespace engine {

namespace {

std::string KeyLabel(std::string_view control) {
  if (control == "use") return "E";
  if (control == "escape") return "Esc";
  if (control == "enter") return "Enter";
  if (control == "space") return "Space";
  std::string label(control);
  if (!label.empty()) label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
  return label;
}

// The pad's buttons for the controls it has (Controls::GamepadPress).
std::string PadLabel(std::string_view control) {
  if (control == "use") return "A";
  if (control == "escape") return "Start";
  if (control == "h") return "Y";
  return {};
}

}  // namespace

std::string ControlLabel(std::string_view control, Input::Device device) {
  switch (device) {
    case Input::Device::Gamepad: return PadLabel(control);
    case Input::Device::Touch: return {};
    case Input::Device::KeyboardMouse: break;
  }
  return KeyLabel(control);
}

}  // namespace engine
