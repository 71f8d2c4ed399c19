#pragma once
// The game's window: events in, frames out. The SDL backend opens a real window with an OpenGL
// context; the null backend stands in for headless runs.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <glm/vec2.hpp>

namespace engine {

class Controls;

struct WindowSettings {
  std::string title;  // the application names its window
  // The desktop's name for the application (its desktop entry's id): the window's class on X11
  // and its app id on Wayland, so the launcher and the task bar match the window to the entry.
  std::string appId;
  std::filesystem::path iconFile;  // a PNG shown as the window's icon; none when empty or unreadable
  glm::ivec2 size{1280, 720};
  glm::ivec2 minimumSize{0, 0};  // the player cannot make it smaller; none when zero
  bool vsync = true;
};

// The window could not be opened (no display, no OpenGL 3.3); the message says which, in one line.
class WindowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Window {
 public:
  virtual ~Window() = default;

  // Hands the events since the last call to the controls (which own what keys mean, F11 and
  // Alt+Enter included).
  virtual void PollEvents(Controls& controls) = 0;
  // The player closed the window.
  virtual bool closeRequested() const = 0;
  // Set when the window went to the background (minimised) or came back since the last call.
  virtual bool TakeMinimisedChange(bool& minimised) = 0;
  // Set when the window lost or regained the keyboard focus since the last call.
  virtual bool TakeFocusChange(bool& focused) = 0;
  // Set when the window went into or out of fullscreen since the last call, whoever switched it
  // (F11, Alt+Enter, the window manager).
  virtual bool TakeFullscreenChange(bool& fullscreen) = 0;
  virtual glm::ivec2 drawableSize() const = 0;
  virtual void SetCursorCaptured(bool captured) = 0;
  virtual void SetFullscreen(bool fullscreen) = 0;
  virtual bool fullscreen() const = 0;
  void ToggleFullscreen() { SetFullscreen(!fullscreen()); }
  // Shows the frame drawn since the last call; waits for the display when vsync is on.
  virtual void Present() = 0;
  // True when Present() keeps the pace of the display.
  virtual bool paced() const = 0;
};

class NullWindow final : public Window {
 public:
  void PollEvents(Controls&) override {}
  bool closeRequested() const override { return false; }
  bool TakeMinimisedChange(bool&) override { return false; }
  bool TakeFocusChange(bool&) override { return false; }
  bool TakeFullscreenChange(bool&) override { return false; }
  glm::ivec2 drawableSize() const override { return {1280, 720}; }
  void SetCursorCaptured(bool) override {}
  void SetFullscreen(bool fullscreen) override { fullscreen_ = fullscreen; }
  bool fullscreen() const override { return fullscreen_; }
  void Present() override {}
  bool paced() const override { return false; }

 private:
  bool fullscreen_ = false;
};

}  // namespace engine
