#include "level/Level4Handler.h"

#include "level/GamePlayHandler.h"
#include "level/LevelScript.h"
#include "level/Objective.h"

namespace {
constexpr int kLevel = 4;
constexpr double kEndDelay = 2.0;
}  // namespace

const engine::BehaviourClass& Level4Handler::Class() const {
  static const auto cls = engine::DefineBehaviour<Level4Handler>(
      "Level4Handler", {{"CheckPoint0", &Level4Handler::CheckPoint0},
                        {"CheckPoint1", &Level4Handler::CheckPoint1},
                        {"EndCam", &Level4Handler::EndCam}});
  return cls;
}

void Level4Handler::Start() {
  if (Door) Door->SetActive(false);
}

void Level4Handler::CheckPoint0() {
  levelscript::ReportCheckPoint(engine(), kLevel, 0);
  levelscript::MakeUsable(levelscript::InteractableObject(engine(), kLevel, 0));
  objective::Set(engine(), "Quickly Hide In Closet, He Is Coming");
}

void Level4Handler::CheckPoint1() {
  levelscript::ReportCheckPoint(engine(), kLevel, 1);
  levelscript::Retire(levelscript::InteractableObject(engine(), kLevel, 0));
  Invoke("EndCam", kEndDelay);
}

void Level4Handler::EndCam() {
  if (GamePlayHandler::instance) GamePlayHandler::instance->StartEndCutCam();
}
