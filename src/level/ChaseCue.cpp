/*
 * Watches the enemy's state each frame and turns the step into a chase into one timed cue. cueAt_
 * holds the start time and doubles as the running flag, negative meaning idle. Begin sets it, and
 * Update then drives the red fade and the shake from the same elapsed time until both are over.
 * The camera's resting place is saved when a shake begins and put back by StopShake.
 */
#include "level/ChaseCue.h"

#include <cmath>

#include "core/PlayerSettings.h"
#include "level/EnemyWandering.h"
#include "level/GamePlayHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/Services.h"
#include "platform/player/FirstPersonController.h"

const engine::BehaviourClass& ChaseCue::Class() const {
  static const auto cls = ENGINE_BEHAVIOUR(ChaseCue);
  return cls;
}

// Unscaled: the cue plays at the same pace in the last level's slow motion.
double ChaseCue::Now() const { return engine().time().unscaledTime; }

// A missing or inactive enemy or player, or a disabled wandering component, counts as not chasing.
bool ChaseCue::Chasing() const {
  const GamePlayHandler* controller = GamePlayHandler::instance.Get();
  const engine::GameObject* enemy = controller ? controller->Enemy : nullptr;
  const auto* wandering = enemy && enemy->activeInHierarchy() ? enemy->GetComponent<EnemyWandering>() : nullptr;
  const engine::GameObject* player = controller ? controller->Player : nullptr;
  return wandering && wandering->enabled() && player && player->activeInHierarchy() &&
         wandering->currentState == EnemyWandering::EnemyStates::Chasing;
}

void ChaseCue::Update() {
  const bool chasing = Chasing();
  if (chasing && !wasChasing_) Begin();
  wasChasing_ = chasing;
  if (cueAt_ < 0) return;
  const double since = Now() - cueAt_;
  if (Vignette) {
    // Up at once, then fading out: a pulse, not a filter over the whole chase.
    const double left = 1.0 - since / kPulseSeconds;
    // Linear fade: 0.45 s into the 0.9 s pulse the alpha is 0.5.
    Vignette->color.a = static_cast<float>(std::max(0.0, left));
    Vignette->gameObject().SetActive(left > 0);
  }
  if (shaking_) Shake(since);
  // The shake must have ended too, because Update stops calling Shake once cueAt_ is negative and
  // the camera would stay off its place.
  if (since >= kPulseSeconds && !shaking_) cueAt_ = -1;
}

void ChaseCue::Begin() {
  cueAt_ = Now();
  // Comes before rest_ is read again; otherwise a cue restarted in mid-shake would save a
  // displaced camera as its resting place.
  StopShake();
  if (engine().services().store.GetInt(settings::kReducedMotion.key, settings::kReducedMotion.fallback) != 0) return;
  const GamePlayHandler* controller = GamePlayHandler::instance.Get();
  auto* walker =
      controller && controller->Player ? controller->Player->GetComponent<engine::FirstPersonController>() : nullptr;
  engine::Transform* view = walker ? walker->view() : nullptr;
  if (!view) return;
  view_ = engine::Ref<engine::GameObject>(view->gameObject());
  rest_ = view->localPosition;
  shaking_ = true;
}

void ChaseCue::Shake(double since) {
  engine::GameObject* view = view_.Get();
  if (!view || since >= kShakeSeconds) return StopShake();
  // A few quick swings that die away.
  const auto t = static_cast<float>(since);
  const float fade = 1.0f - t / static_cast<float>(kShakeSeconds);
  // Different rates keep the two axes from swinging together. Halfway through, fade is 0.5 and
  // each axis moves at most 0.0175.
  const glm::vec3 offset{std::sin(t * 71.0f), std::sin(t * 53.0f + 1.3f), 0};
  view->transform().localPosition = rest_ + offset * (kShakeMetres * fade);
}

void ChaseCue::StopShake() {
  // rest_ is meaningful only during a shake, so at other times the camera is left alone.
  if (engine::GameObject* view = view_.Get(); view && shaking_) view->transform().localPosition = rest_;
  shaking_ = false;
  view_.Reset();
}

void ChaseCue::OnDisable() {
  StopShake();
  if (Vignette) Vignette->gameObject().SetActive(false);
  cueAt_ = -1;
}
