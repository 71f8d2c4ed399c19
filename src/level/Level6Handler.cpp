#include "level/Level6Handler.h"

#include "level/LevelScript.h"

const engine::BehaviourClass& Level6Handler::Class() const {
  static const auto cls = ENGINE_BEHAVIOUR(Level6Handler, CheckPoint0, CheckPoint1, CheckPoint2, CheckPoint3, EndCam);
  return cls;
}

// The first use only advances the counter.
void Level6Handler::CheckPoint0() { Reached(0); }

void Level6Handler::CheckPoint1() {
  Reached(1);
  // The meter runs whether or not the scene shows its image.
  chk = true;
  MakeUsable(kDoor);
  SetObjective("Go Outside");
}

void Level6Handler::CheckPoint2() {
  Reached(2);
  Pass(kDoor, kVan);
  levelscript::SetActive(TriggerGoOutside, true);
  SetObjective("Hide Things In Van");
}

void Level6Handler::CheckPoint3() {
  Reached(3);
  Retire(kVan);
  RunMeter(false);
  CloseWith("Great Work");
}
