/*
 * Keeps at most one footprint walker going from this object to the one the controller's CheckPoint
 * count selects. Awake turns the component off on levels without a trail, Start takes references
 * to the level's objects, and Update spawns a walker whenever none is left.
 */
#include "level/InstantiateFootSteps.h"

#include "core/GameManager.h"
#include "level/FootPrintMovement.h"
#include "level/GamePlayHandler.h"
#include "level/LevelFacts.h"

const engine::BehaviourClass& InstantiateFootSteps::Class() const {
  static const auto cls = ENGINE_BEHAVIOUR(InstantiateFootSteps);
  return cls;
}

void InstantiateFootSteps::Awake() {
  if (!levelfacts::Of(GameManager::instance->LevelSelected).footprintTrail) SetEnabled(false);
}

void InstantiateFootSteps::Start() {
  // Picked objects are destroyed; references taken while they all exist read as none afterwards.
  const Levels& level =
      GamePlayHandler::instance->levels.at(static_cast<std::size_t>(GameManager::instance->LevelSelected));
  pickAble_ = level.PickAble;
  for (engine::GameObject* object : level.Interactable) interactable_.emplace_back(object);
}

namespace {
engine::GameObject* ActiveAt(const std::vector<engine::Ref<engine::GameObject>>& objects, int index) {
  // At checkpoint 0 the second lookup asks for index -1, which ends here as no object.
  if (index < 0 || index >= static_cast<int>(objects.size())) return nullptr;
  engine::GameObject* object = objects[static_cast<std::size_t>(index)].Get();
  return object && object->activeInHierarchy() ? object : nullptr;
}
}  // namespace

void InstantiateFootSteps::Update() {
  if (InstantiatedFootPrint) return;
  // With the counter at 2, pickAble_[2] is tried first and interactable_[1] only if that one is
  // gone or inactive.
  const int c = GamePlayHandler::instance->CheckPoint;
  // The pick-able object with the counter's index comes before the object the last checkpoint made usable.
  if (engine::GameObject* next = ActiveAt(pickAble_, c)) {
    InstantiateTo(*next);
  } else if (engine::GameObject* usable = ActiveAt(interactable_, c - 1)) {
    InstantiateTo(*usable);
  }
}

void InstantiateFootSteps::InstantiateTo(engine::GameObject& G) {
  engine::GameObject& copy = engine().Instantiate(FootPrint, transform().position(), transform().rotation());
  InstantiatedFootPrint.Reset(&copy);
  if (auto* walker = copy.GetComponent<FootPrintMovement>()) {
    // The target must be in place before the walker's next Update, because a running walker
    // without one destroys itself.
    walker->Target.Reset(&G);
    walker->chk = true;
  }
}
