#include "level/Level9Handler.h"

#include "level/GamePlayHandler.h"
#include "level/LevelScript.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "sound/AudioClipsSource.h"

namespace {

using levelscript::PlaceAt;
using levelscript::SetActive;
using levelscript::TimelineSeconds;

constexpr std::size_t kFirePlace = 1;

engine::GameObject* Player() { return GamePlayHandler::instance ? GamePlayHandler::instance->Player : nullptr; }

engine::GameObject* MidLevelCamera(const Levels* record) { return record ? record->DuringCutCam : nullptr; }

engine::GameObject* Gun(const Levels* record) {
  return record && !record->PickAble.empty() ? record->PickAble[0].Get() : nullptr;
}

}  // namespace

const engine::BehaviourClass& Level9Handler::Class() const {
  static const auto cls = ENGINE_BEHAVIOUR(Level9Handler, CheckPoint0, CheckPoint1, CheckPoint2, Shoot);
  return cls;
}

void Level9Handler::Start() { MakeUsable(0); }

void Level9Handler::CheckPoint0() {
  Reached(0);
  Pass(0, kFirePlace);
  SetActive(PlayerMatchBox, true);
  SetObjective("Time To Light Some Fire");
}

void Level9Handler::CheckPoint1() {
  Reached(1);
  engine::GameObject* firePlace = Retire(kFirePlace);
  if (engine::GameObject* gun = Gun(Record()); gun && GamePlayHandler::instance) {
    GamePlayHandler::instance->Interactable(gun, "PickAble", "Interactable");
  } else {
    engine().log.Warning("Level 9 has no gun to pick up");
  }
  SetActive(PlayerMatchBox, false);
  if (firePlace)
    engine().Instantiate(FireParticle, firePlace->transform().position(), firePlace->transform().rotation());
  StartCoroutine(DuringCutCam());
  SetObjective("Damn, How On Earth Is He Still ALive, Pick The Gun");
}

// The gun object itself is gone by now: picking destroys it.
void Level9Handler::CheckPoint2() {
  Reached(2);
  SetActive(PlayerGun, true);
  if (ShootButton) ShootButton->gameObject().SetActive(true);
  SetObjective("Shoot Him");
}

engine::Routine Level9Handler::DuringCutCam() {
  SetActive(Player(), false);
  ShowMainPanel(false);
  SetActive(MidLevelCamera(Record()), true);
  // The level timer keeps counting meanwhile: it lives on its own object.
  const engine::GameObject* camera = MidLevelCamera(Record());
  co_await engine::WaitForSeconds(camera ? TimelineSeconds(*camera) : 0.0);

  // Everything is looked up again: the wait spans many frames.
  engine().SetTimeScale(kSlowMotion);
  SetActive(MidLevelCamera(Record()), false);
  PlaceAt(Player(), NewPos);
  SetActive(Player(), true);
  ShowMainPanel(true);
  // Activated here for the first time in this level, so it starts in pursuit-only mode.
  engine::GameObject* enemy = GamePlayHandler::instance ? GamePlayHandler::instance->Enemy : nullptr;
  PlaceAt(enemy, EnemyPos);
  SetActive(enemy, true);
}

void Level9Handler::Shoot() {
  // The shot is heard and seen on every press, hit or miss.
  levelscript::PlayEffect(engine(), &AudioClipsSource::GunFire);
  if (PositionForGunFire) ShortLivedCopy(GunFireParticle, *PositionForGunFire);

  const engine::PhysicsWorld* physics = engine().physics();
  const engine::Camera* camera = engine::Camera::Main(engine());
  if (!physics || !camera) return;
  const engine::Transform& view = camera->transform();
  engine::RaycastHit hit;
  if (!physics->Raycast(view.position(), view.forward(), kShotRange, hit,
                        engine::PhysicsWorld::kDefaultRaycastLayers) ||
      !hit.gameObject || !hit.gameObject->CompareTag("Enemy"))
    return;

  engine().SetTimeScale(1);
  ShortLivedCopy(GunFireParticleHit, hit.gameObject->transform());
  // Also on a hit at an enemy already dead: the button stays and every hit counts.
  if (GamePlayHandler::instance) GamePlayHandler::instance->EnemyDead();
}

void Level9Handler::ShortLivedCopy(const engine::Prefab& effect, const engine::Transform& where) {
  engine::GameObject& copy = engine().Instantiate(effect, where.position(), where.rotation());
  StartCoroutine(DestroyAfter(engine::Ref<engine::GameObject>(copy), kShotEffectSeconds));
}

engine::Routine Level9Handler::DestroyAfter(engine::Ref<engine::GameObject> copy, double seconds) {
  co_await engine::WaitForSeconds(seconds);
  if (copy) engine().Destroy(*copy);
}
