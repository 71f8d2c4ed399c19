#include "level/Level5Handler.h"

#include "level/DistanceMeter.h"
#include "level/LevelScript.h"
#include "level/Objective.h"
#include "ui/UIManager.h"

namespace {
constexpr int kLevel = 5;
constexpr std::size_t kHouse = 1;  // the meter's target
}  // namespace

const engine::BehaviourClass& Level5Handler::Class() const {
  static const auto cls = engine::DefineBehaviour<Level5Handler>(
      "Level5Handler", {{"CheckPoint0", &Level5Handler::CheckPoint0}, {"CheckPoint1", &Level5Handler::CheckPoint1}});
  return cls;
}

void Level5Handler::Start() {
  if (Door) Door->SetActive(false);
  levelscript::MakeUsable(levelscript::InteractableObject(engine(), kLevel, 0));
}

void Level5Handler::Update() {
  if (chk) distancemeter::Show(DistanceImg, kLevel, kHouse);
}

void Level5Handler::CheckPoint0() {
  levelscript::ReportCheckPoint(engine(), kLevel, 0);
  levelscript::Retire(levelscript::InteractableObject(engine(), kLevel, 0));
  levelscript::MakeUsable(levelscript::InteractableObject(engine(), kLevel, kHouse));
  if (TriggerGoOutside) TriggerGoOutside->SetActive(true);
  if (DistanceImg) DistanceImg->gameObject().SetActive(true);
  chk = true;
  objective::Set(engine(), "Find Your House");
}

void Level5Handler::CheckPoint1() {
  levelscript::ReportCheckPoint(engine(), kLevel, 1);
  levelscript::Retire(levelscript::InteractableObject(engine(), kLevel, kHouse));
  chk = false;
  if (DistanceImg) DistanceImg->gameObject().SetActive(false);
  objective::Set(engine(), "Finally We Escaped");
  // Home is the end: no closing cut-scene.
  if (UIManager::instance) UIManager::instance->OpenLevelComplete();
}
