#pragma once
// What every level script does with its level: report each checkpoint that runs, move the level's
// usable objects between the usable and retired states, set the objective line, and hand the end
// of the level to the gameplay controller, at once or through the named delayed call "EndCam".

#include <cstddef>
#include <string>

#include "level/Levels.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

class LevelScriptBase : public engine::Behaviour {
 public:
  int level() const { return level_; }

 protected:
  // The usual pause between a level's last step and its end camera.
  static constexpr double kEndCamDelay = 2.0;

  explicit LevelScriptBase(int level) : level_(level) {}

  // The end-camera step: starts the controller's closing routine. The scripts that end through a
  // delayed call make it public and register it as "EndCam".
  void EndCam();

  // The level's record in the gameplay controller, or null without one.
  const Levels* Record() const;
  // The HUD's play screen back (a cut-scene of the level's own is over) or giving way to one.
  void ShowMainPanel(bool open);
  // Every checkpoint begins with this, so the trace shows which one ran.
  void Reached(int checkPoint);
  // Object k of the level record's `Interactable` array, or null (one warning) when the scene lacks it.
  engine::GameObject* Object(std::size_t k);
  // Tag and layer "Interactable".
  void MakeUsable(std::size_t k);
  // Tag "Untagged", layer "Default"; returns the object for whatever the checkpoint does with it next.
  engine::GameObject* Retire(std::size_t k);
  // The common hand-over: the object just used is retired, then the next one made usable.
  void Pass(std::size_t used, std::size_t next);
  void SetObjective(const std::string& text);
  // The first checkpoint of the levels whose first object waits for it: object 0 becomes usable.
  void OpenWith(const std::string& objective);
  // The last words of the levels that end through "EndCam": the objective, then the usual pause.
  void CloseWith(const std::string& objective);
  // The controller's closing routine, at once; it needs no script, so a tween's completion may call it.
  static void EndLevelNow();
  void EndCamAfter(double seconds);

 private:
  int level_;
};
