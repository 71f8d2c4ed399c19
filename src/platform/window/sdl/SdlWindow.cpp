/*
 * Runs the engine's window on SDL2. The constructor sets hints, starts SDL and opens a window with
 * an OpenGL 3.3 core context; if a required step fails, it undoes what it started and throws
 * WindowError. PollEvents drains SDL's queue through the Handle methods, which pass input to
 * Controls and keep window state in members, and the Take methods then report that state to the
 * caller as changes. Present swaps the buffers and times the first frames, from which paced judges
 * whether the display sets the pace.
 */
#include "platform/window/sdl/SdlWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "platform/input/Controls.h"
#include "platform/render/Picture.h"
#include "platform/window/sdl/SdlKeyNames.h"

namespace engine {

namespace {

// One mask for starting and stopping: SDL counts users per subsystem, so each quit must match what
// the init began.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS;
constexpr const char* kNoDisplay = "no display: cannot open the game's window";

bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

// SDL tries each video driver it has; without a display of a kind, trying that kind only prints
// the system library's complaints. The player's own SDL_VIDEODRIVER is left to stand.
void ChooseVideoDriver() {
  if (Set("SDL_VIDEODRIVER")) return;
  const bool x11 = Set("DISPLAY"), wayland = Set("WAYLAND_DISPLAY");
  if (!x11 && !wayland) throw WindowError(std::string(kNoDisplay) + " (DISPLAY and WAYLAND_DISPLAY are not set)");
  // With both displays present neither hint is set and SDL picks by its own order; with DISPLAY
  // alone it is held to x11.
  if (!wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  if (!x11) SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland");
}
// Presents closer together than this on average mean the swap does not wait for the display.
constexpr double kPacedIntervalSeconds = 0.008;
constexpr int kPaceSamples = 30;

// Brings SDL's signed 16-bit axis to a stick position: 32767 becomes 1 and 16384 about 0.5. No
// dead zone is applied here.
float AxisValue(Sint16 raw) { return static_cast<float>(raw) / 32767.0f; }

class SdlWindow final : public Window {
 public:
  explicit SdlWindow(const WindowSettings& settings) {
    // Touches and the mouse stay apart: each is handled as itself.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Has to precede SDL_InitSubSystem, as does the driver choice below; set later, neither would
    // affect this window.
    NameTheApplication(settings.appId);
    ChooseVideoDriver();
    if (SDL_InitSubSystem(kSubsystems) != 0) throw WindowError(std::string(kNoDisplay) + " (" + SDL_GetError() + ")");
    // Without a display SDL falls back to drivers that draw nowhere: a window there would be a
    // game nobody sees, so it is refused (headless runs never open one).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy") {
      // The destructor does not run when a constructor throws, so the subsystems are stopped by
      // hand. The driver's name was copied into a string, so the message can still use it.
      SDL_QuitSubSystem(kSubsystems);
      throw WindowError(std::string(kNoDisplay) + " (SDL's '" + driver + "' video driver shows nothing)");
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.size.x,
                               settings.size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) Fail("cannot open a window");
    if (settings.minimumSize.x > 0 && settings.minimumSize.y > 0)
      SDL_SetWindowMinimumSize(window_, settings.minimumSize.x, settings.minimumSize.y);
    SetIcon(settings.iconFile);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) Fail("OpenGL 3.3 is not available: cannot create an OpenGL 3.3 core context");
    // epoxy gives ten times the major version plus the minor, so 3.3 is 33 and a driver's 31 is
    // split back into "3.1" for the message. It needs the current context, which
    // SDL_GL_CreateContext has just made.
    if (epoxy_gl_version() < 33)
      Fail("OpenGL 3.3 is not available: the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
           std::to_string(epoxy_gl_version() % 10));
    // True only when vsync was asked for and the driver accepted it; a refusal leaves the window
    // usable but makes paced() false.
    vsync_ = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!settings.vsync) SDL_GL_SetSwapInterval(0);
  }

  ~SdlWindow() override {
    // Controllers, context, window, then subsystems: each is released while what it depends on is
    // still running.
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(kSubsystems);
  }

