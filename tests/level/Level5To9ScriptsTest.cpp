// The stories of levels 5 to 9: objects, objective lines and endings, the distance meter, the fuel
// of level 8, and level 9's mid-level cut-scene, gun and shot.

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "MiniGameplay.h"
#include "core/GameLayers.h"
#include "level/EnemyWandering.h"
#include "level/Level5Handler.h"
#include "level/Level6Handler.h"
#include "level/Level7Handler.h"
#include "level/Level8Handler.h"
#include "level/Level9Handler.h"
#include "platform/ui/Text.h"

namespace gameplay_test {
namespace {

bool SameRotation(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 1 - 1e-5f; }
glm::quat FromEuler(const glm::vec3& degrees) { return glm::quat(glm::radians(degrees)); }
bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::distance(a, b) < 1e-4f; }

class LateLevelsTest : public MiniGameplay {
 protected:
  engine::AudioClip gunClip{"GunFire", 0.3};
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

  static constexpr double kMidLevelCutSeconds = 4.0;

  // The scene tags level 6's first object usable and places level 7's diary (pick-able, or usable).
  void Start(int level, const std::string& diaryTag = "PickAble") {
    Build(level, [&](GamePlayHandler& g) { Prepare(g, level, diaryTag); });
    AudioClipsSource::Instance->GunFire = &gunClip;
    Frames(2);
    trace->Clear();
  }
  void Restart(int level) {
    eng.DestroySceneObjects();
    Start(level);
  }

  std::string Meter() const { return meter->transform().GetChild(0).gameObject().GetComponent<engine::Text>()->text; }
  // Stands the player `distance` units from `target` (and measures the next frame).
  void StandAway(const GameObject& target, float distance) {
    Aim(target.transform().position(), distance);
    Frames(1);
  }
  double LastCheckPointTime() const { return trace->Events("checkpoint").back()["t"].get<double>(); }
  // Frames until the closing begins (the player leaves); the game time it began, or -1.
  double UntilClosing(double limitSeconds) {
    for (int i = 0; i < static_cast<int>(limitSeconds * 60) && player->activeSelf(); ++i) Frames(1);
    return player->activeSelf() ? -1 : eng.time().time;
  }
  std::vector<GameObject*> Copies(const std::string& prefab) const {
    std::vector<GameObject*> copies;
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
    Use(Usable(9, 0));
    Use(Usable(9, 1));
    RunUntilTime(eng.time().time + kMidLevelCutSeconds + 0.1);
    TapAt(*gunToPick);
    Frames(2);
  }

 private:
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
    eng.CreateObject("Metres", &image).AddComponent<engine::Text>();
  }

  void Prepare(GamePlayHandler& g, int level, const std::string& diaryTag) {
    Levels& record = g.levels.at(static_cast<std::size_t>(level));
    GameObject& script = *record.LevelHandler;
    if (level != 7) record.Interactable.push_back(&Box("Level" + std::to_string(level) + "Object1", ObjectSpot(level, 1)));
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
        if (diaryTag == "PickAble") record.PickAble.push_back(diary);
        script.AddComponent<Level7Handler>([&](Level7Handler& h) {
          h.TriggerGoInside = trigger;
          h.DistanceImg = meter;
        });
        break;
      case 8:
        fuel = &Inactive("PlayerFuel");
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
    record.PickAble.push_back(gunToPick);
    midLevelCam = &Inactive("DuringCutCam");
    midLevelCam->AddComponent<engine::PlayableDirector>([](engine::PlayableDirector& d) { d.duration = kMidLevelCutSeconds; });
    record.DuringCutCam = midLevelCam;
    matchBox = &Inactive("PlayerMatchBox");
    heldGun = &Inactive("PlayerGun");
    GameObject& button = Inactive("ShootButton");
    shootButton = &button.AddComponent<engine::Image>();
    muzzle = &eng.CreateObject("Muzzle");
    muzzle->transform().SetPosition({1, 2, 3});
    afterCutPlayer = &eng.CreateObject("NewPos");
    afterCutPlayer->transform().SetPosition({90, 1, 40});
    afterCutPlayer->transform().SetRotation(FromEuler({0, 90, 0}));
    afterCutEnemy = &eng.CreateObject("EnemyPos");
    afterCutEnemy->transform().SetPosition({90, 1, 55});
    afterCutEnemy->transform().SetRotation(FromEuler({0, 180, 0}));
    enemy->tag = "Enemy";
    enemy->layer = GameLayer::Enemy;
    enemy->AddComponent<engine::BoxCollider>();
    wandering = &enemy->AddComponent<EnemyWandering>();
    script.AddComponent<Level9Handler>([&](Level9Handler& h) {
      h.PlayerMatchBox = matchBox;
      h.PlayerGun = heldGun;
      h.ShootButton = shootButton;
      h.FireParticle = {"FireParticle", {}};
      h.NewPos = &afterCutPlayer->transform();
      h.GunFireParticle = {"GunFireParticle", {}};
      h.PositionForGunFire = &muzzle->transform();
      h.GunFireParticleHit = {"GunFireParticleHit", {}};
      h.EnemyPos = &afterCutEnemy->transform();
    });
  }
};

