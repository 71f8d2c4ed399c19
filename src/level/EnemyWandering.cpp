/*
 * Drives the enemy through patrol, chase and catch by giving a navigation agent speeds and
 * destinations. Start chooses the mode: with chk he patrols and chases a player who comes within
 * range, with chk1 he pursues from any distance. Each frame Update measures the distance,
 * StepState sets the state and gives the orders, and ReportState traces a change. With both flags
 * down Update does nothing, and EnemySounds reads the same flags and state to choose its sounds.
 */
#include "level/EnemyWandering.h"

#include <cmath>

#include <glm/glm.hpp>

#include "core/GameManager.h"
#include "level/GamePlayHandler.h"
#include "level/LevelFacts.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "sound/AudioClipsSource.h"
#include "sound/SoundManager.h"

const engine::BehaviourClass& EnemyWandering::Class() const {
  static const auto cls = ENGINE_BEHAVIOUR(EnemyWandering, SetDestination, StandStill);
  return cls;
}

void EnemyWandering::Start() {
  enemy = gameObject().GetComponent<engine::Rigidbody>();
  agent = gameObject().GetComponent<engine::NavMeshAgent>();
  // The player the enemy hunts, when the scene left it to the gameplay controller.
  if (!objectToChase && GamePlayHandler::instance && GamePlayHandler::instance->Player)
    objectToChase = &GamePlayHandler::instance->Player->transform();

  const int level = GameManager::instance->LevelSelected;
  // Pursuit needs neither way-points nor the repeating decision, since StepState renews the
  // destination every frame; hence the early return.
  if (levelfacts::Of(level).pursuitOnly) {
    chk = false;
    chk1 = true;
    return;
  }

  // at() throws when the level has no record.
  const auto& points = GamePlayHandler::instance->levels.at(static_cast<std::size_t>(level)).EnemyWaypoints;
  if (points.size() > waypoints.size())
    engine().log.Warning("The enemy holds " + std::to_string(waypoints.size()) + " way-points; level " +
                         std::to_string(level) + " has " + std::to_string(points.size()) + ", the rest are left out.");
  // Slots beyond the level's own points keep what they held: with three points, only slots 0 to 2
  // are overwritten.
  for (std::size_t i = 0; i < points.size() && i < waypoints.size(); ++i) waypoints[i] = points[i];

  InvokeRepeating(&EnemyWandering::SetDestination, kFirstDecisionDelay, decisionDelay);
  if (currentState == EnemyStates::Patrolling && CurrentWaypoint()) MoveTo(CurrentWaypoint()->position());
}

void EnemyWandering::Update() {
  if ((!chk && !chk1) || !objectToChase) return;
  const glm::vec3 position = transform().position();
  const float d = glm::distance(position, objectToChase->position());
  StepState(position, d);
  ReportState(d);
}

void EnemyWandering::StepState(const glm::vec3& position, float d) {
  if (chk) {
    // Tested before the catch, so a player who is out of play cannot be caught. Both limits are
    // strict: at exactly kChaseRadius or kCatchRadius he still chases.
    if (d > kChaseRadius || !PlayerInPlay()) {
      Patrol(position);
    } else if (d < kCatchRadius) {
      currentState = EnemyStates::Caught;
      // Lowering the flag ends this mode's steps, so CaughtActions does not run again on the next
      // frame.
      chk = false;
      CaughtActions();
    } else {
      currentState = EnemyStates::Chasing;
      SetSpeed(kChaseSpeed);
      MoveTo(objectToChase->position());
    }
    return;
  }

  // Set before the tests below, so in this mode the state stays at chasing even while he stands
  // with nobody to pursue.
  currentState = EnemyStates::Chasing;
  if (!PlayerInPlay()) {
    // Nobody to pursue: he stands where he is.
    MoveTo(position);
    return;
  }
  if (d < kCatchRadius) {
    currentState = EnemyStates::Caught;
    chk1 = false;
    CaughtActions();
    return;
  }
  Trigger("Walk");
  SetSpeed(kPursuitSpeed);
  MoveTo(objectToChase->position());
}

