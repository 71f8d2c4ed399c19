/*
 * Awake compares the controller's three environments with Location and activates only the match;
 * without a controller or a Location it leaves them all as they are.
 */
#include "level/StartLocation.h"

#include "level/GamePlayHandler.h"

const engine::BehaviourClass& StartLocation::Class() const {
  static const auto cls = ENGINE_BEHAVIOUR(StartLocation);
  return cls;
}

void StartLocation::Awake() {
  if (!GamePlayHandler::instance || !Location) return;
  const GamePlayHandler& gameplay = *GamePlayHandler::instance;
  for (engine::GameObject* area : {gameplay.PlayerEnv, gameplay.OutsideEnv, gameplay.IceCreamEnv})
    if (area) area->SetActive(area == Location);
}
