/*
 * Drives the way home in two checkpoints that GamePlayHandler calls by name: the first starts the
 * meter and activates the trigger to the outside, the second stops the meter and wins through the
 * controller's hook.
 */
#include "level/Level5Handler.h"

#include "level/GamePlayHandler.h"
#include "level/LevelScript.h"

const engine::BehaviourClass& Level5Handler::Class() const {
  static const auto cls = ENGINE_BEHAVIOUR(Level5Handler, CheckPoint0, CheckPoint1);
  return cls;
}

void Level5Handler::Start() {
  levelscript::SetActive(Door, false);
  MakeUsable(0);
}

void Level5Handler::CheckPoint0() {
  Reached(0);
  Pass(0, kHouse);
  levelscript::SetActive(TriggerGoOutside, true);
  RunMeter(true);
  SetObjective("Find Your House");
}

void Level5Handler::CheckPoint1() {
  Reached(1);
  Retire(kHouse);
  RunMeter(false);
  SetObjective("Finally We Escaped");
  // Home is the end: no closing cut-scene.
  if (const GamePlayHandler* controller = GamePlayHandler::instance.Get()) controller->hooks.Win();
}
