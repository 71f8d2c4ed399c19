/*
 * Runs the closet level in two checkpoints, called by name from GamePlayHandler in order of use:
 * the first shows the torch, the second schedules the ending.
 */
#include "level/Level4Handler.h"

#include "level/LevelScript.h"

const engine::BehaviourClass& Level4Handler::Class() const {
  static const auto cls = ENGINE_BEHAVIOUR(Level4Handler, CheckPoint0, CheckPoint1, EndCam);
  return cls;
}

void Level4Handler::Start() { levelscript::SetActive(Door, false); }

void Level4Handler::CheckPoint0() {
  levelscript::SetActive(PlayerTorch, true);
  OpenWith("Quickly Hide In Closet, He Is Coming");
}

void Level4Handler::CheckPoint1() {
  Reached(1);
  Retire(0);
  EndCamAfter(kEndCamDelay);
}
