/*
 * Builds a small walkable scene in which a spawner sends footprint walkers towards listed targets,
 * and gives tests a view of the walkers alive. TrailScene installs the shared floor, fills the
 * level record with placed targets and then adds the spawner, which holds the walker template.
 * Nothing runs until a test advances frames through the scene, so active flags, names and the
 * checkpoint counter can be changed after construction and still be seen by the first frame.
 * Walkers are looked up afresh on each call, since they come and go.
 */
#pragma once
// A level 0 or 1 scene with a floor, a footprint spawner and the level's targets.

#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "level/FootPrintMovement.h"
#include "level/InstantiateFootSteps.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/render/MeshRenderer.h"
#include "support/GameplayFixture.h"

namespace gameplay_test {

// Baked on the first call and then shared by the scenes of the same test program, so a test must
// not alter the mesh.
inline std::shared_ptr<engine::NavMesh> TrailFloor() {
  static const auto mesh = [] {
    engine::NavMeshSource source;
    // A box 0.2 high centred at -0.1 has its top at height 0, where targets and spawner stand.
    source.AddBox(glm::translate(glm::mat4(1.0f), glm::vec3(0, -0.1f, 0)), {40, 0.2f, 40});
    return engine::NavMesh::Bake(source, engine::NavMeshSettings{});
  }();
  return mesh;
}

// The walker as the scene's template makes it: an agent and two foot meshes.
inline engine::Prefab FootPrintTemplate() {
  return {"FootPrint", [](engine::GameObject& root) {
            engine::Engine& e = root.engine();
            auto foot = [&](const char* name, float x) {
              engine::GameObject& f = e.CreateObject(name, &root);
              f.transform().localPosition = {x, 0.01f, 0};
              f.AddComponent<engine::MeshRenderer>([](engine::MeshRenderer& m) { m.size = {0.12f, 0.01f, 0.3f}; });
              return &f;
            };
            engine::GameObject* left = foot("Left", -0.1f);
            engine::GameObject* right = foot("Right", 0.1f);
            // Reaches the walking speed of 3.5 within a single frame, so tests can work out
            // distances as speed times time.
            root.AddComponent<engine::NavMeshAgent>([](engine::NavMeshAgent& a) { a.acceleration = 1000; });
            // The callback captures the local foot pointers by reference, so it has to run before
            // this function returns.
            root.AddComponent<FootPrintMovement>([&](FootPrintMovement& f) {
              f.Child0 = left;
              f.Child1 = right;
            });
          }};
}

class TrailScene {
 public:
  // Targets are placed on the floor at the given positions; all start active.
  TrailScene(int level, std::vector<glm::vec3> pickAble, std::vector<glm::vec3> interactable,
             glm::vec3 spawnAt = {0, 0, 0}) {
    navigation->SetNavMesh(TrailFloor());
    scene.manager->LevelSelected = level;
    // The index is not checked, so the level must exist in the game's level list.
    auto& record = scene.game->levels[static_cast<std::size_t>(level)];
    for (const glm::vec3& p : pickAble) record.PickAble.push_back(&Place("PickAble", p));
    for (const glm::vec3& p : interactable) record.Interactable.push_back(&Place("Interactable", p));
    engine::GameObject& spawnPoint = scene.eng.CreateObject("FootSteps");
    spawnPoint.transform().SetPosition(spawnAt);
    spawner = &spawnPoint.AddComponent<InstantiateFootSteps>(
        [](InstantiateFootSteps& s) { s.FootPrint = FootPrintTemplate(); });
  }

  engine::GameObject& Place(const char* name, const glm::vec3& at) {
    engine::GameObject& object = scene.eng.CreateObject(name);
    object.transform().SetPosition(at);
    return object;
  }
  Levels& record() { return scene.game->levels[static_cast<std::size_t>(scene.manager->LevelSelected)]; }
  std::vector<FootPrintMovement*> Walkers() const { return scene.eng.FindObjectsOfType<FootPrintMovement>(); }
  // Null means no walker or more than one, so a non-null result also proves that exactly one is
  // alive.
  FootPrintMovement* Walker() const {
    const auto walkers = Walkers();
    return walkers.size() == 1 ? walkers.front() : nullptr;
  }
  // Null covers a missing walker, several walkers and a walker whose target is gone.
  engine::GameObject* WalkerTarget() const {
    FootPrintMovement* w = Walker();
    return w ? w->Target.Get() : nullptr;
  }

  // The navigation world is built from this scene's engine, so scene has to stay declared first:
  // members are constructed in this order and destroyed in reverse.
  GameplayScene scene;
  std::unique_ptr<engine::NavigationWorld> navigation = std::make_unique<engine::NavigationWorld>(scene.eng);
  InstantiateFootSteps* spawner = nullptr;
};

}  // namespace gameplay_test
