/*
 * Prepares one late level at a time so that its whole story can be played by taps and passing
 * time. Start builds the shared scene and, while that is happening, lets Prepare add the level's
 * objects and script and keep pointers to them. It then runs the opening frames and empties the
 * trace, so what tests read there comes from play. The helpers either move the story on by
 * standing, tapping or waiting, or read back results such as the meter text, spawned copies and
 * shots heard.
 */
#pragma once
// Levels 5 to 9 on the small gameplay scene: their scripts, the objects and cut-scene cameras they
// move, the distance meter and level 9's gun, for the tests of the later levels' stories.

#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "core/GameLayers.h"
#include "level/EnemyWandering.h"
#include "level/Level5Handler.h"
#include "level/Level6Handler.h"
#include "level/Level7Handler.h"
#include "level/Level8Handler.h"
#include "level/Level9Handler.h"
#include "platform/ui/Text.h"
#include "support/MiniGameplay.h"

namespace gameplay_test {

// A quaternion and its negative describe the same rotation, so the sign of the dot product is
// dropped. Without that, equal rotations could compare as different.
inline bool SameRotation(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 1 - 1e-5f; }
inline glm::quat FromEuler(const glm::vec3& degrees) { return glm::quat(glm::radians(degrees)); }
inline bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::distance(a, b) < 1e-4f; }

class LateLevelsTest : public MiniGameplay {
 protected:
  // The clip source is given this member's address in Start, so the clip has to live as long as
  // the scene uses it.
  engine::AudioClip gunClip{"GunFire", 0.3};
  // This pointer and those below stay null until Prepare builds a level that has the object.
  // Levels 8 and 9, for example, set no meter.
  engine::Image* meter = nullptr;  // DistanceImg
  GameObject* trigger = nullptr;   // TriggerGoOutside or TriggerGoInside
  GameObject* hiddenDoor = nullptr;
  GameObject* diary = nullptr;
  GameObject* fuel = nullptr;
  GameObject* fuelEffect = nullptr;
  GameObject* matchBox = nullptr;
  GameObject* heldGun = nullptr;
  GameObject* gunToPick = nullptr;
  GameObject* midLevelCam = nullptr;
  GameObject* muzzle = nullptr;
  GameObject* afterCutPlayer = nullptr;
  GameObject* afterCutEnemy = nullptr;
  engine::Image* shootButton = nullptr;
  EnemyWandering* wandering = nullptr;

  // The length of level 9's cut-scene in mid-level. ReachTheShot waits for it, so the two stay in
  // step.
  static constexpr double kMidLevelCutSeconds = 4.0;

  // The scene tags level 6's first object usable and places level 7's diary (pick-able, or usable).
  void Start(int level, const std::string& diaryTag = "PickAble") {
    // The level's script and objects are added during Build, before the first frame, so the
    // controller and the script start with their references filled in.
    Build(level, [&](GamePlayHandler& g) { Prepare(g, level, diaryTag); });
    // Build creates the clip source, so the clip can be set only after it.
    AudioClipsSource::Instance->GunFire = &gunClip;
    Frames(2);
    trace->Clear();
  }
  // Pointers set for an earlier level are not cleared although their objects are destroyed. After
  // a restart, use only those that the new level sets.
  void Restart(int level) {
    eng.DestroySceneObjects();
    Start(level);
  }

  // Reads the first child of the image, which is where MakeMeter puts the text.
  std::string Meter() const { return meter->transform().GetChild(0).gameObject().GetComponent<engine::Text>()->text; }
  // Stands the player `distance` units from `target` (and measures the next frame).
  void StandAway(const GameObject& target, float distance) {
    Aim(target.transform().position(), distance);
    Frames(1);
  }
  // Needs at least one checkpoint since Start, which cleared the trace: there is no last event to
  // read in an empty list.
  double LastCheckPointTime() const { return trace->Events("checkpoint").back()["t"].get<double>(); }
  // Frames until the closing begins (the player leaves); the game time it began, or -1.
  double UntilClosing(double limitSeconds) {
    // The limit is turned into frames at 60 a second, so 5 s allows up to 300. If the player has
    // already left, no frame is run and the current time is returned.
    for (int i = 0; i < static_cast<int>(limitSeconds * 60) && player->activeSelf(); ++i) Frames(1);
    return player->activeSelf() ? -1 : eng.time().time;
  }
  std::vector<GameObject*> Copies(const std::string& prefab) const {
    std::vector<GameObject*> copies;
    // The whole name has to match, so copies of GunFireParticle are not mixed up with those of
    // GunFireParticleHit. Objects already destroyed may still be among the roots and are passed
    // over.
    for (GameObject* root : eng.Roots())
      if (root->name == prefab + "(Clone)" && !root->IsDestroyed()) copies.push_back(root);
    return copies;
  }
  int GunShotsHeard() const {
    int count = 0;
    for (const auto& e : trace->Events("effect")) count += e["clip"] == "GunFire";
    return count;
  }
  // Level 9 from its start to the shot: fire lit, cut-scene over, gun in hand.
  void ReachTheShot() {
    // Using the two objects in order brings on the mid-level cut-scene. The wait adds 0.1 s to its
    // 4 s so that the gun is tapped after control has come back.
    Use(Usable(9, 0));
    Use(Usable(9, 1));
    RunUntilTime(eng.time().time + kMidLevelCutSeconds + 0.1);
    TapAt(*gunToPick);
    Frames(2);
  }

