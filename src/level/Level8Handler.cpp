#include "level/Level8Handler.h"

#include <glm/glm.hpp>

#include "level/GamePlayHandler.h"
#include "level/LevelScript.h"
#include "level/Objective.h"
#include "platform/tween/Tweens.h"

namespace {
constexpr int kLevel = 8;
const glm::vec3 kFuelPouring{-52.17f, 161.65f, 2.66f};
constexpr double kPourSeconds = 3.0;
constexpr double kEndDelay = 5.0;
}  // namespace

const engine::BehaviourClass& Level8Handler::Class() const {
  static const auto cls = engine::DefineBehaviour<Level8Handler>(
      "Level8Handler", {{"CheckPoint0", &Level8Handler::CheckPoint0},
                        {"CheckPoint1", &Level8Handler::CheckPoint1},
                        {"EndCam", &Level8Handler::EndCam}});
  return cls;
}

void Level8Handler::Start() { levelscript::MakeUsable(levelscript::InteractableObject(engine(), kLevel, 0)); }

void Level8Handler::CheckPoint0() {
  levelscript::ReportCheckPoint(engine(), kLevel, 0);
  levelscript::Retire(levelscript::InteractableObject(engine(), kLevel, 0));
  levelscript::MakeUsable(levelscript::InteractableObject(engine(), kLevel, 1));
  if (PlayerFuel) PlayerFuel->SetActive(true);
  objective::Set(engine(), "Time To Light Some Fire");
}

void Level8Handler::CheckPoint1() {
  levelscript::ReportCheckPoint(engine(), kLevel, 1);
  levelscript::Retire(levelscript::InteractableObject(engine(), kLevel, 1));
  if (PlayerFuel) {
    engine::DoRotate(PlayerFuel->transform(), kFuelPouring, kPourSeconds)
        .OnComplete([self = engine::Ref<Level8Handler>(this)] {
          if (self) self->FuelPoured();
        });
  }
  objective::Set(engine(), "EveryThing Is In Order");
  if (!PlayerFuel) {
    // Nothing to pour: the level still has to end.
    engine().log.Warning("Level 8 has no fuel to pour");
    FuelPoured();
  }
}

void Level8Handler::FuelPoured() {
  if (FuelParticle) FuelParticle->SetActive(true);
  Invoke("EndCam", kEndDelay);
}

void Level8Handler::EndCam() {
  if (GamePlayHandler::instance) GamePlayHandler::instance->StartEndCutCam();
}
