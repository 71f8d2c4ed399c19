#include "level/Level6Handler.h"

#include "level/DistanceMeter.h"
#include "level/GamePlayHandler.h"
#include "level/LevelScript.h"
#include "level/Objective.h"

namespace {
constexpr int kLevel = 6;
constexpr std::size_t kDoor = 0;  // the meter's target, also while the van is the objective
constexpr std::size_t kVan = 1;
constexpr double kEndDelay = 2.0;
}  // namespace

const engine::BehaviourClass& Level6Handler::Class() const {
  static const auto cls = engine::DefineBehaviour<Level6Handler>(
      "Level6Handler", {{"CheckPoint0", &Level6Handler::CheckPoint0},
                        {"CheckPoint1", &Level6Handler::CheckPoint1},
                        {"CheckPoint2", &Level6Handler::CheckPoint2},
                        {"CheckPoint3", &Level6Handler::CheckPoint3},
                        {"EndCam", &Level6Handler::EndCam}});
  return cls;
}

void Level6Handler::Update() {
  if (chk) distancemeter::Show(DistanceImg, kLevel, kDoor);
}

// The first use only advances the counter.
void Level6Handler::CheckPoint0() { levelscript::ReportCheckPoint(engine(), kLevel, 0); }

void Level6Handler::CheckPoint1() {
  levelscript::ReportCheckPoint(engine(), kLevel, 1);
  // The meter runs whether or not the scene shows its image.
  chk = true;
  levelscript::MakeUsable(levelscript::InteractableObject(engine(), kLevel, kDoor));
  objective::Set(engine(), "Go Outside");
}

void Level6Handler::CheckPoint2() {
  levelscript::ReportCheckPoint(engine(), kLevel, 2);
  levelscript::Retire(levelscript::InteractableObject(engine(), kLevel, kDoor));
  levelscript::MakeUsable(levelscript::InteractableObject(engine(), kLevel, kVan));
  if (TriggerGoOutside) TriggerGoOutside->SetActive(true);
  objective::Set(engine(), "Hide Things In Van");
}

void Level6Handler::CheckPoint3() {
  levelscript::ReportCheckPoint(engine(), kLevel, 3);
  levelscript::Retire(levelscript::InteractableObject(engine(), kLevel, kVan));
  chk = false;
  if (DistanceImg) DistanceImg->gameObject().SetActive(false);
  objective::Set(engine(), "Great Work");
  Invoke("EndCam", kEndDelay);
}

void Level6Handler::EndCam() {
  if (GamePlayHandler::instance) GamePlayHandler::instance->StartEndCutCam();
}
