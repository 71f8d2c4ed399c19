#pragma once
// The triggers at the exits between the scene's three locations: the player who walks into one is
// taken from one location to the other and placed at its `NewPos`.

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

class GamePlayHandler;

class LocationTrigger : public engine::Behaviour {
 public:
  engine::Transform* NewPos = nullptr;

  void OnTriggerEnter(engine::GameObject& other) override;

 protected:
  // One of the gameplay controller's location objects.
  using Location = engine::GameObject* GamePlayHandler::*;
  LocationTrigger(Location from, Location to) : from_(from), to_(to) {}

 private:
  Location from_;
  Location to_;
};

// From the house to the street.
class OurHouseToOutSide : public LocationTrigger {
 public:
  OurHouseToOutSide();
  const engine::BehaviourClass& Class() const override;
};

// From the street into the ice-cream shop.
class OutSideToIceCream : public LocationTrigger {
 public:
  OutSideToIceCream();
  const engine::BehaviourClass& Class() const override;
};

// From the ice-cream shop back to the street.
class IceCreamToOutSide : public LocationTrigger {
 public:
  IceCreamToOutSide();
  const engine::BehaviourClass& Class() const override;
};
