/*
 * Plays the level from outside by object path: it presses the use button, turns the player towards
 * an object or walks the player to it. Functions that return a string give an empty one on success
 * and the reason otherwise. A walk starts with Begin, which plans a way over the navmesh; Step is
 * then called once a frame and steers through the first-person controller until it returns
 * something other than Walking. The player counts as controllable only while its object is active
 * in the hierarchy.
 */
#include "scenes/GamePlayPilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "level/GamePlayHandler.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/CharacterController.h"
#include "platform/player/FirstPersonController.h"
#include "platform/ui/Button.h"
#include "scenes/GamePlayHud.h"

namespace pilot {

namespace {

constexpr float kCornerReached = 0.2f;
constexpr float kTurnDegreesPerSecond = 720.0f;
constexpr float kWalkWhileTurningBelow = 35.0f;  // degrees off course still walked at full pace
constexpr double kStuckSeconds = 1.5;
// Counted over the whole walk, not per obstacle: the fourth time the player gets stuck ends it.
constexpr int kMaxReplans = 3;
// Rings around the object where a standing place is looked for, nearest first.
constexpr float kRingRadii[] = {0.0f, 0.5f, 0.9f, 1.3f, 1.8f, 2.4f, 3.0f};
constexpr int kRingPoints = 12;

// Leaves height out, because the player's position is the capsule's centre while path corners lie
// on the floor and targets at any height.
float Horizontal(const glm::vec3& a, const glm::vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

float PathLength(const std::vector<glm::vec3>& path) {
  float length = 0;
  for (std::size_t i = 1; i < path.size(); ++i) length += glm::distance(path[i - 1], path[i]);
  return length;
}

// The player when it is in the player's control, else null with the reason.
engine::GameObject* ActivePlayer(std::string& why) {
  if (!GamePlayHandler::instance || !GamePlayHandler::instance->Player) {
    why = "needs the gameplay scene's player";
    return nullptr;
  }
  engine::GameObject* player = GamePlayHandler::instance->Player;
  if (!player->activeInHierarchy()) {
    why = "the player is not in control (a cut-scene or a panel holds the level)";
    return nullptr;
  }
  return player;
}

// Paths start on the floor, so half the capsule's height is taken off its centre; 0.9 stands in
// when there is no character controller.
glm::vec3 FeetOf(engine::GameObject& player) {
  const auto* body = player.GetComponent<engine::CharacterController>();
  return player.transform().position() - glm::vec3(0, body ? body->height * 0.5f : 0.9f, 0);
}

}  // namespace

std::string Tap(engine::Engine& e) {
  engine::GameObject* object = e.FindByPath(hud::kUseButton);
  auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
  if (!button) return "tap: there is no use button (needs the gameplay scene)";
  // A button that a player could not click is refused with its reason, not pressed anyway.
  if (const std::string why = button->WhyNotClickable("the use button"); !why.empty()) return "tap: refused, " + why;
  button->Press();
  return {};
}

std::string InControl(engine::Engine& /*e*/) {
  std::string why;
  // Only the reason matters here; it stays empty when the player is in control.
  ActivePlayer(why);
  return why;
}

std::string Look(engine::Engine& e, const std::string& path) {
  engine::GameObject* target = e.FindByPath(path);
  if (!target) return "look " + path + ": no such object";
  std::string why;
  engine::GameObject* player = ActivePlayer(why);
  if (!player) return "look " + path + ": " + why;
  auto* controller = player->GetComponent<engine::FirstPersonController>();
  if (!controller) return "look " + path + ": the player has no first-person controller";
  controller->LookAt(target->transform().position());
  return {};
}

std::string Walk::Begin(engine::Engine& e, const std::string& path) {
  path_ = path;
  engine::GameObject* target = e.FindByPath(path);
  if (!target) return "walk " + path + ": no such object";
  // Read once, so a target that moves later is not followed.
  target_ = target->transform().position();
  startedAt_ = lastProgressAt_ = e.time().time;
  frames_ = 0;
  replans_ = 0;
  if (std::string why = Plan(e); !why.empty()) return "walk " + path + ": " + why;
  return {};
}

// The shortest way to the nearest place beside the object where the player can stand.
std::string Walk::Plan(engine::Engine& e) {
  // Tries the rings from the inside out and stops at the first one that yields a complete path,
  // taking the shortest way within that ring. Comparing walking lengths favours the side the
  // player can reach directly over one behind a wall.
  std::string why;
  engine::GameObject* player = ActivePlayer(why);
  if (!player) return why;
  const engine::NavMesh* mesh = e.navigation() ? e.navigation()->navMesh() : nullptr;
  if (!mesh) return "there is no navmesh";
  const glm::vec3 feet = FeetOf(*player);
  std::vector<glm::vec3> best;
  float bestLength = std::numeric_limits<float>::max();
  for (const float radius : kRingRadii) {
    // At radius 0 all points coincide, so one is enough; the other rings are probed every 30
    // degrees.
    const int points = radius == 0 ? 1 : kRingPoints;
    for (int i = 0; i < points; ++i) {
      const float angle = 2.0f * glm::pi<float>() * static_cast<float>(i) / static_cast<float>(points);
      const glm::vec3 probe{target_.x + radius * std::cos(angle), feet.y, target_.z + radius * std::sin(angle)};
      glm::vec3 standing;
      // The small search keeps to the player's floor, not the top of a table or a wall.
      if (!mesh->SamplePosition(probe, 0.35f, standing)) continue;
      std::vector<glm::vec3> way = mesh->FindPath(feet, standing);
      if (way.empty() || glm::distance(way.back(), standing) > 0.1f) continue;  // an island, or cut short
      const float length = PathLength(way);
      if (length < bestLength) {
        bestLength = length;
        best = std::move(way);
      }
    }
    if (!best.empty()) break;
  }
  if (best.empty()) return "no path from the player to it on the navmesh";
  corners_ = std::move(best);
  next_ = 0;
  // Both have to match the present position, or the next Step would take the difference for a
  // sudden move.
  lastPosition_ = previousFrame_ = player->transform().position();
  return {};
}

// Clears the move input so the player does not walk on after the walk has ended.
Walk::Progress Walk::Fail(engine::Engine& e, std::string why) {
  std::string ignored;
  if (engine::GameObject* player = ActivePlayer(ignored))
    if (auto* controller = player->GetComponent<engine::FirstPersonController>()) controller->SetMoveInput({0, 0});
  (void)e;
  error_ = "walk " + path_ + ": " + std::move(why);
  return Progress::Failed;
}

Walk::Progress Walk::Step(engine::Engine& e) {
  std::string why;
  engine::GameObject* player = ActivePlayer(why);
  // Kept apart from Failed, and error_ is not set: a cut-scene or a panel may have taken over
  // because of the walk itself.
  if (!player) return Progress::PlayerGone;
  auto* controller = player->GetComponent<engine::FirstPersonController>();
  if (!controller) return Fail(e, "the player has no first-person controller");
  if (!controller->enabled()) return Fail(e, "the player cannot move (the level is over)");
  const glm::vec3 position = player->transform().position();
  const double now = e.time().time;
  // A jump too large for one frame of walking means the player was put elsewhere, so the planned
  // corners no longer apply. previousFrame_ keeps its old value, so the walk has to be begun
  // again.
  if (glm::distance(position, previousFrame_) > kMovedDistance) {
    controller->SetMoveInput({0, 0});
    return Progress::Moved;
  }
  previousFrame_ = position;

  const float distance = Horizontal(position, target_);
  while (next_ < corners_.size() && Horizontal(position, corners_[next_]) < kCornerReached) ++next_;
  // Running out of corners counts as arrival too, since the standing place may lie on a ring up to
  // 3 m from the object.
  if (distance <= kArrivalDistance || next_ >= corners_.size()) {
    controller->SetMoveInput({0, 0});
    return Progress::Arrived;
  }
  // The frame count ends the walk even if game time barely advances.
  if (now - startedAt_ > kTimeLimitSeconds || ++frames_ > kFrameLimit)
    return Fail(e, "not there after 30 s of game time or " + std::to_string(kFrameLimit) + " frames");
  // Walked into something (a closed door, furniture the mesh does not know): plan again from here.
  if (Horizontal(position, lastPosition_) > 0.1f) {
    // Progress is measured from this anchor, which moves only after more than 0.1 m; slow walking
    // therefore still adds up, while jitter on the spot does not.
    lastPosition_ = position;
    lastProgressAt_ = now;
  } else if (now - lastProgressAt_ > kStuckSeconds) {
    if (++replans_ > kMaxReplans) return Fail(e, "the player is stuck on the way");
    if (std::string planned = Plan(e); !planned.empty()) return Fail(e, planned);
    lastProgressAt_ = now;
  }

  const glm::vec3 toCorner = corners_[next_] - position;
  // Yaw 0 looks along +z and 90 along +x, hence x before z.
  const float wanted = glm::degrees(std::atan2(toCorner.x, toCorner.z));
  // Takes the short way round: wanted -170 with a yaw of 170 gives -340, which becomes 20.
  const float off = std::remainder(wanted - controller->yawDegrees(), 360.0f);
  // At 1/60 s the limit is 720 / 60 = 12 degrees a step. The lower bound on the time keeps the
  // player turning when deltaTime is 0.
  const float maxTurn = kTurnDegreesPerSecond * static_cast<float>(std::max(e.time().deltaTime, 1.0 / 60.0));
  controller->AddLook(std::clamp(off, -maxTurn, maxTurn), 0);
  // Slows to a quarter while facing well off course, so the player does not swing wide of the
  // corner.
  controller->SetMoveInput({0, std::abs(off) < kWalkWhileTurningBelow ? 1.0f : 0.25f});
  return Progress::Walking;
}

}  // namespace pilot
