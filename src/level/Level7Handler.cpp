#include "level/Level7Handler.h"

#include "level/LevelScript.h"
#include "platform/tween/Tweens.h"

namespace {
// The shop's glass door slides aside along the front, just proud of it to pass the window, before
// the way in opens.
const glm::vec3 kDoorSlide{1.25f, 0.0f, -0.11f};
constexpr double kSlideSeconds = 0.9;
}  // namespace

const engine::BehaviourClass& Level7Handler::Class() const {
  static const auto cls = ENGINE_BEHAVIOUR(Level7Handler, CheckPoint0, CheckPoint1, EndCam);
  return cls;
}

void Level7Handler::Start() {
  RunMeter(true);
  MakeUsable(kHisHouse);
}

void Level7Handler::CheckPoint0() {
  Reached(0);
  RunMeter(false);
  SetObjective("He Is Not Here, Pick His Diary");
  engine::GameObject* door = Retire(kHisHouse);
  if (!door) {
    levelscript::SetActive(TriggerGoInside, true);
    return;
  }
  engine::Transform& slides = door->transform();
  engine::DoLocalMove(slides, slides.localPosition + kDoorSlide, kSlideSeconds)
      .OnComplete([self = engine::Ref<Level7Handler>(this)] {
        if (self) levelscript::SetActive(self->TriggerGoInside, true);
      });
}

// The diary is usable or pick-able by the scene's own set-up; taking it leaves nothing to retire.
void Level7Handler::CheckPoint1() {
  Reached(1);
  CloseWith("We Got His Diary, He Is At Park");
}
