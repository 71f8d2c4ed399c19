/*
 * Each frame turns the enemy's movement and his distance from the player into sound on two
 * sources, Voice for steps and breath and HeartLayer for the heartbeat. Update measures his speed
 * first, then asks Hunting whether the sounds should run; if not, it resets the settle timer and
 * silences both sources. Otherwise it starts or stops the loops to follow the effects and music
 * switches, which are read again every frame, and hands the speed to Steps.
 */
#include "sound/EnemySounds.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "level/EnemyWandering.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "sound/SoundSwitches.h"

namespace {
constexpr float kChestHeight = 1.3f;
}  // namespace

const engine::BehaviourClass& EnemySounds::Class() const {
  static const auto cls = ENGINE_BEHAVIOUR(EnemySounds);
  return cls;
}

// Falls linearly from 1 at kHeartNear or closer to 0 at kHeartFar or beyond: at 7.25 it is 4.75 /
// 9.5 = 0.5.
float EnemySounds::HeartVolume(float distance) {
  return std::clamp((kHeartFar - distance) / (kHeartFar - kHeartNear), 0.0f, 1.0f);
}

bool EnemySounds::Hunting() const {
  const auto* wandering = gameObject().GetComponent<EnemyWandering>();
  return wandering && (wandering->chk || wandering->chk1) && Player && Player->gameObject().activeInHierarchy();
}

// Walls (the default layer) between the listener and his chest muffle him.
float EnemySounds::Occlusion() const {
  const engine::PhysicsWorld* physics = engine().physics();
  const engine::Camera* camera = engine::Camera::Main(engine());
  if (!physics || !camera) return 1;
  const glm::vec3 from = camera->transform().position();
  const glm::vec3 to = transform().position() + glm::vec3(0, kChestHeight, 0);
  const float d = glm::distance(from, to);
  // Returning here avoids a division by zero below and keeps the ray, which ends 0.4 short of his
  // chest, at a positive length.
  if (d < 0.5f) return 1;
  engine::RaycastHit hit;
  const bool blocked = physics->Raycast(from, (to - from) / d, d - 0.4f, hit, engine::LayerBit(engine::Layer::Default));
  return blocked ? kThroughWalls : 1.0f;
}

void EnemySounds::Update() {
  const glm::vec3 position = transform().position();
  const double dt = engine().time().deltaTime;
  // Zero on the first frame, when there is no earlier position, and on a frame with no elapsed
  // time.
  const float speed = placed_ && dt > 0 ? glm::distance(position, lastPosition_) / static_cast<float>(dt) : 0.0f;
  lastPosition_ = position;
  placed_ = true;
  if (!Hunting()) {
    // The catch itself gets its sting, once.
    const auto* wandering = gameObject().GetComponent<EnemyWandering>();
    if (wandering && wandering->currentState == EnemyWandering::EnemyStates::Caught && !stung_ && Sting && HeartLayer &&
        soundswitches::EffectsOn(engine())) {
      stung_ = true;
      HeartLayer->PlayOneShot(*Sting);
    }
    // Clearing the start time makes the next hunt wait out kSettleSeconds again.
    huntingSince_ = -1;
    return Silence();
  }
  if (huntingSince_ < 0) huntingSince_ = engine().time().time;
  const bool settled = engine().time().time - huntingSince_ >= kSettleSeconds;

  const bool effects = soundswitches::EffectsOn(engine());
  if (Voice) {
    Voice->occlusion = Occlusion();
    if (effects && settled && Breath && !Voice->isPlaying()) {
      Voice->clip = Breath;
      Voice->loop = true;
      Voice->SetVolume(kBreathVolume);
      Voice->Play();
    } else if (!effects && Voice->isPlaying()) {
      Voice->Stop();
    }
    Voice->UpdatePlacement();
    if (effects && settled) Steps(speed);
  }
  if (HeartLayer && Heartbeat) {
    const bool music = soundswitches::MusicOn(engine());
    if (music && settled && !HeartLayer->isPlaying()) {
      HeartLayer->clip = Heartbeat;
      HeartLayer->loop = true;
      HeartLayer->SetVolume(0);
      HeartLayer->Play();
    } else if (!music && HeartLayer->isPlaying()) {
      HeartLayer->Stop();
    }
    // Hunting has already ruled out a null Player by this point.
    HeartLayer->SetVolume(HeartVolume(glm::distance(position, Player->position())));
  }
}

void EnemySounds::Steps(float speed) {
  const double now = engine().time().time;
  if (speed < kMovingSpeed || !Step) {
    nextStepAt_ = now;  // the first step comes as soon as he sets off
    return;
  }
  if (now < nextStepAt_) return;
  const float run =
      std::clamp((speed - EnemyWandering::kPatrolSpeed) / (EnemyWandering::kChaseSpeed - EnemyWandering::kPatrolSpeed),
                 0.0f, 1.0f);
  // Halfway between patrol and chase speed run is 0.5, so the next step comes after 0.62 - 0.26 *
  // 0.5 = 0.49 seconds.
  nextStepAt_ = now + kWalkStepSeconds + (kRunStepSeconds - kWalkStepSeconds) * run;
  Voice->PlayOneShotAt(*Step, transform().position());
}

void EnemySounds::OnDisable() { Silence(); }

void EnemySounds::Silence() {
  if (Voice && Voice->isPlaying()) Voice->Stop();
  if (HeartLayer && HeartLayer->isPlaying()) HeartLayer->Stop();
}
