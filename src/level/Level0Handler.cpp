#include "level/Level0Handler.h"

#include "level/GamePlayHandler.h"
#include "level/LevelScript.h"
#include "level/Objective.h"

namespace {
constexpr int kLevel = 0;
}

const engine::BehaviourClass& Level0Handler::Class() const {
  static const auto cls = engine::DefineBehaviour<Level0Handler>(
      "Level0Handler", {{"CheckPoint0", &Level0Handler::CheckPoint0}, {"CheckPoint1", &Level0Handler::CheckPoint1}});
  return cls;
}

void Level0Handler::CheckPoint0() {
  levelscript::ReportCheckPoint(engine(), kLevel, 0);
  levelscript::MakeUsable(levelscript::InteractableObject(engine(), kLevel, 0));
  objective::Set(engine(), "Sit On Sofa");
}

void Level0Handler::CheckPoint1() {
  levelscript::ReportCheckPoint(engine(), kLevel, 1);
  levelscript::Retire(levelscript::InteractableObject(engine(), kLevel, 0));
  if (GamePlayHandler::instance) GamePlayHandler::instance->StartEndCutCam();
}
