#pragma once
// A button: an interactable state and the click actions bound to it in the scene.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace engine {

class Image;

class Button : public Component {
 public:
  bool interactable = true;
  // False: only the pointer presses it, the keyboard's and gamepad's focus passes it by (a banner
  // ad, which nobody should open by walking the menu with Tab).
  bool takesFocus = true;
  std::vector<std::function<void()>> onClick;
  // A control that presses the button while it is shown ("use", "escape", ...); empty for none.
  std::string shortcut;
  // Drawing state set by the pointer and the gamepad: held down under the pointer, or focused.
  bool held = false;
  bool focused = false;

  void AddListener(std::function<void()> action) { onClick.push_back(std::move(action)); }
  // Why a press would be refused now, or empty when it would be taken: "<subject> is hidden", ...
  std::string WhyNotClickable(std::string_view subject = "it") const;
  // Runs the click actions when the button is shown and interactable; false otherwise.
  bool Press();
};

}  // namespace engine
