/*
 * One handler serves all the exits here: each subclass constructor picks two pointers to
 * GamePlayHandler members, and OnTriggerEnter resolves them against the live controller when the
 * player walks in, then hands both locations and NewPos to ChangeLocation.
 */
#include "level/LocationTriggers.h"

#include "level/GamePlayHandler.h"

void LocationTrigger::OnTriggerEnter(engine::GameObject& other) {
  if (!other.CompareTag("Player") || !GamePlayHandler::instance) return;
  GamePlayHandler& gameplay = *GamePlayHandler::instance;
  // The members are read at the moment of entry, so a location assigned after the trigger was
  // constructed is still found.
  gameplay.ChangeLocation(gameplay.*from_, gameplay.*to_, NewPos);
}

OurHouseToOutSide::OurHouseToOutSide() : LocationTrigger(&GamePlayHandler::PlayerEnv, &GamePlayHandler::OutsideEnv) {}
OutSideToIceCream::OutSideToIceCream() : LocationTrigger(&GamePlayHandler::OutsideEnv, &GamePlayHandler::IceCreamEnv) {}
IceCreamToOutSide::IceCreamToOutSide() : LocationTrigger(&GamePlayHandler::IceCreamEnv, &GamePlayHandler::OutsideEnv) {}

const engine::BehaviourClass& OurHouseToOutSide::Class() const {
  static const auto cls = ENGINE_BEHAVIOUR(OurHouseToOutSide);
  return cls;
}

const engine::BehaviourClass& OutSideToIceCream::Class() const {
  static const auto cls = ENGINE_BEHAVIOUR(OutSideToIceCream);
  return cls;
}

const engine::BehaviourClass& IceCreamToOutSide::Class() const {
  static const auto cls = ENGINE_BEHAVIOUR(IceCreamToOutSide);
  return cls;
}
