#include "scenes/HintPictures.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/gtc/constants.hpp>

#include "core/GameManager.h"
#include "level/GamePlayHandler.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "scenes/World.h"
#include "ui/UIManager.h"

namespace {

struct Bounds {
  glm::vec3 min{1e9f};
  glm::vec3 max{-1e9f};
  bool empty() const { return min.x > max.x; }
  glm::vec3 centre() const { return (min + max) * 0.5f; }
  float radius() const { return 0.5f * glm::length(max - min); }
};

// The world box of what the object and its children draw.
void Gather(const engine::GameObject& object, const glm::mat4& parent, Bounds& bounds) {
  if (!object.activeInHierarchy()) return;
  const glm::mat4 world = parent * object.transform().LocalMatrix();
  for (const auto& component : object.components())
    if (const auto* mesh = dynamic_cast<const engine::MeshRenderer*>(component.get()); mesh && mesh->enabled)
      for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 unit((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f);
        const glm::vec3 p(world * glm::vec4(unit * mesh->size, 1));
        bounds.min = glm::min(bounds.min, p);
        bounds.max = glm::max(bounds.max, p);
      }
  for (const engine::Transform* child : object.transform().children()) Gather(child->gameObject(), world, bounds);
}

glm::mat4 ParentWorld(const engine::GameObject& object) {
  const engine::Transform* parent = object.transform().parent();
  return parent ? parent->WorldMatrix() : glm::mat4(1.0f);
}

// Whether the area the object stands in (house, street or shop, side by side along x) is shown:
// a picture taken while it is not would show the object against nothing.
bool AreaShown(const engine::Engine& engine, const engine::GameObject& object) {
  static constexpr const char* kAreas[] = {world::kHouse, world::kStreet, world::kShop};
  const long index = std::lround(object.transform().position().x / world::kAreaSpacing);
  const engine::GameObject* area = engine.FindByPath(kAreas[std::clamp(index, 0L, 2L)]);
  return area && area->activeInHierarchy();
}

constexpr int kDirections = 16;
constexpr float kLookDown = 0.42f;  // rise of the eye per metre out: about 23 degrees down

}  // namespace

std::vector<std::string> HintTargets(const Walkthrough& walkthrough) {
  std::vector<std::string> targets;
  std::string looked;
  for (const WalkStep& step : walkthrough) {
    if (step.kind == WalkStep::Kind::Look) looked = step.path;
    if (step.kind == WalkStep::Kind::Tap) targets.push_back(looked);
  }
  return targets;
}

float DrawnRadius(const engine::GameObject& target) {
  Bounds bounds;
  Gather(target, ParentWorld(target), bounds);
  return bounds.empty() ? 0.3f : std::clamp(bounds.radius(), 0.05f, 4.0f);
}

engine::PictureView HintViewOf(const engine::Engine& engine, const engine::GameObject& target, glm::vec3 player) {
  // A small thing shows with a piece of the room around it; a big one fills most of the view.
  const float distance = std::clamp(0.9f + DrawnRadius(target) * 2.6f, 1.4f, 10.0f);
  return ClearViewOf(engine, target, player, distance);
}

