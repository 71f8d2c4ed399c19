#include "level/DeathCam.h"

#include "core/GameLayers.h"
#include "level/GamePlayHandler.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/Tweens.h"
#include "sound/AudioClipsSource.h"
#include "sound/SoundManager.h"

const engine::BehaviourClass& DeathCam::Class() const {
  static const auto cls = ENGINE_BEHAVIOUR(DeathCam);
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
  game.hooks.PanelUp(true);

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

  if (const GamePlayHandler* controller = GamePlayHandler::instance.Get()) controller->hooks.Fail();
  StopAllCoroutines();
}

void DeathCam::Update() {
  if (!GamePlayHandler::instance || !GamePlayHandler::instance->Enemy) return;
  const engine::Transform& enemy = GamePlayHandler::instance->Enemy->transform();
  transform().localPosition = glm::vec3(0.0f);
  transform().LookAt(enemy.position());
  if (!Cam) return;
  // The camera drifts on its set path, aimed between the body's chest and his head so the player
  // sees both; where a wall stands between them and the camera, the whole pivot comes in front of
  // it rather than showing the wall's back.
  const glm::vec3 focus = glm::mix(transform().position() + glm::vec3(0, kBodyChest, 0),
                                   enemy.position() + glm::vec3(0, kEnemyChest, 0), 0.5f);
  const glm::vec3 wanted = transform().position() + transform().rotation() * Cam->transform().localPosition;
  const float reach = glm::distance(focus, wanted);
  engine::RaycastHit hit;
  const engine::PhysicsWorld* physics = engine().physics();
  constexpr std::uint32_t kWalls = engine::PhysicsWorld::kDefaultRaycastLayers & ~engine::LayerBit(GameLayer::Enemy) &
                                   ~engine::LayerBit(GameLayer::Player);
  if (physics && reach > kWallMargin && physics->Raycast(focus, (wanted - focus) / reach, reach, hit, kWalls)) {
    const float kept = std::max(hit.distance - kWallMargin, 0.0f);
    transform().SetPosition(transform().position() + (focus - wanted) * (1.0f - kept / reach));
  }
  Cam->transform().LookAt(focus);
}