struct Story {
  int level;
  std::vector<int> taps;                               // object index of each counted tap
  std::vector<std::optional<std::string>> objectives;  // the line each checkpoint writes, if any
  std::vector<std::vector<State>> states;              // both objects' states after each checkpoint
};

TEST_F(LateLevelsTest, EachStoryMovesItsObjectsAndWritesItsLines) {
  const std::vector<Story> stories = {
      {5, {0, 1}, {"Find Your House", "Finally We Escaped"}, {{kRetired, kUsable}, {kRetired, kRetired}}},
      // The first use only advances the counter.
      {6, {0, 0, 0, 1}, {std::nullopt, "Go Outside", "Hide Things In Van", "Great Work"},
       {{kUsable, kRetired}, {kUsable, kRetired}, {kRetired, kUsable}, {kRetired, kRetired}}},
      {8, {0, 1}, {"Time To Light Some Fire", "EveryThing Is In Order"}, {{kRetired, kUsable}, {kRetired, kRetired}}},
      {9, {0, 1}, {"Time To Light Some Fire", "Damn, How On Earth Is He Still ALive, Pick The Gun"},
       {{kRetired, kUsable}, {kRetired, kRetired}}},
  };
  for (const Story& story : stories) {
    SCOPED_TRACE("level " + std::to_string(story.level));
    Restart(story.level);
    EXPECT_EQ(StateOf(Usable(story.level, 0)), kUsable);
    EXPECT_EQ(StateOf(Usable(story.level, 1)), kRetired);
    std::vector<std::string> lines;
    for (std::size_t step = 0; step < story.taps.size(); ++step) {
      SCOPED_TRACE("checkpoint " + std::to_string(step));
      Use(Usable(story.level, story.taps[step]));
      if (story.objectives[step]) lines.push_back(*story.objectives[step]);
      EXPECT_EQ(Objectives(), lines);
      for (std::size_t k = 0; k < 2; ++k)
        EXPECT_EQ(StateOf(Usable(story.level, static_cast<int>(k))), story.states[step][k]) << "object " << k;
    }
    EXPECT_EQ(static_cast<std::size_t>(gameplay->CheckPoint), story.taps.size());
    EXPECT_EQ(CheckPoints().size(), story.taps.size());
    EXPECT_EQ(hud->InfoUpdate->text, lines.back());
  }
}

TEST_F(LateLevelsTest, LevelFiveOpensTheCompletePanelAtOnceWithoutAClosingCutScene) {
  Start(5);
  EXPECT_FALSE(hiddenDoor->activeSelf());
  Use(Usable(5, 0));
  EXPECT_TRUE(trigger->activeSelf());
  EXPECT_FALSE(CompletePanelShown());
  Use(Usable(5, 1));
  EXPECT_TRUE(CompletePanelShown());
  EXPECT_FALSE(Level(5).EndCutCam->activeSelf());
}

TEST_F(LateLevelsTest, LevelsSixAndSevenCloseTwoSecondsAfterTheirLastCheckpoint) {
  for (const int level : {6, 7}) {
    SCOPED_TRACE(level);
    Restart(level);
    if (level == 6) {
      for (const int k : {0, 0, 0, 1}) Use(Usable(6, k));
    } else {
      Use(Usable(7, 0));
      Use(*diary);
    }
    const double last = LastCheckPointTime();
    EXPECT_NEAR(UntilClosing(5) - last, 2.0, 1e-6);
    EXPECT_TRUE(Level(level).EndCutCam->activeSelf());
    EXPECT_GT(UntilComplete(5), 0);
  }
}

