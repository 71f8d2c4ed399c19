/*
 * Build assembles a complete level scene in one go: HUD, world objects, then the controller with a
 * record for each level number. Tests then place the player with Aim or TapAt, which calls the
 * controller's Interact directly, and step frames for delayed effects to run. Results are read
 * back from the trace, the HUD panel and the objects' tags and layers. The object pointers are
 * shared by all the helpers and stay null until Build has run, so it must come first.
 */
#pragma once
// A small gameplay scene on a bare engine with real physics: the real controller, HUD, timer and
// level scripts 0 to 4 (the tests of the later levels add theirs), one box per usable object, and
// a player whose view is the only camera.
// Each test picks the level, adjusts the records before the scene starts, and aims and taps as a
// player would.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/GameData.h"
#include "core/GameLayers.h"
#include "core/GameManager.h"
#include "level/GamePlayHandler.h"
#include "level/Interactables.h"
#include "level/Level0Handler.h"
#include "level/Level1Handler.h"
#include "level/Level2Handler.h"
#include "level/Level3Handler.h"
#include "level/Level4Handler.h"
#include "level/TimeHandler.h"
#include "platform/animation/PlayableDirector.h"
#include "platform/audio/AudioClip.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "sound/AudioClipsSource.h"
#include "sound/SoundManager.h"
#include "support/EngineFixture.h"
#include "support/TestHud.h"
#include "ui/UIManager.h"

namespace gameplay_test {

using engine::GameObject;

// Ten shipped levels plus one the game does not have, whose script a test may supply.
constexpr int kLevelCount = 11;
constexpr double kFrame = engine::testing_engine::kFrameSeconds;
// Where each level's usable objects stand: far apart, so a ray meets only the aimed one.
inline glm::vec3 ObjectSpot(int level, int k) {
  // Levels are 10 apart in x and a level's objects 6 apart in z: level 2, object 1 stands at (20,
  // 1, 16).
  return {10.0f * static_cast<float>(level), 1.0f, 10.0f + 6.0f * static_cast<float>(k)};
}

class MiniGameplay : public engine::testing_engine::EngineFixture {
 protected:
  // gtest constructs a new fixture for each test, so this runs once per test, before any Build.
  MiniGameplay() { SoundManager::ForgetInstance(); }

  // The engine belongs to the base class, so it exists before this member is constructed and is
  // destroyed after it.
  engine::PhysicsWorld physics{eng};
  GameData data = GameData::InitialAsset();
  engine::AudioClip interactClip{"Interact", 0.2}, starClip{"StarsCollect", 0.2}, musicClip{"GamePlay", 60};

  // These are plain pointers to objects the engine created, and this class does not delete them. A
  // second Build overwrites them, so a copy kept from the first scene must not be used afterwards.
  GamePlayHandler* gameplay = nullptr;
  UIManager* hud = nullptr;
  GameObject* player = nullptr;
  GameObject* enemy = nullptr;
  GameObject* house = nullptr;
  GameObject* outside = nullptr;
  GameObject* iceCream = nullptr;
  GameObject* locationCam = nullptr;
  GameObject* timer = nullptr;
  GameObject* leftDoor = nullptr;
  GameObject* rightDoor = nullptr;
  GameObject* mainDoorSprite = nullptr;
  GameObject* miniDoorSprite = nullptr;
  GameObject* closetDoor = nullptr;

  // Scene set-up for `level`; `adjust` may change the records and objects before anything starts.
  void Build(int level, const std::function<void(GamePlayHandler&)>& adjust = {}) {
    eng.SetTimeScale(1);  // as leaving a finished level does
    eng.BuildScene([&] {
      // The managers survive a rebuild, as they survive scene loads in the game.
      if (GameManager::instance) {
        // On a rebuild only the chosen level changes; the clips were set when the managers were
        // first made.
        GameManager::instance->LevelSelected = level;
      } else {
        GameObject& managers = eng.CreateObject("Managers");
        managers.AddComponent<GameManager>([&](GameManager& m) { m.LevelSelected = level; });
        managers.AddComponent<AudioClipsSource>([&](AudioClipsSource& c) {
          c.Interact = &interactClip;
          c.StarsCollect = &starClip;
          c.GamePlayClip = &musicClip;
        });
      }
      // The HUD and world come before the controller because its set-up below copies these
      // pointers by value. Built later, they would reach it as null, or as the previous scene's
      // objects.
      BuildHud();
      BuildWorld();
      GameObject& controller = eng.CreateObject("GamePlayHandler");
      gameplay = &controller.AddComponent<GamePlayHandler>([&](GamePlayHandler& g) {
        g.Gdata = &data;
        g.Player = player;
        g.Enemy = enemy;
        g.PlayerEnv = house;
        g.OutsideEnv = outside;
        g.IceCreamEnv = iceCream;
        g.PlayerLocationChangeCam = locationCam;
        g.TimeHandler = timer;
        g.StarTemplate = StarPrefab();
        g.StarPickParticle = {"StarPickParticle", {}};
        // Records are made for all eleven levels whichever one is selected, so a level's number is
        // also its index in `levels`.
        for (int n = 0; n < kLevelCount; ++n) g.levels.push_back(BuildLevel(n));
        // Runs after every field and record is filled, so a test can override any of them or add a
        // script to a later level.
        if (adjust) adjust(g);
      });
      // Needs `gameplay`, which is assigned only when AddComponent above returns.
      hud->AnswerTo(*gameplay);
    });
  }

