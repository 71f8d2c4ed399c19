#include "level/Level3Handler.h"

#include "level/GamePlayHandler.h"
#include "level/LevelScript.h"
#include "level/Objective.h"
#include "platform/tween/Tweens.h"

namespace {
constexpr int kLevel = 3;
constexpr double kEndDelay = 2.0;
// The unlocked main door swings out to the porch, away from the player at its handle.
const glm::vec3 kDoorOpen{0.0f, 95.0f, 0.0f};
constexpr double kOpenSeconds = 1.2;
}  // namespace

const engine::BehaviourClass& Level3Handler::Class() const {
  static const auto cls = engine::DefineBehaviour<Level3Handler>(
      "Level3Handler", {{"CheckPoint0", &Level3Handler::CheckPoint0},
                        {"CheckPoint1", &Level3Handler::CheckPoint1},
                        {"EndCam", &Level3Handler::EndCam}});
  return cls;
}

void Level3Handler::CheckPoint0() {
  levelscript::ReportCheckPoint(engine(), kLevel, 0);
  levelscript::MakeUsable(levelscript::InteractableObject(engine(), kLevel, 0));
  objective::Set(engine(), "Great, Open The Locked Door");
}

void Level3Handler::CheckPoint1() {
  levelscript::ReportCheckPoint(engine(), kLevel, 1);
  engine::GameObject* door = levelscript::InteractableObject(engine(), kLevel, 0);
  levelscript::Retire(door);
  if (door) engine::DoLocalRotate(door->transform(), kDoorOpen, kOpenSeconds);
  objective::Set(engine(), "Great Work");
  Invoke("EndCam", kEndDelay);
}

void Level3Handler::EndCam() {
  if (GamePlayHandler::instance) GamePlayHandler::instance->StartEndCutCam();
}
