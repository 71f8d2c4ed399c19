#include "level/Level2Handler.h"

#include "level/GamePlayHandler.h"
#include "level/LevelScript.h"
#include "level/Objective.h"

namespace {
constexpr int kLevel = 2;
constexpr double kEndDelay = 2.0;
}  // namespace

const engine::BehaviourClass& Level2Handler::Class() const {
  static const auto cls = engine::DefineBehaviour<Level2Handler>(
      "Level2Handler", {{"CheckPoint0", &Level2Handler::CheckPoint0},
                        {"CheckPoint1", &Level2Handler::CheckPoint1},
                        {"EndCam", &Level2Handler::EndCam}});
  return cls;
}

void Level2Handler::Start() { levelscript::MakeUsable(levelscript::InteractableObject(engine(), kLevel, 0)); }

void Level2Handler::CheckPoint0() {
  levelscript::ReportCheckPoint(engine(), kLevel, 0);
  levelscript::Retire(levelscript::InteractableObject(engine(), kLevel, 0));
  levelscript::MakeUsable(levelscript::InteractableObject(engine(), kLevel, 1));
  if (MainDoorSprite) MainDoorSprite->SetActive(false);
  objective::Set(engine(), "It Is Locked, Find Key To Unlock It");
}

void Level2Handler::CheckPoint1() {
  levelscript::ReportCheckPoint(engine(), kLevel, 1);
  levelscript::Retire(levelscript::InteractableObject(engine(), kLevel, 1));
  if (MiniDoorSprite) MiniDoorSprite->SetActive(false);
  objective::Set(engine(), "Damn Its Locked Too");
  Invoke("EndCam", kEndDelay);
}

void Level2Handler::EndCam() {
  if (GamePlayHandler::instance) GamePlayHandler::instance->StartEndCutCam();
}
