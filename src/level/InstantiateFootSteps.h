#pragma once
// The levels with a footprint trail: keeps one footprint walker alive at a time, aimed at the next object of the story.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"

class InstantiateFootSteps : public engine::Behaviour {
 public:
  engine::Prefab FootPrint;  // carries a FootPrintMovement
  engine::Ref<engine::GameObject> InstantiatedFootPrint;

  void InstantiateTo(engine::GameObject& G);

  const engine::BehaviourClass& Class() const override;
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  std::vector<engine::Ref<engine::GameObject>> pickAble_;
  std::vector<engine::Ref<engine::GameObject>> interactable_;
};
