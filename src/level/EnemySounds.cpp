/*
 * Turns the enemy's state, speed and distance from the player into what three audio sources play.
 * Update measures the speed first, then either silences everything while no hunt is on, or runs
 * breath and steps, heartbeat and chase music in that order. Loops are started and stopped by
 * testing isPlaying, so the same calls can repeat every frame. huntingSince_ times the quiet
 * opening of a hunt, which holds back everything but the chase sting and its music.
 */
#include "level/EnemySounds.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "level/EnemyWandering.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/system/Translations.h"
#include "sound/Captions.h"
#include "sound/SoundSwitches.h"
#include "sound/WallOcclusion.h"

namespace {
constexpr float kChestHeight = 1.3f;
}  // namespace

const engine::BehaviourClass& EnemySounds::Class() const {
  static const auto cls = ENGINE_BEHAVIOUR(EnemySounds);
  return cls;
}

float EnemySounds::HeartVolume(float distance) {
  // Linear between the two distances: 12 gives 0, 7.25 gives 0.5, and 2.5 or nearer gives 1.
  return std::clamp((kHeartFar - distance) / (kHeartFar - kHeartNear), 0.0f, 1.0f);
}

float EnemySounds::Presence(float distance) {
  // The same ramp over a wider span: 14 gives (20 - 14) / 12 = 0.5.
  return std::clamp((kDuckFar - distance) / (kDuckFar - kDuckNear), 0.0f, 1.0f);
}

bool EnemySounds::Hunting() const {
  const auto* wandering = gameObject().GetComponent<EnemyWandering>();
  // Either flag means the enemy is at work, so this holds on patrol as well as in a chase.
  return wandering && (wandering->chk || wandering->chk1) && Player && Player->gameObject().activeInHierarchy();
}

bool EnemySounds::Chasing() const {
  const auto* wandering = gameObject().GetComponent<EnemyWandering>();
  return wandering && wandering->currentState == EnemyWandering::EnemyStates::Chasing;
}

void EnemySounds::Update() {
  const glm::vec3 position = transform().position();
  const double dt = engine().time().deltaTime;
  // The first frame has no earlier position and a stopped clock gives a zero dt; both count as
  // standing still.
  const float speed = placed_ && dt > 0 ? glm::distance(position, lastPosition_) / static_cast<float>(dt) : 0.0f;
  // Recorded before the returns below, so the first speed of a new hunt does not include ground
  // covered while he was silent.
  lastPosition_ = position;
  placed_ = true;
  if (!Clips) return;
  if (!Hunting()) {
    // The catch itself gets its sting, once.
    const auto* wandering = gameObject().GetComponent<EnemyWandering>();
    if (wandering && wandering->currentState == EnemyWandering::EnemyStates::Caught && !stung_ && HeartLayer &&
        soundswitches::EffectsOn(engine())) {
      stung_ = true;
      HeartLayer->PlayOneShot(Clips->caughtSting);
      captions::Show(engine(), engine::N_("A scream"), "");
    }
    // The next hunt then waits out its own settling time.
    huntingSince_ = -1;
    return Silence();
  }
  if (huntingSince_ < 0) huntingSince_ = engine().time().time;
  const bool settled = engine().time().time - huntingSince_ >= kSettleSeconds;
  const float distance = Player ? glm::distance(position, Player->position()) : 1e9f;

  const bool effects = soundswitches::EffectsOn(engine());
  // With effects off the threat is zero, so the music does not give way to sounds that are not
  // played.
  engine().audio().SetThreat(effects && settled ? Presence(distance) : 0.0f);
  if (Voice) {
    Voice->occlusion = wall_occlusion::Through(engine(), transform().position() + glm::vec3(0, kChestHeight, 0));
    if (effects && settled && !Voice->isPlaying()) {
      Voice->clip = &Clips->enemyBreath;
      Voice->loop = true;
      Voice->Play();
      captions::Show(engine(), engine::N_("Breathing"), captions::Direction(engine(), position));
    } else if (!effects && Voice->isPlaying()) {
      Voice->Stop();
    }
    Voice->UpdatePlacement();
    if (effects && settled) Steps(speed);
  }
  if (HeartLayer) Heart(distance);
  Chase();
}

