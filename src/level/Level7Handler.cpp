#include "level/Level7Handler.h"

#include "level/LevelScript.h"

const engine::BehaviourClass& Level7Handler::Class() const {
  static const auto cls = ENGINE_BEHAVIOUR(Level7Handler, CheckPoint0, CheckPoint1, EndCam);
  return cls;
}

void Level7Handler::Start() {
  ShowMeter(true);
  chk = true;
  MakeUsable(kHisHouse);
}

void Level7Handler::CheckPoint0() {
  Reached(0);
  Retire(kHisHouse);
  levelscript::SetActive(TriggerGoInside, true);
  ShowMeter(false);
  chk = false;
  SetObjective("He Is Not Here, Pick His Diary");
}

// The diary is usable or pick-able by the scene's own set-up; taking it leaves nothing to retire.
void Level7Handler::CheckPoint1() {
  Reached(1);
  SetObjective("We Got His Diary, He Is At Park");
  EndCamAfter(kEndCamDelay);
}
