#include "level/Level7Handler.h"

#include "level/LevelScript.h"

const engine::BehaviourClass& Level7Handler::Class() const {
  static const auto cls = ENGINE_BEHAVIOUR(Level7Handler, CheckPoint0, CheckPoint1, EndCam);
  return cls;
}

void Level7Handler::Start() {
  RunMeter(true);
  MakeUsable(kHisHouse);
}

void Level7Handler::CheckPoint0() {
  Reached(0);
  Retire(kHisHouse);
  levelscript::SetActive(TriggerGoInside, true);
  RunMeter(false);
  SetObjective("He Is Not Here, Pick His Diary");
}

// The diary is usable or pick-able by the scene's own set-up; taking it leaves nothing to retire.
void Level7Handler::CheckPoint1() {
  Reached(1);
  CloseWith("We Got His Diary, He Is At Park");
}
