#pragma once
// The loading screen: loads the gameplay scene in the background behind three pictures.

#include "platform/core/Behaviour.h"
#include "platform/ui/Image.h"

class LoadingHandler : public engine::Behaviour {
 public:
  engine::Image* IceCream = nullptr;
  const engine::Sprite* Image0 = nullptr;
  const engine::Sprite* Image1 = nullptr;
  const engine::Sprite* Image2 = nullptr;

  static constexpr double kStartDelay = 1;
  static constexpr double kReadyHold = 2;

  void Load();
  engine::Routine LoadScene();

  const engine::BehaviourClass& Class() const override;
  void Start() override;
};
