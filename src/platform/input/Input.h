#pragma once
// The controls pressed this frame and held: keys by their position names ("W", "Escape", "Return";
// KeyNames.h, which also takes the short forms "escape", "e", "enter"), gamepad buttons by SDL's
// names; the actions they are bound to (Bindings); the mouse movement of the frame and the use
// control (the key, the mouse button or the on-screen button that interacts and fires).

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/input/Bindings.h"

namespace engine {

class Input {
 public:
  // Which control does which action; the game's settings fill it at start and on change.
  Bindings bindings;

  // Queues a press for the next frame.
  void PressKey(std::string_view name);
  bool GetKeyDown(std::string_view name) const;
  // Held keys come from the window's key events; a key pressed this frame counts as held too.
  void SetKeyHeld(std::string_view name, bool held);
  bool GetKey(std::string_view name) const;
  // Nothing stays held (the window lost the focus).
  void ReleaseKeys() {
    held_.clear();
    padHeld_.clear();
  }

  // Gamepad buttons, as keys are.
  void PressPadButton(std::string_view name) { padQueued_.emplace(name); }
  void SetPadButtonHeld(std::string_view name, bool held);

  // An action's control (key, mouse button or gamepad button) pressed this frame, or held.
  bool GetActionDown(Action action) const;
  bool GetAction(Action action) const;

  // Pixels the mouse moved (x right, y down); sums up until the next frame, which reads them.
  void AddMouseMovement(const glm::vec2& pixels) { queuedMouse_ += pixels; }
  glm::vec2 mouseMovement() const { return mouse_; }

  // Analog movement from a gamepad stick or the on-screen stick, -1..1 (x right, y forward); it
  // stays until the stick moves again.
  void SetMoveAxes(const glm::vec2& axes) { moveAxes_ = axes; }
  glm::vec2 moveAxes() const { return moveAxes_; }

  // Queues a press of the use control for the next frame.
  void PressUse() { useQueued_ = true; }
  bool GetUseDown() const { return useDown_; }

  // Who is in control of the view, as the game says it: true while the player plays with no panel,
  // cut-scene or fade over the view (the HUD tells it as it opens and closes them). The controls
  // capture the cursor only then; menus never say so.
  void SetGameplayControl(bool playerInControl) { gameplayControl_ = playerInControl; }
  bool gameplayControl() const { return gameplayControl_; }

  // Set once a touch screen has been used in this run: touch-only controls show from then on.
  void NoteTouch() { touchSeen_ = true; }
  bool touchSeen() const { return touchSeen_; }

  // Called at the start of a frame: the queued presses and movement become this frame's.
  void BeginFrame();

  // A key as scripts name it: a lower-case letter or digit, f1 to f12, or one of "escape",
  // "enter", "space", "tab", "backspace", the arrows, "delete", "alt", "ctrl", "shift", "gui",
  // "pageup", "pagedown". The controls take any SDL scancode name besides (KeyNames.h).
  static bool IsKnownKey(std::string_view name);

  // The kind of control the player used last, so hints name the right button.
  enum class Device { KeyboardMouse, Gamepad, Touch };
  void NoteDevice(Device device) { device_ = device; }
  Device lastDevice() const { return device_; }

  // Rebinding: the next control pressed in the slot is taken as the new binding instead of doing
  // anything ("press a key…"). Escape (or the pad's Back) gives up, except when choosing the
  // pause control itself, which Escape may be.
  struct Capture {
    Action action;
    BindingSlot slot;
  };
  void BeginCapture(Capture capture) {
    capture_ = capture;
    captured_.reset();
  }
  void CancelCapture() { capture_.reset(); }
  const std::optional<Capture>& capture() const { return capture_; }
  // Called by the controls with the canonical name of the control pressed; empty gives up.
  void DeliverCapture(const std::string& control);
  // The control the last capture took (empty when given up), once.
  std::optional<std::string> TakeCaptured();

 private:
  std::set<std::string, std::less<>> queued_;
  std::set<std::string, std::less<>> down_;
  std::set<std::string, std::less<>> held_;
  std::set<std::string, std::less<>> padQueued_;
  std::set<std::string, std::less<>> padDown_;
  std::set<std::string, std::less<>> padHeld_;
  glm::vec2 queuedMouse_{0.0f};
  glm::vec2 mouse_{0.0f};
  glm::vec2 moveAxes_{0.0f};
  bool useQueued_ = false;
  bool useDown_ = false;
  Device device_ = Device::KeyboardMouse;
  bool touchSeen_ = false;
  bool gameplayControl_ = false;
  std::optional<Capture> capture_;
  std::optional<std::string> captured_;
};

}  // namespace engine
