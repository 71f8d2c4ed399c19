/*
 * Swings both doors open at the start, then closes the level through a chain of tweens in which
 * each completion starts the next step. The key turns for 2 seconds, the lock is released to fall,
 * and the doors take 2 more seconds to close, so the end comes about 4 seconds after the second
 * checkpoint.
 */
#include "level/Level1Handler.h"

#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"

namespace {
const glm::vec3 kLeftDoorOpen{0.0f, -109.876f, 0.0f};
const glm::vec3 kRightDoorOpen{0.0f, 115.021f, 0.0f};
const glm::vec3 kDoorClosed{0.0f, 0.0f, 0.0f};
const glm::vec3 kKeyTurned{176.07f, -2.042969f, -54.92599f};
constexpr double kOpenSeconds = 0.1;
constexpr double kTurnSeconds = 2.0;
constexpr double kCloseSeconds = 2.0;
}  // namespace

const engine::BehaviourClass& Level1Handler::Class() const {
  static const auto cls = ENGINE_BEHAVIOUR(Level1Handler, CheckPoint0, CheckPoint1);
  return cls;
}

void Level1Handler::Start() {
  if (LeftDoor) engine::DoRotate(LeftDoor->transform(), kLeftDoorOpen, kOpenSeconds);
  if (RightDoor) engine::DoRotate(RightDoor->transform(), kRightDoorOpen, kOpenSeconds);
}

void Level1Handler::CheckPoint0() { OpenWith("Unlock The Door"); }

void Level1Handler::CheckPoint1() {
  Reached(1);
  engine::GameObject* lock = Retire(0);
  SetObjective("Great Work");
  // The key is the lock's second child, so a lock with fewer than two children skips the turn and
  // goes straight to closing the doors.
  if (!lock || lock->transform().childCount() < 2) {
    engine().log.Warning("Level 1's lock has no key to turn");
    DropLockAndCloseDoors();
    return;
  }
  // The script may be destroyed during the 2-second turn, so the callback holds a Ref and tests it
  // before use.
  engine::DoLocalRotate(lock->transform().GetChild(1), kKeyTurned, kTurnSeconds)
      .OnComplete([self = engine::Ref<Level1Handler>(this)] {
        if (self) self->DropLockAndCloseDoors();
      });
}

void Level1Handler::DropLockAndCloseDoors() {
  // Retiring the lock left it in the level's record, so index 0 still finds it here.
  if (engine::GameObject* lock = Object(0)) {
    if (auto* body = lock->GetComponent<engine::Rigidbody>()) {
      body->useGravity = true;
      body->isKinematic = false;
    }
  }
  if (LeftDoor) engine::DoRotate(LeftDoor->transform(), kDoorClosed, kCloseSeconds);
  if (!RightDoor) return;
  // The end waits for the right leaf only.
  engine::DoRotate(RightDoor->transform(), kDoorClosed, kCloseSeconds).OnComplete([] { EndLevelNow(); });
}
