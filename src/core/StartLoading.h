#pragma once
// The boot screen: a ten-second loading bar while the managers start, then the main menu.

#include "core/GameData.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/Image.h"

class StartLoading : public engine::Behaviour {
 public:
  GameData* Gdata = nullptr;
  engine::Image* LoadingFilImage = nullptr;

  static constexpr double kFirstScreenHookDelay = 3;
  static constexpr double kFirstRunResetDelay = 4;
  static constexpr double kBarSeconds = 10;

  void ShowNecessary();
  void ResetGData();

  const engine::BehaviourClass& Class() const override;
  void Start() override;
};
