/*
 * Casts a ray from the main camera on each update and passes the outcome to the gameplay
 * controller's Aim hook. Start sets the mask that limits the ray to usable objects.
 */
#include "level/Interactables.h"

#include "core/GameLayers.h"
#include "level/GamePlayHandler.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

const engine::BehaviourClass& Interactables::Class() const {
  static const auto cls = ENGINE_BEHAVIOUR(Interactables);
  return cls;
}

void Interactables::Start() { layer_mask = engine::LayerBit(GameLayer::Interactable); }

void Interactables::Update() {
  // The highlight looks at the layer only; whether a tap counts is the tag's business.
  bool onTarget = false;
  const engine::PhysicsWorld* physics = engine().physics();
  if (const engine::Camera* camera = engine::Camera::Main(engine()); physics && camera) {
    engine::RaycastHit hit;
    const engine::Transform& view = camera->transform();
    onTarget = physics->Raycast(view.position(), view.forward(), rayLength, hit, layer_mask);
  }
  // Also sent without physics or a camera: onTarget is then false, so an earlier highlight is not
  // left on.
  if (const GamePlayHandler* controller = GamePlayHandler::instance.Get()) controller->hooks.Aim(onTarget);
}