  void PollEvents(Controls& controls) override {
    controls.SetWindowSize(glm::vec2(drawableSize()));
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event, controls);
    // Read from the window itself, so a switch by the window manager counts as F11's does.
    if (fullscreen() != reportedFullscreen_) fullscreenChanged_ = true;
  }

  bool closeRequested() const override { return closeRequested_; }

  bool TakeMinimisedChange(bool& minimised) override {
    // Compares with the last value reported instead of counting events: a minimise and a restore
    // between two calls cancel out, and the argument is left untouched.
    if (minimised_ == reportedMinimised_) return false;
    reportedMinimised_ = minimised_;
    minimised = minimised_;
    return true;
  }

  bool TakeFocusChange(bool& focused) override {
    if (focused_ == reportedFocused_) return false;
    reportedFocused_ = focused_;
    focused = focused_;
    return true;
  }

  bool TakeFullscreenChange(bool& fullscreen) override {
    // Unlike the two above, this relies on the flag PollEvents raises, so a switch is reported
    // only after a poll. Storing the state read here keeps the next poll from raising the flag
    // again.
    if (!fullscreenChanged_) return false;
    fullscreenChanged_ = false;
    reportedFullscreen_ = this->fullscreen();
    fullscreen = reportedFullscreen_;
    return true;
  }

  glm::ivec2 drawableSize() const override {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // At least one pixel on each side, so callers can divide by it even if SDL reports zero.
    return {std::max(w, 1), std::max(h, 1)};
  }

  void SetCursorCaptured(bool captured) override {
    if (captured == captured_) return;
    captured_ = captured;
    SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
  }

  void SetFullscreen(bool fullscreen) override {
    SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  }
  // SDL_WINDOW_FULLSCREEN_DESKTOP includes the SDL_WINDOW_FULLSCREEN bit, so a nonzero result
  // covers either kind of fullscreen.
  bool fullscreen() const override { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

  void Present() override {
    SDL_GL_SwapWindow(window_);
    const auto now = std::chrono::steady_clock::now();
    // The first present has no earlier one to measure from, so counts 1 to 30 add exactly 30
    // intervals; after that the sum stays fixed.
    if (presents_ > 0 && presents_ <= kPaceSamples)
      measured_ += std::chrono::duration<double>(now - lastPresent_).count();
    lastPresent_ = now;
    ++presents_;
  }

  bool paced() const override {
    if (!vsync_) return false;
    if (presents_ <= kPaceSamples) return true;  // trusted until measured
    // 30 intervals totalling 0.5 s average about 0.0167 s, which is paced; a total of 0.06 s
    // averages 0.002 s, which is not, even though the driver accepted vsync.
    return measured_ / kPaceSamples >= kPacedIntervalSeconds;
  }

 private:
  // The window's class on X11 and its app id on Wayland, unless the player's environment names
  // one; SDL reads these when the video subsystem starts.
  static void NameTheApplication(const std::string& appId) {
    if (appId.empty()) return;
    ::setenv("SDL_VIDEO_X11_WMCLASS", appId.c_str(), 0);
    ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", appId.c_str(), 0);
    SDL_SetHint(SDL_HINT_APP_NAME, appId.c_str());
  }

  void SetIcon(const std::filesystem::path& file) {
    if (file.empty()) return;
    Picture icon = LoadPng(file);
    if (icon.rgba.empty()) return;  // a window without its icon still plays
    // The surface borrows the icon's pixels instead of copying them, so the icon must outlive it.
    // Rows are tightly packed at four bytes per pixel.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.rgba.data(), icon.width, icon.height, 32,
                                                              icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);  // SDL keeps its own copy
    SDL_FreeSurface(surface);
  }

  [[noreturn]] void Fail(const std::string& what) {
    // The error text is taken before the clean-up, whose own SDL calls could replace it. The
    // destructor will not run for a half-built window, so whatever exists so far is freed here; no
    // controller is open yet, as that happens in PollEvents.
    const std::string message = what + ": " + SDL_GetError();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(kSubsystems);
    throw WindowError(message);
  }

  // Window coordinates to drawable pixels (they differ on high-density screens).
  glm::vec2 ToPixels(float x, float y) const {
    // In a window 1000 units wide with a 2000-pixel drawable, x = 300 becomes 600. The lower bound
    // of 1 prevents a division by zero.
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const glm::vec2 drawable(drawableSize());
    return {x * drawable.x / static_cast<float>(std::max(w, 1)), y * drawable.y / static_cast<float>(std::max(h, 1))};
  }

  void Handle(const SDL_Event& event, Controls& controls) {
    switch (event.type) {
      case SDL_QUIT: closeRequested_ = true; break;
      case SDL_WINDOWEVENT: HandleWindow(event.window, controls); break;
      case SDL_KEYDOWN: HandleKey(event.key, controls); break;
      case SDL_KEYUP:
        if (const std::string name = KeyName(event.key.keysym); !name.empty()) controls.KeyUp(name);
        break;
      case SDL_MOUSEMOTION:
        // Mouse events made up from a touch carry this id; the finger events already deliver that
        // touch, so passing both would count it twice.
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        controls.MouseMoved(ToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)),
                            glm::vec2(event.motion.xrel, event.motion.yrel));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID) break;
        controls.MouseButton(MouseButtonOf(event.button.button), event.type == SDL_MOUSEBUTTONDOWN,
                             ToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: HandleFinger(event.tfinger, controls); break;
      case SDL_CONTROLLERDEVICEADDED:
        // Here `which` is a device index, but in the removal event it is an instance id. The map
        // is keyed by instance id so that removal finds the right pad.
        if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which))
          pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        if (const auto it = pads_.find(event.cdevice.which); it != pads_.end()) {
          SDL_GameControllerClose(it->second);
          pads_.erase(it);
          // A button held when the pad vanished may never send its release, so the controls are
          // told to let go.
          controls.ReleaseAll();
        }
        break;
      case SDL_CONTROLLERAXISMOTION: HandleAxis(event.caxis, controls); break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: HandlePadButton(event.cbutton, controls); break;
      default: break;
    }
  }

  void HandleWindow(const SDL_WindowEvent& window, Controls& controls) {
    switch (window.event) {
      case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
      case SDL_WINDOWEVENT_RESTORED: minimised_ = false; break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        // Once the focus is gone, key releases can go to another window, and a held key would
        // otherwise seem to stay down.
        controls.ReleaseAll();
        focused_ = false;
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
      case SDL_WINDOWEVENT_SIZE_CHANGED: controls.SetWindowSize(glm::vec2(drawableSize())); break;
      default: break;
    }
  }

  // Alt+Enter and the fullscreen key reach the controls too, which ask for the fullscreen switch.
  static void HandleKey(const SDL_KeyboardEvent& key, Controls& controls) {
    if (key.repeat) return;
    if (const std::string name = KeyName(key.keysym); !name.empty()) controls.KeyDown(name);
  }

  void HandleFinger(const SDL_TouchFingerEvent& finger, Controls& controls) {
    const glm::vec2 size(drawableSize());
    // SDL gives finger positions and movements as fractions of the window: x = 0.25 on a
    // 1280-pixel drawable is pixel 320.
    const glm::vec2 position(finger.x * size.x, finger.y * size.y);
    const glm::vec2 moved(finger.dx * size.x, finger.dy * size.y);
    const auto id = static_cast<std::int64_t>(finger.fingerId);
    if (finger.type == SDL_FINGERDOWN) controls.FingerDown(id, position);
    if (finger.type == SDL_FINGERMOTION) controls.FingerMoved(id, position, moved);
    if (finger.type == SDL_FINGERUP) controls.FingerUp(id, position);
  }

  void HandleAxis(const SDL_ControllerAxisEvent& axis, Controls& controls) {
    switch (axis.axis) {
      case SDL_CONTROLLER_AXIS_LEFTX: sticks_[0].x = AxisValue(axis.value); break;
      case SDL_CONTROLLER_AXIS_LEFTY: sticks_[0].y = AxisValue(axis.value); break;
      case SDL_CONTROLLER_AXIS_RIGHTX: sticks_[1].x = AxisValue(axis.value); break;
      case SDL_CONTROLLER_AXIS_RIGHTY: sticks_[1].y = AxisValue(axis.value); break;
      default: return;
    }
    // An event carries a single axis, so sticks_ remembers the others and both sticks are sent
    // whole. Other axes, such as the triggers, have already returned.
    controls.GamepadStick(true, sticks_[0]);
    controls.GamepadStick(false, sticks_[1]);
  }

  static void HandlePadButton(const SDL_ControllerButtonEvent& button, Controls& controls) {
    const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button.button));
    // SDL gives null for a button it cannot name; its press and release are both dropped.
    if (!name) return;
    if (button.state == SDL_PRESSED) {
      controls.GamepadButtonDown(name);
    } else {
      controls.GamepadButtonUp(name);
    }
  }

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool vsync_ = false;
  bool closeRequested_ = false;
  bool captured_ = false;
  bool minimised_ = false;
  bool reportedMinimised_ = false;
  bool focused_ = true;
  bool reportedFocused_ = true;
  bool reportedFullscreen_ = false;
  bool fullscreenChanged_ = false;
  // Open controllers by instance id; each is closed on removal or in the destructor.
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
  std::array<glm::vec2, 2> sticks_{glm::vec2(0.0f), glm::vec2(0.0f)};
  std::chrono::steady_clock::time_point lastPresent_;
  int presents_ = 0;
  double measured_ = 0;
};

}  // namespace

std::unique_ptr<Window> OpenSdlWindow(const WindowSettings& settings) { return std::make_unique<SdlWindow>(settings); }

}  // namespace engine
