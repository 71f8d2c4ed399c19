/*
 * When the player enters the trigger, the controller's ChangeLocation swaps the two environments
 * and moves him to NewPos; other objects are ignored.
 */
#include "level/IceCreamToOutSide.h"

#include "level/GamePlayHandler.h"

const engine::BehaviourClass& IceCreamToOutSide::Class() const {
  static const auto cls = engine::DefineBehaviour<IceCreamToOutSide>("IceCreamToOutSide");
  return cls;
}

void IceCreamToOutSide::OnTriggerEnter(engine::GameObject& other) {
  if (!other.CompareTag("Player") || !GamePlayHandler::instance) return;
  GamePlayHandler& gameplay = *GamePlayHandler::instance;
  gameplay.ChangeLocation(gameplay.IceCreamEnv, gameplay.OutsideEnv, NewPos);
}