TEST_F(LateLevelsTest, LevelSevensDiaryIsTakenByTheInteractionAndNothingIsRetired) {
  // Pick-able: the tap itself removes it. Usable: the script leaves it as it is.
  for (const std::string tag : {"PickAble", "Interactable"}) {
    SCOPED_TRACE(tag);
    eng.DestroySceneObjects();
    Start(7, tag);
    EXPECT_EQ(StateOf(Usable(7, 0)), kUsable);
    Use(Usable(7, 0));
    EXPECT_EQ(StateOf(Usable(7, 0)), kRetired);
    EXPECT_TRUE(trigger->activeSelf());
    EXPECT_EQ(Objectives().back(), "He Is Not Here, Pick His Diary");
    engine::Ref<GameObject> taken(diary);
    TapAt(*diary);
    EXPECT_EQ(static_cast<bool>(taken), tag == "Interactable");
    Frames(2);
    EXPECT_EQ(Objectives().back(), "We Got His Diary, He Is At Park");
    if (taken) {
      EXPECT_EQ(StateOf(*taken), (State{"Interactable", GameLayer::Interactable}));
    }
    EXPECT_EQ(CheckPoints(), (std::vector<std::pair<int, int>>{{7, 0}, {7, 1}}));
  }
}

TEST_F(LateLevelsTest, TheMeterShowsWholeMetresTruncated) {
  Start(5);
  EXPECT_FALSE(meter->gameObject().activeSelf());
  Use(Usable(5, 0));
  EXPECT_TRUE(meter->gameObject().activeSelf());
  const struct {
    float distance;
    const char* reads;
  } readings[] = {{0.9f, "0m"}, {12.7f, "12m"}, {3.0f, "3m"}, {0.0f, "0m"}, {130.4f, "130m"}};
  for (const auto& r : readings) {
    StandAway(Usable(5, 1), r.distance);  // the house, not the object just used
    EXPECT_EQ(Meter(), r.reads) << r.distance;
  }
  Use(Usable(5, 1));
  EXPECT_FALSE(meter->gameObject().activeSelf());
  const std::string last = Meter();
  StandAway(Usable(5, 1), 7.5f);
  EXPECT_EQ(Meter(), last);  // stopped
}

TEST_F(LateLevelsTest, LevelSixMeasuresToTheDoorEvenWhileTheVanIsTheTarget) {
  Start(6);
  Use(Usable(6, 0));
  StandAway(Usable(6, 0), 5.5f);
  EXPECT_EQ(Meter(), "");  // not running before the second use
  Use(Usable(6, 0));
  // Turned on, but its image is left as the scene has it.
  EXPECT_FALSE(meter->gameObject().activeSelf());
  StandAway(Usable(6, 0), 5.5f);
  EXPECT_EQ(Meter(), "5m");
  Use(Usable(6, 0));
  EXPECT_TRUE(trigger->activeSelf());
  StandAway(Usable(6, 1), 2.5f);  // between the door and the van, 6 units beyond it
  EXPECT_EQ(Meter(), "3m");
  StandAway(Usable(6, 0), 9.2f);
  EXPECT_EQ(Meter(), "9m");
  meter->gameObject().SetActive(true);
  Use(Usable(6, 1));
  EXPECT_FALSE(meter->gameObject().activeSelf());
  const std::string last = Meter();
  StandAway(Usable(6, 0), 4.5f);
  EXPECT_EQ(Meter(), last);
}

TEST_F(LateLevelsTest, LevelSevenStartsWithTheMeterOnHisHouseAndStopsItThere) {
  Start(7);
  EXPECT_TRUE(meter->gameObject().activeSelf());
  StandAway(Usable(7, 0), 12.7f);
  EXPECT_EQ(Meter(), "12m");
  EXPECT_FALSE(trigger->activeSelf());
  Use(Usable(7, 0));
  EXPECT_FALSE(meter->gameObject().activeSelf());
  StandAway(Usable(7, 0), 4.5f);
  EXPECT_EQ(Meter(), "2m");  // the last reading, from the tap's two units
}

TEST_F(LateLevelsTest, LevelEightPoursTheFuelThenClosesEightSecondsAfterItsLastCheckpoint) {
  Start(8);
  EXPECT_FALSE(fuel->activeSelf());
  Use(Usable(8, 0));
  EXPECT_TRUE(fuel->activeSelf());
  Use(Usable(8, 1));
  const double poured = LastCheckPointTime();
  const glm::quat pouring = FromEuler({-52.17f, 161.65f, 2.66f});
  // The objective is set while the fuel still turns.
  EXPECT_EQ(Objectives().back(), "EveryThing Is In Order");
  RunUntilTime(poured + 1.5);
  EXPECT_FALSE(SameRotation(fuel->transform().rotation(), pouring));
  // A tween takes its first step in the frame that starts it, so the 3 s end a frame early.
  RunUntilTime(poured + 2.9);
  EXPECT_FALSE(fuelEffect->activeSelf());
  RunUntilTime(poured + 3.0);
  EXPECT_TRUE(SameRotation(fuel->transform().rotation(), pouring));
  EXPECT_TRUE(fuelEffect->activeSelf());
  RunUntilTime(poured + 7.9);
  EXPECT_TRUE(player->activeSelf());
  EXPECT_NEAR(UntilClosing(1) - poured, 8.0, 1.5 * kFrame);
  EXPECT_TRUE(Level(8).EndCutCam->activeSelf());
}

