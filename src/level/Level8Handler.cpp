/*
 * Passes use from object 0 to object 1, then pours the fuel in a tween whose completion shows the
 * particles and starts the delayed end.
 */
#include "level/Level8Handler.h"

#include <glm/glm.hpp>

#include "level/LevelScript.h"
#include "platform/core/Engine.h"
#include "platform/tween/Tweens.h"

namespace {
const glm::vec3 kFuelPouring{-52.17f, 161.65f, 2.66f};
constexpr double kPourSeconds = 3.0;
constexpr double kEndDelay = 5.0;
}  // namespace

const engine::BehaviourClass& Level8Handler::Class() const {
  static const auto cls = ENGINE_BEHAVIOUR(Level8Handler, CheckPoint0, CheckPoint1, EndCam);
  return cls;
}

void Level8Handler::Start() { MakeUsable(0); }

void Level8Handler::CheckPoint0() {
  Reached(0);
  Pass(0, 1);
  levelscript::SetActive(PlayerFuel, true);
  SetObjective("Time To Light Some Fire");
}

void Level8Handler::CheckPoint1() {
  Reached(1);
  Retire(1);
  if (PlayerFuel) {
    // The Ref guards against the script being destroyed before the 3-second pour completes.
    engine::DoRotate(PlayerFuel->transform(), kFuelPouring, kPourSeconds)
        .OnComplete([self = engine::Ref<Level8Handler>(this)] {
          if (self) self->FuelPoured();
        });
  }
  SetObjective("EveryThing Is In Order");
  if (!PlayerFuel) {
    // Nothing to pour: the level still has to end.
    engine().log.Warning("Level 8 has no fuel to pour");
    FuelPoured();
  }
}

// Both the tween and the path without fuel end here, so the level closes 3 + 5 = 8 seconds after
// the last checkpoint, or 5 seconds after it when there is nothing to pour.
void Level8Handler::FuelPoured() {
  levelscript::SetActive(FuelParticle, true);
  EndCamAfter(kEndDelay);
}