void EnemyWandering::ReportState(float distance) {
  const int state = static_cast<int>(currentState);
  // Runs every frame but emits one trace line for each change of state.
  if (state == reportedState_) return;
  reportedState_ = state;
  static constexpr const char* kNames[] = {"patrol", "chase", "caught"};
  // Centimetres are plenty, and keep the line short.
  const auto cm = [](float metres) { return std::round(static_cast<double>(metres) * 100.0) / 100.0; };
  const glm::vec3 at = transform().position();
  // The state's number indexes kNames, so the names must stay in the order of the enum's values.
  engine().trace.Emit("enemy",
                      {{"state", kNames[state]}, {"distance", cm(distance)}, {"at", {cm(at.x), cm(at.y), cm(at.z)}}});
}

// Needs objectToChase to be set, which Update has tested. Without a controller an active player is
// in play; with one, the level's result must also still be open.
bool EnemyWandering::PlayerInPlay() const {
  if (!objectToChase->gameObject().activeInHierarchy()) return false;
  const GamePlayHandler* controller = GamePlayHandler::instance.Get();
  return !controller || controller->result() == GamePlayHandler::Result::Open;
}

void EnemyWandering::Patrol(const glm::vec3& position) {
  currentState = EnemyStates::Patrolling;
  SetSpeed(kPatrolSpeed);
  Trigger("Walk");
  if (waypoints.empty()) return;
  // A missing way-point counts as reached, so the patrol goes on to the next one.
  const engine::Transform* target = CurrentWaypoint();
  if (!target || glm::distance(position, target->position()) <= kWaypointReached) {
    // Moves on by one slot at most in a frame and wraps round: with four slots, 3 is followed by
    // 0. If the next slot is empty, the old destination stands until the following frame skips it.
    ++currentWaypoint;
    if (currentWaypoint >= static_cast<int>(waypoints.size())) currentWaypoint = 0;
  }
  if (const engine::Transform* next = CurrentWaypoint()) MoveTo(next->position());
}

void EnemyWandering::CaughtActions() {
  // The catch decides the level: an ending a checkpoint has scheduled is not played.
  if (GamePlayHandler::instance) GamePlayHandler::instance->EndsAs(GamePlayHandler::Result::Lost);
  if (const AudioClipsSource* clips = AudioClipsSource::Instance.Get())
    if (SoundManager* sounds = SoundManager::instance(engine())) sounds->StopBackgroundMusic(clips->GamePlayClip);
  Trigger("Caught");
  // His own position as destination cancels the way he still had to go.
  if (agent) MoveTo(agent->transform().position());
  if (GamePlayHandler::instance && GamePlayHandler::instance->PlayerToShowAnimation)
    GamePlayHandler::instance->PlayerToShowAnimation->SetActive(true);
}

void EnemyWandering::SetDestination() {
  // During a chase the timer renews the destination; in other states it freezes the rigidbody
  // instead and leaves steering to Patrol.
  if (currentState == EnemyStates::Chasing) {
    Trigger("Walk");
    if (objectToChase) MoveTo(objectToChase->position());
    return;
  }
  if (enemy) enemy->constraints = engine::FreezeAll;
}

engine::Transform* EnemyWandering::CurrentWaypoint() const {
  // An index out of range reads as a missing way-point, the same as an empty slot, so callers
  // handle one case.
  if (currentWaypoint < 0 || currentWaypoint >= static_cast<int>(waypoints.size())) return nullptr;
  return waypoints[static_cast<std::size_t>(currentWaypoint)];
}

void EnemyWandering::MoveTo(const glm::vec3& target) const {
  // Without an agent the order is dropped and he stays where he is.
  if (agent) agent->SetDestination(target);
}

void EnemyWandering::SetSpeed(float speed) const {
  if (agent) agent->speed = speed;
}

void EnemyWandering::Trigger(const char* name) const {
  if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->SetTrigger(name);
}

void EnemyWandering::StandStill() {
  chk = false;
  chk1 = false;
  // The agent is a separate component and would walk on to its last destination after this one is
  // disabled. currentState is left alone, so stopping this way does not count as a catch.
  if (agent) agent->SetDestination(transform().position());
  SetEnabled(false);
}
