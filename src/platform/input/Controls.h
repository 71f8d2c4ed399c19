#pragma once
// Turns what the player does with keyboard, mouse, gamepad and touch screen into the engine's
// input and UI clicks. The window backend reports its events here in window pixels (y down);
// this class knows nothing of SDL, so every device works the same with any backend.
//
// During play the cursor is captured: the mouse looks around and its left button is the use
// control. Whenever a panel or menu is up the cursor is free and clicks press UI buttons.
//
// Keys come by their position names (KeyNames.h) and do the actions the input's bindings give
// them; menus are walked with the arrows, Tab, Return and Space (or the D-pad, A and B), whatever
// the bindings, and Page Up/Down or the shoulder buttons turn a panel's pages.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Ref.h"
#include "platform/input/Actions.h"

namespace engine {

class Engine;
class Button;
class Slider;
struct UiElement;

// By place, as the pads name them differently: South is A on most, North is Y.
enum class GamepadButton { South, East, West, North, Start, Back, DpadUp, DpadDown, DpadLeft, DpadRight };
enum class MouseButtonId { Left, Middle, Right, X1, X2 };

// The on-screen stick of a touch screen, for drawing.
struct TouchStick {
  bool shown = false;
  glm::vec2 base{0.0f};  // pixels
  glm::vec2 knob{0.0f};
  float radius = 0;
};

class Controls {
 public:
  explicit Controls(Engine& engine) : engine_(engine) {}

  void SetWindowSize(glm::vec2 pixels) { window_ = pixels; }
  glm::vec2 windowSize() const { return window_; }

  void KeyDown(std::string_view key);
  void KeyUp(std::string_view key);
  void MouseMoved(glm::vec2 position, glm::vec2 relative);
  void MouseButton(MouseButtonId button, bool down, glm::vec2 position);
  void MouseButton(bool left, bool down, glm::vec2 position) {
    MouseButton(left ? MouseButtonId::Left : MouseButtonId::Right, down, position);
  }
  void FingerDown(std::int64_t finger, glm::vec2 position);
  void FingerMoved(std::int64_t finger, glm::vec2 position, glm::vec2 relative);
  void FingerUp(std::int64_t finger, glm::vec2 position);
  // Stick axes -1..1, x right and y down as the devices report them.
  void GamepadStick(bool left, glm::vec2 axes);
  // Buttons by SDL's game-controller names ("a", "start", "dpup", "leftshoulder").
  void GamepadButtonDown(std::string_view button);
  void GamepadButtonUp(std::string_view button);
  // A press and release of a button by its place.
  void GamepadPress(GamepadButton button);
  // Focus left the window: nothing stays held.
  void ReleaseAll();

  // Once per frame, before the engine's frame: sticks become movement and look.
  void Update(double realSeconds);
  // True while the player is in control of the view and no panel or menu is up.
  bool cursorCaptured() const { return captured_; }
  // Takes the capture from the game's state now, not the last frame's (a panel that has just
  // opened frees the cursor before the next frame's update).
  void RefreshCapture() { captured_ = PlayerInControl(); }
  const TouchStick& touchStick() const { return stick_; }

  // The use control (E, the left button during play, the gamepad's A, the on-screen button).
  void Use();
  // The back control (Esc, the gamepad's Start): presses the shown button it is bound to.
  void Back();
  // F11 or Alt+Enter asked for the window to switch between fullscreen and a window since the
  // last call.
  bool TakeFullscreenRequest();

 private:
  bool PlayerInControl() const;
  bool Captured(const std::string& control, BindingSlot slot);
  void Perform(Action action);
  void MenuKey(const std::string& key);
  std::vector<UiElement> ReachableUi() const;
  bool PressShortcut(std::string_view control);
  void PointerDown(glm::vec2 position);
  void PointerUp(glm::vec2 position);
  void MoveFocus(int step);
  void PressFocused();
  void Focus(Button* button);
  bool GrabSlider(const UiElement* hit, glm::vec2 position);
  void DragSlider(glm::vec2 position);
  bool StepFocusedSlider(int steps);

  Engine& engine_;
  glm::vec2 window_{1280, 720};
  bool captured_ = false;
  Ref<Button> pointerButton_;  // held down under the pointer
  Ref<Button> focusButton_;    // chosen with the D-pad
  Ref<Slider> dragSlider_;     // dragged by the pointer or by `dragFinger_`
  std::int64_t dragFinger_ = -1;
  glm::vec2 rightStick_{0.0f};
  glm::vec2 leftStick_{0.0f};
  // Touch: one finger may hold the stick, another may drag the view, others tap buttons.
  std::int64_t stickFinger_ = -1;
  std::int64_t lookFinger_ = -1;
  std::map<std::int64_t, bool> buttonFingers_;
  TouchStick stick_;
  glm::vec2 touchAxes_{0.0f};
  bool touchSeen_ = false;
  bool fullscreenRequested_ = false;
};

}  // namespace engine