  // Checked access: a level number outside 0 to 10 throws instead of reading past the end. Usable
  // does the same for its object index.
  Levels& Level(int n) { return gameplay->levels.at(static_cast<std::size_t>(n)); }
  GameObject& Usable(int level, int k) { return *Level(level).Interactable.at(static_cast<std::size_t>(k)); }
  // Relies on BuildWorld giving the player its View as the first child.
  engine::Transform& View() { return player->transform().GetChild(0); }

  // Puts the view `distance` units in front of `target`'s centre, looking at it, and taps.
  void TapAt(const GameObject& target, float distance = 2.0f) {
    // No frame passes here, so whatever the tap delays has not happened on return. Use adds the
    // frames.
    Aim(target.transform().position(), distance);
    gameplay->Interact();
  }
  // The identity rotation (w = 1) looks along +z, so the player goes on the -z side. For a point
  // at (20, 1, 10) and a distance of 2 it stands at (20, 1, 8). The view's local pose is reset
  // too, so that the camera sits exactly at the player's position and no earlier look offset bends
  // the ray.
  void Aim(const glm::vec3& point, float distance) {
    player->transform().SetPosition(point - glm::vec3(0, 0, distance));
    player->transform().SetRotation(glm::quat(1, 0, 0, 0));
    View().localPosition = glm::vec3(0);
    View().localRotation = glm::quat(1, 0, 0, 0);
  }
  // Taps `target` and lets the delayed checkpoint run.
  void Use(const GameObject& target) {
    TapAt(target);
    Frames(2);
  }

  // Frames until the game time reads `seconds`.
  void RunUntilTime(double seconds) {
    while (eng.time().time + 1e-9 < seconds) Frames(1);
  }

  // Texts come in trace order and cover everything since the trace was last cleared, repeats
  // included.
  std::vector<std::string> Objectives() const {
    std::vector<std::string> texts;
    for (const auto& e : trace->Events("objective")) texts.push_back(e["text"].get<std::string>());
    return texts;
  }
  // Each pair is (level, checkpoint index), in the order they ran.
  std::vector<std::pair<int, int>> CheckPoints() const {
    std::vector<std::pair<int, int>> runs;
    for (const auto& e : trace->Events("checkpoint")) runs.emplace_back(e["level"].get<int>(), e["index"].get<int>());
    return runs;
  }
  bool CompletePanelShown() const { return hud->LevelCompletePanel->activeSelf(); }
  // Frames until the complete panel opens; the game time at which it did, or -1.
  double UntilComplete(double limitSeconds) {
    // The limit is turned into frames, so 5 s allows 300. A panel that is already open returns the
    // current time without a step.
    for (int i = 0; i < static_cast<int>(limitSeconds * 60) && !CompletePanelShown(); ++i) Frames(1);
    // Game time does not go below zero here, so -1 cannot be mistaken for a moment of completion.
    return CompletePanelShown() ? eng.time().time : -1;
  }

  // The collider is a trigger, so a star reports an overlap without blocking the player who walks
  // into it.
  static engine::Prefab StarPrefab() {
    return {"Star", [](GameObject& star) {
              star.AddComponent<engine::SphereCollider>([](engine::SphereCollider& c) {
                c.isTrigger = true;
                c.radius = 0.5f;
              });
            }};
  }

 private:
  GameObject& Child(GameObject& parent, const std::string& name) { return eng.CreateObject(name, &parent); }

  void BuildHud() {
    hud = BuildTestHud(eng, data).manager;
    hud->gameObject().AddComponent<Interactables>();
  }

  void BuildWorld() {
    player = &eng.CreateObject("Player");
    player->tag = "Player";
    player->layer = GameLayer::Player;
    // The player, enemy, other environments, location camera and timer all begin inactive, and the
    // house alone is left on. A test that finds one of them active knows it was switched on after
    // the build.
    player->SetActive(false);
    // Must stay the player's first child, as View() fetches it by index 0.
    GameObject& view = Child(*player, "View");
    view.AddComponent<engine::Camera>();
    // A kinematic body is not moved by gravity or contacts, so the position Aim sets holds while
    // frames run.
    player->AddComponent<engine::Rigidbody>([](engine::Rigidbody& b) {
      b.isKinematic = true;
      b.useGravity = false;
    });
    player->AddComponent<engine::CapsuleCollider>([](engine::CapsuleCollider& c) {
      c.radius = 0.3f;
      c.height = 1.6f;
    });
    enemy = &eng.CreateObject("Enemy");
    enemy->SetActive(false);
    house = &eng.CreateObject("House");
    outside = &eng.CreateObject("Outside");
    outside->SetActive(false);
    iceCream = &eng.CreateObject("IceCream");
    iceCream->SetActive(false);
    locationCam = &eng.CreateObject("LocationChangeCam");
    locationCam->SetActive(false);
    timer = &eng.CreateObject("Timer");
    timer->SetActive(false);
    timer->AddComponent<TimeHandler>();
  }

