#include "level/Level7Handler.h"

#include "level/DistanceMeter.h"
#include "level/GamePlayHandler.h"
#include "level/LevelScript.h"
#include "level/Objective.h"

namespace {
constexpr int kLevel = 7;
constexpr std::size_t kHisHouse = 0;  // the meter's target
constexpr double kEndDelay = 2.0;
}  // namespace

const engine::BehaviourClass& Level7Handler::Class() const {
  static const auto cls = engine::DefineBehaviour<Level7Handler>(
      "Level7Handler", {{"CheckPoint0", &Level7Handler::CheckPoint0},
                        {"CheckPoint1", &Level7Handler::CheckPoint1},
                        {"EndCam", &Level7Handler::EndCam}});
  return cls;
}

void Level7Handler::Start() {
  if (DistanceImg) DistanceImg->gameObject().SetActive(true);
  chk = true;
  levelscript::MakeUsable(levelscript::InteractableObject(engine(), kLevel, kHisHouse));
}

void Level7Handler::Update() {
  if (chk) distancemeter::Show(DistanceImg, kLevel, kHisHouse);
}

void Level7Handler::CheckPoint0() {
  levelscript::ReportCheckPoint(engine(), kLevel, 0);
  levelscript::Retire(levelscript::InteractableObject(engine(), kLevel, kHisHouse));
  if (TriggerGoInside) TriggerGoInside->SetActive(true);
  if (DistanceImg) DistanceImg->gameObject().SetActive(false);
  chk = false;
  objective::Set(engine(), "He Is Not Here, Pick His Diary");
}

// The diary is usable or pick-able by the scene's own set-up; taking it leaves nothing to retire.
void Level7Handler::CheckPoint1() {
  levelscript::ReportCheckPoint(engine(), kLevel, 1);
  objective::Set(engine(), "We Got His Diary, He Is At Park");
  Invoke("EndCam", kEndDelay);
}

void Level7Handler::EndCam() {
  if (GamePlayHandler::instance) GamePlayHandler::instance->StartEndCutCam();
}
