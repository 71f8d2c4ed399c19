/*
 * Passes use from object 0 to object 1, hiding each door's sprite once that door has been tried.
 */
#include "level/Level2Handler.h"

#include "level/LevelScript.h"

const engine::BehaviourClass& Level2Handler::Class() const {
  static const auto cls = ENGINE_BEHAVIOUR(Level2Handler, CheckPoint0, CheckPoint1, EndCam);
  return cls;
}

// Object 0 is usable from the start, so CheckPoint0 handles its use and does not call OpenWith.
void Level2Handler::Start() { MakeUsable(0); }

void Level2Handler::CheckPoint0() {
  Reached(0);
  Pass(0, 1);
  levelscript::SetActive(MainDoorSprite, false);
  SetObjective("It Is Locked, Find Key To Unlock It");
}

void Level2Handler::CheckPoint1() {
  Reached(1);
  Retire(1);
  levelscript::SetActive(MiniDoorSprite, false);
  CloseWith("Damn Its Locked Too");
}