  // The collider is added with its defaults and the box is centred on ObjectSpot, the point TapAt
  // aims at.
  GameObject& UsableBox(int level, int k) {
    GameObject& box = eng.CreateObject("Level" + std::to_string(level) + "Object" + std::to_string(k));
    box.transform().SetPosition(ObjectSpot(level, k));
    box.AddComponent<engine::BoxCollider>();
    return box;
  }

  // Each level has its own strip at x = 10n. For level 3 the player starts at (30, 1, 0), the
  // object is ahead at z = 10, and the star spots lie behind at z = -20, with x = 30, 32 and 34.
  Levels BuildLevel(int n) {
    Levels level;
    const std::string prefix = "Level" + std::to_string(n);
    GameObject& start = eng.CreateObject(prefix + "PlayerPos");
    start.transform().SetPosition({10.0f * static_cast<float>(n), 1.0f, 0.0f});
    level.PlayerPos = &start.transform();
    level.ObjectiveText = prefix + " objective";
    level.InfoText = prefix + " first line";
    level.LevelTime = 600;
    GameObject& stars = eng.CreateObject(prefix + "Stars");
    for (int i = 0; i < 3; ++i)
      Child(stars, "Spot" + std::to_string(i))
          .transform()
          .SetPosition({10.0f * static_cast<float>(n) + 2.0f * static_cast<float>(i), 1.0f, -20.0f});
    level.Star = &stars;
    GameObject& environment = eng.CreateObject(prefix + "Environment");
    environment.SetActive(false);
    level.Environment = &environment;
    GameObject& endCam = eng.CreateObject(prefix + "EndCutCam");
    endCam.SetActive(false);
    endCam.AddComponent<engine::PlayableDirector>([](engine::PlayableDirector& d) { d.duration = 3.0; });
    level.EndCutCam = &endCam;

    GameObject& script = eng.CreateObject(prefix + "Handler");
    // Switched off before AddScript attaches the handler, so the scripts of levels that are not
    // being played stay idle.
    script.SetActive(false);
    level.LevelHandler = &script;
    // Level 2 has two usable objects and every other level one, so Usable(2, 1) is valid while
    // Usable(1, 1) throws.
    const int usable = n == 2 ? 2 : 1;
    for (int k = 0; k < usable; ++k) level.Interactable.push_back(&UsableBox(n, k));
    // Comes after the boxes are listed, because level 1's case takes Interactable[0] as its lock.
    AddScript(n, script, level);
    return level;
  }

  void AddScript(int n, GameObject& script, Levels& level) {
    switch (n) {
      case 0: script.AddComponent<Level0Handler>(); break;
      case 1: {
        GameObject& lock = *level.Interactable[0];
        // Kinematic and without gravity, the lock hangs where it was placed until something
        // changes its body.
        lock.AddComponent<engine::Rigidbody>([](engine::Rigidbody& b) {
          b.isKinematic = true;
          b.useGravity = false;
        });
        // The order gives Shackle child index 0 and Key index 1.
        Child(lock, "Shackle");
        Child(lock, "Key");
        leftDoor = &eng.CreateObject("LeftDoor");
        rightDoor = &eng.CreateObject("RightDoor");
        // The doors are created first because the set-up copies their pointers into the handler.
        script.AddComponent<Level1Handler>([&](Level1Handler& h) {
          h.LeftDoor = leftDoor;
          h.RightDoor = rightDoor;
        });
        break;
      }
      case 2:
        mainDoorSprite = &eng.CreateObject("MainDoorSprite");
        miniDoorSprite = &eng.CreateObject("MiniDoorSprite");
        script.AddComponent<Level2Handler>([&](Level2Handler& h) {
          h.MainDoorSprite = mainDoorSprite;
          h.MiniDoorSprite = miniDoorSprite;
        });
        break;
      case 3: script.AddComponent<Level3Handler>(); break;
      case 4:
        closetDoor = &eng.CreateObject("ClosetDoor");
        script.AddComponent<Level4Handler>([&](Level4Handler& h) { h.Door = closetDoor; });
        break;
      // Levels 5 to 10 keep a handler object with no script on it. A test of one of them adds its
      // script through Build's `adjust`.
      default: break;
    }
  }
};

// Tag and layer of an object, for comparing states.
struct State {
  std::string tag;
  engine::Layer layer;
  // Compares both members, so a right tag on the wrong layer is still a mismatch.
  bool operator==(const State&) const = default;
};
// Copies the values, so a state taken before a tap can be compared with one taken after it.
inline State StateOf(const GameObject& object) { return {object.tag, object.layer}; }
inline const State kUsable{"Interactable", GameLayer::Interactable};
inline const State kRetired{"Untagged", engine::Layer::Default};

}  // namespace gameplay_test
