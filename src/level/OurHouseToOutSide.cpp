/*
 * Asks the gameplay controller to move the player from PlayerEnv to OutsideEnv at NewPos; other
 * objects, or a scene without a controller, leave the trigger without effect.
 */
#include "level/OurHouseToOutSide.h"

#include "level/GamePlayHandler.h"

const engine::BehaviourClass& OurHouseToOutSide::Class() const {
  static const auto cls = engine::DefineBehaviour<OurHouseToOutSide>("OurHouseToOutSide");
  return cls;
}

void OurHouseToOutSide::OnTriggerEnter(engine::GameObject& other) {
  if (!other.CompareTag("Player") || !GamePlayHandler::instance) return;
  GamePlayHandler& gameplay = *GamePlayHandler::instance;
  gameplay.ChangeLocation(gameplay.PlayerEnv, gameplay.OutsideEnv, NewPos);
}
