#include "level/DeathCam.h"

#include "level/GamePlayHandler.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "sound/AudioClipsSource.h"
#include "sound/SoundManager.h"
#include "ui/PanelAnimations.h"
#include "ui/UIManager.h"

const engine::BehaviourClass& DeathCam::Class() const {
  static const auto cls = engine::DefineBehaviour<DeathCam>("DeathCam");
  return cls;
}

void DeathCam::Start() {
  GamePlayHandler& game = *GamePlayHandler::instance;
  game.Player->SetActive(false);
  StartCoroutine(Caught());
  // The countdown must not fail the level a second time behind the sequence.
  game.TimeHandler->SetActive(false);
}

engine::Routine DeathCam::Caught() {
  GamePlayHandler& game = *GamePlayHandler::instance;
  if (UIManager* hud = UIManager::instance.Get()) panels::Show(*hud->MainPanel, false);

  engine::Transform& player = game.Player->transform();
  if (game.Enemy) {
    // He turns to the body and stays upright: looking at the player's centre from his feet would
    // tip him backwards.
    glm::vec3 body = player.position();
    body.y = game.Enemy->transform().position().y;
    game.Enemy->transform().LookAt(body);
  }
  engine::GameObject& body = *game.PlayerToShowAnimation;
  body.transform().SetPosition(player.position() - glm::vec3(0, kBodyDrop, 0));
  body.transform().SetRotation(player.rotation());
  body.SetActive(true);
  if (auto* animator = body.GetComponent<engine::Animator>()) animator->SetTrigger("Death");
  if (Cam) engine::DoLocalMove(Cam->transform(), kCamTarget, kCamMoveSeconds);
  co_await engine::WaitForSeconds(kFirstWait);

  engine().SetTimeScale(kSlowMotionScale);
  if (const AudioClipsSource* clips = AudioClipsSource::Instance.Get())
    if (SoundManager* sounds = SoundManager::instance(engine())) sounds->PlayEffect(clips->PlayerDeath);
  co_await engine::WaitForSeconds(kSlowWait);

  engine().SetTimeScale(1);
  co_await engine::WaitForSeconds(kNormalWait);

  if (UIManager* hud = UIManager::instance.Get()) hud->OpenLevelFail();
  StopAllCoroutines();
}

void DeathCam::Update() {
  if (GamePlayHandler::instance && GamePlayHandler::instance->Enemy)
    transform().LookAt(GamePlayHandler::instance->Enemy->transform().position());
}