 private:
  // The collider lets the aim find the box. It gets no tag or layer here, so it does not count as
  // usable until the caller or the level's script sets them.
  GameObject& Box(const std::string& name, const glm::vec3& at) {
    GameObject& box = eng.CreateObject(name);
    box.transform().SetPosition(at);
    box.AddComponent<engine::BoxCollider>();
    return box;
  }
  GameObject& Inactive(const std::string& name) {
    GameObject& object = eng.CreateObject(name);
    object.SetActive(false);
    return object;
  }
  void MakeMeter() {
    GameObject& image = Inactive("DistanceImg");
    meter = &image.AddComponent<engine::Image>();
    // Has to remain the image's first child, because Meter looks for the text there.
    eng.CreateObject("Metres", &image).AddComponent<engine::Text>();
  }

  void Prepare(GamePlayHandler& g, int level, const std::string& diaryTag) {
    Levels& record = g.levels.at(static_cast<std::size_t>(level));
    GameObject& script = *record.LevelHandler;
    // Adds the level's second usable object behind the one the shared scene already made. Level 7
    // goes without, because its diary takes that spot.
    if (level != 7)
      record.Interactable.push_back(&Box("Level" + std::to_string(level) + "Object1", ObjectSpot(level, 1)));
    switch (level) {
      case 5:
        MakeMeter();
        trigger = &Inactive("TriggerGoOutside");
        hiddenDoor = &eng.CreateObject("Door");
        script.AddComponent<Level5Handler>([&](Level5Handler& h) {
          h.Door = hiddenDoor;
          h.TriggerGoOutside = trigger;
          h.DistanceImg = meter;
        });
        break;
      case 6: {
        MakeMeter();
        trigger = &Inactive("TriggerGoOutside");
        // Level 6 begins with its first object already usable, so the tag and layer are set here
        // as scene data and not left to the script.
        GameObject& first = *record.Interactable[0];
        first.tag = "Interactable";
        first.layer = GameLayer::Interactable;
        script.AddComponent<Level6Handler>([&](Level6Handler& h) {
          h.TriggerGoOutside = trigger;
          h.DistanceImg = meter;
        });
        break;
      }
      case 7:
        MakeMeter();
        trigger = &Inactive("TriggerGoInside");
        diary = &Box("Diary", ObjectSpot(7, 1));
        diary->tag = diaryTag;
        diary->layer = GameLayer::Interactable;
        // A diary with another tag can still be tapped, but it is not listed in the level record.
        if (diaryTag == "PickAble") record.PickAble.push_back(diary);
        script.AddComponent<Level7Handler>([&](Level7Handler& h) {
          h.TriggerGoInside = trigger;
          h.DistanceImg = meter;
        });
        break;
      case 8:
        fuel = &Inactive("PlayerFuel");
        // Fuel and effect start hidden, so a test that finds them active knows the script showed
        // them.
        fuelEffect = &Inactive("FuelParticle");
        script.AddComponent<Level8Handler>([&](Level8Handler& h) {
          h.PlayerFuel = fuel;
          h.FuelParticle = fuelEffect;
        });
        break;
      case 9: PrepareFinale(record, script); break;
      default: break;
    }
  }

  void PrepareFinale(Levels& record, GameObject& script) {
    gunToPick = &Box("Gun", ObjectSpot(9, 2));
    // The gun is in the record's pick-able list but has no tag or layer yet, so tapping it counts
    // only once the story has made it pick-able.
    record.PickAble.push_back(gunToPick);
    midLevelCam = &Inactive("DuringCutCam");
    // The duration has to be on the camera itself, since the length of a cut-scene is read from
    // its director.
    midLevelCam->AddComponent<engine::PlayableDirector>(
        [](engine::PlayableDirector& d) { d.duration = kMidLevelCutSeconds; });
    record.DuringCutCam = midLevelCam;
    matchBox = &Inactive("PlayerMatchBox");
    heldGun = &Inactive("PlayerGun");
    GameObject& button = Inactive("ShootButton");
    shootButton = &button.AddComponent<engine::Image>();
    muzzle = &eng.CreateObject("Muzzle");
    // An unusual position, so that an effect found there was placed at the muzzle and not left at
    // the origin.
    muzzle->transform().SetPosition({1, 2, 3});
    afterCutPlayer = &eng.CreateObject("NewPos");
    // Player and enemy get different places, 15 units apart, and different headings. A swapped or
    // forgotten move after the cut-scene therefore shows up in position and rotation.
    afterCutPlayer->transform().SetPosition({90, 1, 40});
    afterCutPlayer->transform().SetRotation(FromEuler({0, 90, 0}));
    afterCutEnemy = &eng.CreateObject("EnemyPos");
    afterCutEnemy->transform().SetPosition({90, 1, 55});
    afterCutEnemy->transform().SetRotation(FromEuler({0, 180, 0}));
    // Tag, layer and collider together make the enemy something a shot can hit and recognise.
    enemy->tag = "Enemy";
    enemy->layer = GameLayer::Enemy;
    enemy->AddComponent<engine::BoxCollider>();
    wandering = &enemy->AddComponent<EnemyWandering>();
    script.AddComponent<Level9Handler>([&](Level9Handler& h) {
      h.PlayerMatchBox = matchBox;
      h.PlayerGun = heldGun;
      h.ShootButton = shootButton;
      // The effect templates have a name and an empty builder. That is enough, because the tests
      // find the copies by name through Copies.
      h.FireParticle = {"FireParticle", {}};
      h.NewPos = &afterCutPlayer->transform();
      h.GunFireParticle = {"GunFireParticle", {}};
      h.PositionForGunFire = &muzzle->transform();
      h.GunFireParticleHit = {"GunFireParticleHit", {}};
      h.EnemyPos = &afterCutEnemy->transform();
    });
  }
};

}  // namespace gameplay_test