void EnemySounds::Heart(float distance) {
  // The heartbeat follows the music switch, not the effects switch that governs breath and steps.
  const bool music = soundswitches::MusicOn(engine()) && engine().time().time - huntingSince_ >= kSettleSeconds;
  if (music && !HeartLayer->isPlaying()) {
    HeartLayer->clip = &Clips->heartbeat;
    HeartLayer->loop = true;
    HeartLayer->SetVolume(0);
    HeartLayer->Play();
  } else if (!music && HeartLayer->isPlaying()) {
    HeartLayer->Stop();
  }
  const float near = HeartVolume(distance);
  // At near = 0.5 the pitch is 1.35 and the volume 0.175.
  HeartLayer->SetPitch(1.0f + (kHeartFastest - 1.0f) * near);
  HeartLayer->SetVolume(kHeartLoudest * near);
}

void EnemySounds::Chase() {
  // Turning effects off counts as the end of the chase here, so turning them on again in mid-chase
  // repeats the sting.
  const bool chasing = Chasing() && soundswitches::EffectsOn(engine());
  if (chasing && !chasing_) {
    if (HeartLayer) HeartLayer->PlayOneShot(Clips->chaseSting);
    captions::Show(engine(), engine::N_("He has seen you"), captions::Direction(engine(), transform().position()));
  }
  chasing_ = chasing;
  if (!ChaseLayer) return;
  // Unscaled time keeps the fade at one real second in slow motion.
  const auto step = static_cast<float>(engine().time().unscaledDeltaTime / kChaseFadeSeconds);
  chaseLevel_ = chasing ? std::min(1.0f, chaseLevel_ + step) : std::max(0.0f, chaseLevel_ - step);
  const bool music = soundswitches::MusicOn(engine());
  // The loop plays on through the fade-out and stops at level zero. Switching music off stops it
  // at once, but the level keeps moving, so music switched back on resumes at the right loudness.
  if (chaseLevel_ > 0 && music && !ChaseLayer->isPlaying()) {
    ChaseLayer->clip = &Clips->chaseMusic;
    ChaseLayer->loop = true;
    ChaseLayer->SetVolume(chaseLevel_);
    ChaseLayer->Play();
  } else if ((chaseLevel_ <= 0 || !music) && ChaseLayer->isPlaying()) {
    ChaseLayer->Stop();
  }
  ChaseLayer->SetVolume(chaseLevel_);
}

void EnemySounds::Steps(float speed) {
  const double now = engine().time().time;
  if (speed < kMovingSpeed) {
    nextStepAt_ = now;  // the first step comes as soon as he sets off
    return;
  }
  if (now < nextStepAt_) return;
  // 0 at patrol speed or below, 1 at chase speed or above. Halfway between, the gap to the next
  // step is 0.62 - 0.26 * 0.5 = 0.49 s.
  const float run =
      std::clamp((speed - EnemyWandering::kPatrolSpeed) / (EnemyWandering::kChaseSpeed - EnemyWandering::kPatrolSpeed),
                 0.0f, 1.0f);
  nextStepAt_ = now + kWalkStepSeconds + (kRunStepSeconds - kWalkStepSeconds) * run;
  const auto variant = static_cast<std::size_t>(random_.Range(0, static_cast<int>(WorldClipSet::kEnemyStepVariants)));
  const float pitch = random_.Range(1.0f - kStepPitchSpread, 1.0f + kStepPitchSpread);
  const float gain = random_.Range(kStepQuietest, 1.0f);
  // Voice and Clips are used untested: Update calls this only when both are set.
  Voice->PlayOneShotAt(*Clips->EnemySteps(variant), transform().position(), gain, pitch);
  if (Player && glm::distance(transform().position(), Player->position()) < kDuckNear)
    captions::Show(engine(), engine::N_("Heavy footsteps"), captions::Direction(engine(), transform().position()));
}

void EnemySounds::OnDisable() { Silence(); }

void EnemySounds::Silence() {
  // The threat level belongs to the shared audio engine, so it is cleared here; otherwise the last
  // value set would outlast the hunt.
  engine().audio().SetThreat(0);
  if (Voice && Voice->isPlaying()) Voice->Stop();
  if (HeartLayer && HeartLayer->isPlaying()) HeartLayer->Stop();
  if (ChaseLayer && ChaseLayer->isPlaying()) ChaseLayer->Stop();
  // A later chase fades in from nothing and gets its sting again.
  chaseLevel_ = 0;
  chasing_ = false;
}
