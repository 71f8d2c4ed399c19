#pragma once
// The people and templates of the gameplay scene: the player, the body shown when caught, the
// enemy, the star and its pick-up effect, the footprint trail, the location triggers and the
// cameras and timer the controller switches.

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

class GamePlayHandler;

namespace actors {

inline constexpr float kPlayerCentreHeight = 0.92f;  // the capsule's centre above the floor
// Up a kerb, never onto a table: with the capsule's round foot the player climbs an edge up to
// this plus radius × (1 − cos slope limit), about 0.3 m, and the lowest furniture stands 0.4 m.
inline constexpr float kPlayerStepOffset = 0.2f;
inline constexpr float kEyeAboveCentre = 0.7f;
inline constexpr int kEnemyWaypointCount = 8;  // every patrolling level gives exactly this many
inline constexpr float kPlayerCameraDepth = 0;
inline constexpr float kLocationCameraDepth = 5;
inline constexpr float kCutSceneCameraDepth = 10;
inline constexpr float kCaughtCameraDepth = 20;

engine::GameObject& Player(engine::Engine& e);
// The player's body for the caught sequence, with the camera that films it.
engine::GameObject& CaughtBody(engine::Engine& e);
// `rest` fills his way-points until the level's own replace them.
engine::GameObject& Enemy(engine::Engine& e, engine::GameObject& player, engine::Transform& rest);
engine::Prefab StarTemplate();
engine::Prefab StarPickParticle();
void FootStepSpawner(engine::Engine& e, const glm::vec3& position);
// The exits between the areas, under the areas they leave from.
void LocationTriggers(engine::Engine& e);
engine::GameObject& LocationChangeCamera(engine::Engine& e);
engine::GameObject& Timer(engine::Engine& e);

}  // namespace actors
