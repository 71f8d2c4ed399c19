// The goal objects of every level in the real gameplay scene: each is there, kit-made where it is a
// small thing to find, with a collider that a look at it hits first; and a taken star's sparkle
// dies away instead of hanging in the air.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "level/GamePlayHandler.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Particles.h"
#include "scenes/GamePlaySteps.h"
#include "support/GameHarness.h"

namespace {

using engine::GameObject;

bool Within(const GameObject& hit, const GameObject& goal) {
  for (const engine::Transform* t = &hit.transform(); t; t = t->parent())
    if (&t->gameObject() == &goal) return true;
  return false;
}

void EachActive(GameObject& object, const std::function<void(GameObject&)>& visit) {
  if (!object.activeInHierarchy()) return;
  visit(object);
  for (engine::Transform* child : object.transform().children()) EachActive(child->gameObject(), visit);
}

TEST(GoalObjects, EveryLevelsGoalObjectsAreThereAndALookAtThemHitsThem) {
  for (int level = 0; level < 10; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    TempFolder folder;
    GameHarness game(folder.Path());
    game.OpenLevel(level);
    game.Frames(2);
    gameplay_steps::SkipOpening(game);
    game.Frames(2);
    const Levels& record = GamePlayHandler::instance->levels.at(static_cast<std::size_t>(level));
    const glm::vec3 start = record.PlayerPos->position();
    std::vector<GameObject*> goals;
    for (const engine::Ref<GameObject>& pickAble : record.PickAble) goals.push_back(pickAble.Get());
    goals.insert(goals.end(), record.Interactable.begin(), record.Interactable.end());
    ASSERT_FALSE(goals.empty());
    for (GameObject* goal : goals) {
      ASSERT_NE(goal, nullptr);
      SCOPED_TRACE(goal->name);
      const auto* mesh = goal->GetComponent<engine::MeshRenderer>();
      if (std::find(record.PickAble.begin(), record.PickAble.end(), goal) != record.PickAble.end()) {
        ASSERT_NE(mesh, nullptr);
        EXPECT_NE(mesh->model, nullptr) << "a small thing to find is modelled, not a block";
      }
      // Goals of an area the level reaches later are checked with that area shown.
      engine::Transform* area = &goal->transform();
      while (area->parent()) area = area->parent();
      if (!area->gameObject().activeSelf()) {
        area->gameObject().SetActive(true);
        game.Frames(1);
      }
      // A look from a metre outside its collider, on the side the player comes from, finds it first.
      const auto* box = goal->GetComponentInChildren<engine::BoxCollider>();
      ASSERT_NE(box, nullptr) << "no collider";
      const engine::Transform& at = box->transform();
      const glm::vec3 centre = at.position() + at.rotation() * box->center;
      glm::vec3 towardStart = start - centre;
      towardStart.y = 0;
      const float reach = 0.5f * glm::length(glm::vec2(box->size.x, box->size.z)) + 1.0f;
      engine::RaycastHit hit;
      const auto* physics = game.engine().physics();
      ASSERT_NE(physics, nullptr);
      bool found = false;
      glm::vec3 eye{0.0f};
      // From the side the player comes from, or failing that from any side: a door is used from
      // its face, a prop on a shelf from the room.
      for (const glm::vec3 side : {glm::normalize(towardStart), glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0),
                                   glm::vec3(0, 0, 1), glm::vec3(0, 0, -1)}) {
        eye = centre + side * reach + glm::vec3(0, 0.2f, 0);
        for (const glm::vec3 aim : {centre, centre + glm::vec3(0, -0.05f, 0), centre + glm::vec3(0, 0.3f, 0)})
          if (!found && physics->Raycast(eye, glm::normalize(aim - eye), 3.5f, hit) && hit.gameObject &&
              Within(*hit.gameObject, *goal))
            found = true;
        if (found) break;
      }
      EXPECT_TRUE(found) << "at " << centre.x << "," << centre.y << "," << centre.z << " from " << eye.x << "," << eye.z
                         << " hit " << (hit.gameObject ? hit.gameObject->name : "nothing");
    }
  }
}

TEST(GoalObjects, ATakenStarsSparkleIsGoneWithinTwoSeconds) {
  TempFolder folder;
  GameHarness game(folder.Path());
  game.OpenLevel(0);
  game.Frames(2);
  gameplay_steps::SkipOpening(game);
  engine::ParticleSystems particles;
  const auto step = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      game.Frames(1);
      std::vector<const engine::ParticleEffect*> effects;
      for (GameObject* root : game.engine().Roots())
        EachActive(*root, [&](GameObject& o) {
          if (const auto* e = o.GetComponent<engine::ParticleEffect>()) effects.push_back(e);
        });
      particles.Update(effects, 1.0 / 60);
    }
  };
  std::vector<glm::vec3> spots;
  for (GameObject* root : game.engine().Roots())
    if (root->name == "Star(Clone)") spots.push_back(root->transform().position());
  ASSERT_GE(spots.size(), 2u);
  GameObject& player = *GamePlayHandler::instance->Player;
  // Two stars a moment apart: the second burst's removal is the one the controller tracks.
  for (std::size_t i = 0; i < 2; ++i) {
    player.transform().SetPosition(spots[i]);
    step(30);
  }
  const int taken = GamePlayHandler::instance->StarsCollected;
  ASSERT_EQ(taken, 2);
  step(120);
  int near = 0;
  for (const engine::ParticleLook& p : particles.Looks())
    for (std::size_t i = 0; i < 2; ++i) near += glm::distance(p.position, spots[i]) < 2.0f ? 1 : 0;
  EXPECT_EQ(near, 0) << "sparkles still hang where the stars were taken";
}

}  // namespace