class FinaleTest : public LateLevelsTest {};

TEST_F(FinaleTest, TheFireBringsHimBackInAMidLevelCutSceneThenSlowMotion) {
  Start(9);
  EXPECT_FALSE(enemy->activeSelf());
  Use(Usable(9, 0));
  EXPECT_TRUE(matchBox->activeSelf());
  Use(Usable(9, 1));
  const double lit = LastCheckPointTime();
  const float timeAtFire = TimeHandler::instance->timeLeft;

  EXPECT_EQ(StateOf(*gunToPick), (State{"PickAble", GameLayer::Interactable}));
  EXPECT_FALSE(matchBox->activeSelf());
  const auto fires = Copies("FireParticle");
  ASSERT_EQ(fires.size(), 1u);
  EXPECT_TRUE(Near(fires[0]->transform().position(), Usable(9, 1).transform().position()));
  EXPECT_EQ(fires[0]->transform().parent(), nullptr);
  // During the cut-scene: player and HUD hidden, the clock at normal speed and the timer counting.
  EXPECT_FALSE(player->activeSelf());
  EXPECT_FALSE(hud->MainPanel->activeSelf());
  EXPECT_TRUE(midLevelCam->activeSelf());
  RunUntilTime(lit + kMidLevelCutSeconds - 0.1);
  EXPECT_TRUE(midLevelCam->activeSelf());
  EXPECT_EQ(eng.time().timeScale, 1.0);
  EXPECT_NEAR(timeAtFire - TimeHandler::instance->timeLeft, kMidLevelCutSeconds - 0.1, 2 * kFrame);

  RunUntilTime(lit + kMidLevelCutSeconds + kFrame);
  EXPECT_EQ(eng.time().timeScale, Level9Handler::kSlowMotion);
  EXPECT_FALSE(midLevelCam->activeSelf());
  EXPECT_TRUE(player->activeSelf());
  EXPECT_TRUE(Near(player->transform().position(), afterCutPlayer->transform().position()));
  EXPECT_TRUE(SameRotation(player->transform().rotation(), afterCutPlayer->transform().rotation()));
  EXPECT_TRUE(hud->MainPanel->activeSelf());
  EXPECT_TRUE(enemy->activeSelf());
  EXPECT_TRUE(Near(enemy->transform().position(), afterCutEnemy->transform().position()));
  EXPECT_TRUE(SameRotation(enemy->transform().rotation(), afterCutEnemy->transform().rotation()));
  Frames(1);
  EXPECT_FALSE(wandering->chk);  // pursuit only
  EXPECT_TRUE(wandering->chk1);
  // The fire stays.
  RunUntilTime(eng.time().time + 5);
  EXPECT_EQ(Copies("FireParticle").size(), 1u);
}

TEST_F(FinaleTest, PickingTheGunHandsItOverWithTheShootButton) {
  Start(9);
  EXPECT_FALSE(shootButton->gameObject().activeSelf());
  const engine::Ref<GameObject> gun(gunToPick);
  ReachTheShot();
  EXPECT_EQ(gameplay->CheckPoint, 3);
  EXPECT_FALSE(gun);
  EXPECT_TRUE(heldGun->activeSelf());
  EXPECT_TRUE(shootButton->gameObject().activeSelf());
  EXPECT_EQ(Objectives().back(), "Shoot Him");
  EXPECT_EQ(StateOf(Usable(9, 1)), kRetired);
}

enum class InTheWay { Nothing, Wall, IgnoredVeil };

struct Shot {
  const char* what;
  float distance;  // from the enemy's centre; its box faces the shot half a unit nearer
  InTheWay between;
  bool awayFromHim;
  bool kills;
};

