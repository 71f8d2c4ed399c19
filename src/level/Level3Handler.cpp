#include "level/Level3Handler.h"

#include "platform/tween/Tweens.h"

namespace {
// The unlocked main door swings out to the porch, away from the player at its handle.
const glm::vec3 kDoorOpen{0.0f, 95.0f, 0.0f};
constexpr double kSwingSeconds = 1.2;
}  // namespace

const engine::BehaviourClass& Level3Handler::Class() const {
  static const auto cls = ENGINE_BEHAVIOUR(Level3Handler, CheckPoint0, CheckPoint1, EndCam);
  return cls;
}

void Level3Handler::CheckPoint0() { OpenWith("Great, Open The Locked Door"); }

void Level3Handler::CheckPoint1() {
  Reached(1);
  if (engine::GameObject* door = Retire(0)) engine::DoLocalRotate(door->transform(), kDoorOpen, kSwingSeconds);
  CloseWith("Great Work");
}
