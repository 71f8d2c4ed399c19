/*
 * Makes object 0 usable at the first checkpoint, then retires it and ends the level without delay.
 */
#include "level/Level0Handler.h"

const engine::BehaviourClass& Level0Handler::Class() const {
  static const auto cls = ENGINE_BEHAVIOUR(Level0Handler, CheckPoint0, CheckPoint1);
  return cls;
}

void Level0Handler::CheckPoint0() { OpenWith("Sit On Sofa"); }

void Level0Handler::CheckPoint1() {
  Reached(1);
  Retire(0);
  EndLevelNow();
}