TEST_F(FinaleTest, EveryShotIsHeardAndSeenButOnlyAHitOnHimWithinTwentyUnitsKills) {
  const Shot shots[] = {
      {"a hit", 10, InTheWay::Nothing, false, true},
      {"a hit near the end of the range", 19.4f, InTheWay::Nothing, false, true},
      {"his box just beyond the range", 20.6f, InTheWay::Nothing, false, false},
      {"a wall in the way", 10, InTheWay::Wall, false, false},
      {"only an ignore-raycast object in the way", 10, InTheWay::IgnoredVeil, false, true},
      {"a miss", 10, InTheWay::Nothing, true, false},
  };
  for (const Shot& shot : shots) {
    SCOPED_TRACE(shot.what);
    Restart(9);
    enemy->transform().SetPosition(afterCutEnemy->transform().position());
    enemy->SetActive(true);
    eng.SetTimeScale(Level9Handler::kSlowMotion);
    const glm::vec3 him = enemy->transform().position();
    if (shot.between != InTheWay::Nothing) {
      GameObject& wall = eng.CreateObject("Wall");
      wall.transform().SetPosition(him - glm::vec3(0, 0, 3));
      wall.AddComponent<engine::BoxCollider>();
      if (shot.between == InTheWay::IgnoredVeil) wall.layer = engine::Layer::IgnoreRaycast;
    }
    Aim(him, shot.distance);
    if (shot.awayFromHim) View().localRotation = FromEuler({0, 180, 0});
    Frames(1);
    const double shotAt = eng.time().time;
    gameplay->levels[9].LevelHandler->GetComponent<Level9Handler>()->Shoot();

    EXPECT_EQ(GunShotsHeard(), 1);
    const auto flashes = Copies("GunFireParticle");
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_TRUE(Near(flashes[0]->transform().position(), muzzle->transform().position()));
    const auto hits = Copies("GunFireParticleHit");
    ASSERT_EQ(hits.size(), shot.kills ? 1u : 0u);
    if (shot.kills) {
      EXPECT_TRUE(Near(hits[0]->transform().position(), him));  // his transform, not the hit point
    }
    EXPECT_EQ(eng.time().timeScale, shot.kills ? 1.0 : Level9Handler::kSlowMotion);
    EXPECT_EQ(wandering->enabled(), !shot.kills);
    EXPECT_EQ(gameplay->IsInvoking("StartEndCutCam"), shot.kills);

    RunUntilTime(shotAt + 1.9);
    EXPECT_EQ(Copies("GunFireParticle").size(), 1u);
    RunUntilTime(shotAt + 2.0 + kFrame);
    EXPECT_TRUE(Copies("GunFireParticle").empty());
    EXPECT_TRUE(Copies("GunFireParticleHit").empty());
  }
}

TEST_F(FinaleTest, TheKillOpensTheCompletePanelFiveSecondsLaterWithNoClosingCutScene) {
  Start(9);
  ReachTheShot();
  EXPECT_EQ(eng.time().timeScale, Level9Handler::kSlowMotion);
  auto& script = *Level(9).LevelHandler->GetComponent<Level9Handler>();
  Aim(enemy->transform().position(), 8);
  Frames(1);
  ASSERT_TRUE(shootButton->gameObject().activeSelf());
  script.Shoot();
  const double killed = eng.time().time;
  EXPECT_EQ(eng.time().timeScale, 1.0);
  EXPECT_FALSE(wandering->enabled());
  EXPECT_TRUE(player->activeSelf());
  EXPECT_NEAR(UntilComplete(6) - killed, 5.0, 1.5 * kFrame);
  EXPECT_FALSE(player->activeSelf());
  EXPECT_FALSE(Level(9).EndCutCam->activeSelf());
  EXPECT_TRUE(shootButton->gameObject().activeSelf());  // the button was never taken away
}

TEST_F(FinaleTest, AFurtherHitOnTheDeadEnemyKillsHimAgain) {
  Start(9);
  ReachTheShot();
  auto& script = *Level(9).LevelHandler->GetComponent<Level9Handler>();
  Aim(enemy->transform().position(), 8);
  Frames(1);
  script.Shoot();
  RunUntilTime(eng.time().time + 1);
  // Make the second call visible: undo what the first one did.
  gameplay->CancelInvoke("StartEndCutCam");
  wandering->SetEnabled(true);
  wandering->chk1 = true;
  eng.SetTimeScale(Level9Handler::kSlowMotion);
  script.Shoot();
  const double again = eng.time().time;
  EXPECT_EQ(GunShotsHeard(), 2);
  EXPECT_EQ(eng.time().timeScale, 1.0);
  EXPECT_FALSE(wandering->enabled());
  EXPECT_FALSE(wandering->chk1);
  EXPECT_NEAR(UntilComplete(6) - again, 5.0, 1.5 * kFrame);
}

}  // namespace
}  // namespace gameplay_test