engine::PictureView ClearViewOf(const engine::Engine& engine, const engine::GameObject& target, glm::vec3 player,
                                float distance) {
  Bounds bounds;
  Gather(target, ParentWorld(target), bounds);
  const glm::vec3 centre = bounds.empty() ? target.transform().position() : bounds.centre();
  const float radius = bounds.empty() ? 0.3f : std::clamp(bounds.radius(), 0.05f, 4.0f);
  distance = std::max(distance, radius + 0.1f);

  glm::vec3 towardPlayer = player - centre;
  towardPlayer.y = 0;
  towardPlayer = glm::length(towardPlayer) > 0.01f ? glm::normalize(towardPlayer) : glm::vec3(0, 0, -1);

  // A flat thing (a map on a wall, a door) is seen face on, from whichever face is clear.
  const glm::vec3 extent = bounds.empty() ? glm::vec3(1) : bounds.max - bounds.min;
  const bool flat = std::min(extent.x, extent.z) < 0.3f * std::max(extent.x, extent.z);
  const glm::vec3 faceAxis = extent.x < extent.z ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);

  const engine::PhysicsWorld* physics = engine.physics();
  float bestScore = -1e9f;
  glm::vec3 bestEye = centre + (towardPlayer + glm::vec3(0, kLookDown, 0)) * distance;
  for (int i = 0; i < kDirections; ++i) {
    const float angle = glm::two_pi<float>() * static_cast<float>(i) / kDirections;
    const glm::vec3 across(std::sin(angle), 0, std::cos(angle));
    // From above first; lower when an awning or a shelf overhead is in the way.
    for (const float rise : {kLookDown, kLookDown * 0.3f}) {
      const glm::vec3 out = glm::normalize(across + glm::vec3(0, rise, 0));
      // From the target's middle (what it lies in or on does not count, as a ray from inside a
      // shape does not hit it), a little farther than the eye: the eye wants room behind it.
      const float reach = distance + 0.5f;
      float free = reach;
      engine::RaycastHit hit;
      if (physics && physics->Raycast(centre, out, reach, hit)) free = hit.distance;
      // Never beyond what the ray met, even when that leaves the eye close.
      const float eyeAt = std::min(std::max(radius + 0.3f, std::min(distance, free - 0.5f)), free - 0.15f);
      const float seen = eyeAt / distance;  // 1 when the eye stands where it wants
      const glm::vec3 eye = centre + out * eyeAt;
      const float score = seen * 4 + glm::dot(across, towardPlayer) +
                          (flat ? 2 * std::abs(glm::dot(across, faceAxis)) : 0) + (rise == kLookDown ? 0.3f : 0);
      if (score > bestScore) {
        bestScore = score;
        bestEye = eye;
      }
    }
  }
  engine::PictureView view;
  view.eye = bestEye;
  view.target = centre;
  view.fieldOfViewDegrees = 60;
  view.width = 640;
  view.height = 360;
  view.exposure = 1.5f;
  return view;
}

const engine::BehaviourClass& HintPictures::Class() const {
  static const auto cls = ENGINE_BEHAVIOUR(HintPictures);
  return cls;
}

// Shown by the purchase, before it sets the image: the record's picture is in place in time.
void HintPictures::OnEnable() { PictureForCurrentCheckpoint(); }

void HintPictures::Update() { PictureForCurrentCheckpoint(); }

void HintPictures::PictureForCurrentCheckpoint() {
  GamePlayHandler* controller = GamePlayHandler::instance.Get();
  if (!controller || !GameManager::instance) return;
  const int level = GameManager::instance->LevelSelected;
  if (level < 0 || static_cast<std::size_t>(level) >= controller->levels.size()) return;
  if (level != level_) {
    level_ = level;
    tried_ = {};
    const std::optional<Walkthrough> walkthrough = WalkthroughOf(level);
    targets_ = walkthrough ? HintTargets(*walkthrough) : std::vector<std::string>{};
  }
  Levels& record = controller->levels[static_cast<std::size_t>(level)];
  const int k = controller->CheckPoint;
  if (k < 0 || k >= kHintsPerLevel || static_cast<std::size_t>(k) >= record.HintImg.size() ||
      static_cast<std::size_t>(k) >= targets_.size() || tried_[static_cast<std::size_t>(k)])
    return;
  const engine::GameObject* target = engine().FindByPath(targets_[static_cast<std::size_t>(k)]);
  // Taken once the player has come into the target's area, with the room around it drawn.
  if (target && !AreaShown(engine(), *target)) return;
  tried_[static_cast<std::size_t>(k)] = true;
  if (!target || !record.HintImg[static_cast<std::size_t>(k)]) return;
  const glm::vec3 player =
      controller->Player ? controller->Player->transform().position() : target->transform().position();
  engine::Renderer* renderer = engine().renderer();
  std::optional<engine::Picture> picture =
      renderer ? renderer->RenderPicture(HintViewOf(engine(), *target, player)) : std::nullopt;
  if (!picture) return;  // nothing draws here: the painted placeholder stays

  engine::Sprite& drawn = drawn_[static_cast<std::size_t>(k)];
  const engine::Sprite* placeholder = record.HintImg[static_cast<std::size_t>(k)];
  drawn = *placeholder;
  drawn.picture = std::make_shared<const engine::Picture>(std::move(*picture));
  record.HintImg[static_cast<std::size_t>(k)] = &drawn;
  if (UIManager::instance && UIManager::instance->HintImg && UIManager::instance->HintImg->sprite == placeholder)
    UIManager::instance->HintImg->sprite = &drawn;
}
