#pragma once
// Keys pressed this frame and held, by their names in the keyboard mapping ("escape", "e",
// "enter", ...), the mouse movement of the frame and the use control (the mouse button or the
// on-screen button that interacts and fires).

#include <set>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

class Input {
 public:
  // Queues a press for the next frame.
  void PressKey(std::string_view name);
  bool GetKeyDown(std::string_view name) const { return down_.contains(name); }
  // Held keys come from the window's key events; a key pressed this frame counts as held too.
  void SetKeyHeld(std::string_view name, bool held);
  bool GetKey(std::string_view name) const;
  // Nothing stays held (the window lost the focus).
  void ReleaseKeys() { held_.clear(); }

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

  // Set once a touch screen has been used in this run: touch-only controls show from then on.
  void NoteTouch() { touchSeen_ = true; }
  bool touchSeen() const { return touchSeen_; }

  // Called at the start of a frame: the queued presses and movement become this frame's.
  void BeginFrame();

  static bool IsKnownKey(std::string_view name);

  // The kind of control the player used last, so hints name the right button.
  enum class Device { KeyboardMouse, Gamepad, Touch };
  void NoteDevice(Device device) { device_ = device; }
  Device lastDevice() const { return device_; }

 private:
  std::set<std::string, std::less<>> queued_;
  std::set<std::string, std::less<>> down_;
  std::set<std::string, std::less<>> held_;
  glm::vec2 queuedMouse_{0.0f};
  glm::vec2 mouse_{0.0f};
  glm::vec2 moveAxes_{0.0f};
  bool useQueued_ = false;
  bool useDown_ = false;
  Device device_ = Device::KeyboardMouse;
  bool touchSeen_ = false;
};

}  // namespace engine
