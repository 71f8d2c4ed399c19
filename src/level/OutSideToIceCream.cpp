/*
 * Asks the gameplay controller to move the player from OutsideEnv to IceCreamEnv at NewPos; an
 * entry by anything not tagged Player, or without a controller, is ignored.
 */
#include "level/OutSideToIceCream.h"

#include "level/GamePlayHandler.h"

const engine::BehaviourClass& OutSideToIceCream::Class() const {
  static const auto cls = engine::DefineBehaviour<OutSideToIceCream>("OutSideToIceCream");
  return cls;
}

void OutSideToIceCream::OnTriggerEnter(engine::GameObject& other) {
  if (!other.CompareTag("Player") || !GamePlayHandler::instance) return;
  GamePlayHandler& gameplay = *GamePlayHandler::instance;
  gameplay.ChangeLocation(gameplay.OutsideEnv, gameplay.IceCreamEnv, NewPos);
}
