#pragma once
// What the level's behaviours ask of the screen around the play. The gameplay scene's builder
// wires each hook to the HUD when it builds them both, so level code never reaches for the HUD
// itself; a hook left empty does nothing (a level tested without its HUD).

#include <functional>
#include <string>
#include <utility>

struct PlayHooks {
  std::function<void()> win;                   // the level is won: its result panel
  std::function<void()> fail;                  // the level is lost: the failed panel
  std::function<void()> outOfTime;             // the clock ran out the first time: the extra-time offer
  std::function<void(bool)> panelUp;           // true: the play screen gives way (a cut-scene, the catch); false: back
  std::function<void()> playBegins;            // the opening is over: its objective panel and skip button go
  std::function<void()> fadeView;              // a change of location: the view fades in from black
  std::function<void(std::string)> objective;  // the objective line
  std::function<void(std::string)> clock;      // the countdown
  std::function<void(bool)> aim;               // the crosshair rests on something usable, or not

  void Win() const { Call(win); }
  void Fail() const { Call(fail); }
  void OutOfTime() const { Call(outOfTime); }
  void PanelUp(bool up) const { Call(panelUp, up); }
  void PlayBegins() const { Call(playBegins); }
  void FadeView() const { Call(fadeView); }
  void Objective(std::string text) const { Call(objective, std::move(text)); }
  void Clock(std::string text) const { Call(clock, std::move(text)); }
  void Aim(bool onTarget) const { Call(aim, onTarget); }

 private:
  template <class Fn, class... Args>
  static void Call(const Fn& hook, Args&&... args) {
    if (hook) hook(std::forward<Args>(args)...);
  }
};
