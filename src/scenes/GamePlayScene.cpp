#include "scenes/GamePlayScene.h"

#include <mutex>
#include <system_error>

#include "core/GameManager.h"
#include "level/EnemySounds.h"
#include "level/EnemyWandering.h"
#include "level/GamePlayHandler.h"
#include "platform/audio/AudioSource.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshCache.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/system/DataFolder.h"
#include "scenes/ClipRegistry.h"
#include "scenes/GamePlayActors.h"
#include "scenes/GamePlayHud.h"
#include "scenes/HintPictures.h"
#include "scenes/LevelContent.h"
#include "scenes/UsePromptHud.h"
#include "sound/WorldSounds.h"

namespace {

// The footprint trail of levels 0 and 1 starts by the front window, just behind where both levels
// begin, and far enough from every target (9 to 14 m) that each walker makes three or four hops
// the player can follow, the second of them beside the player.
constexpr glm::vec3 kFootStepsOrigin{-2.5f, 0, -5.5f};
// Where he waits in a level that gives him no way-points.
constexpr glm::vec3 kEnemyRest{0, 0, 13};

// His steps and breath come from where he stands; the heartbeat and the chase music play flat.
void AddEnemySounds(engine::GameObject& enemy, engine::GameObject& player, const WorldClipSet& clips) {
  engine::AudioSource& voice = enemy.AddComponent<engine::AudioSource>([](engine::AudioSource& s) {
    s.label = "(AudioSource)Enemy";
    s.bus = engine::Bus::Threat;
    s.spatial = true;
    s.rolloff = engine::rolloffs::kThreat;
    s.loopEvent = "layer";
  });
  engine::AudioSource& heart = enemy.AddComponent<engine::AudioSource>([](engine::AudioSource& s) {
    s.label = "(AudioSource)Heartbeat";
    s.bus = engine::Bus::Threat;
    s.loopEvent = "layer";
  });
  engine::AudioSource& chase = enemy.AddComponent<engine::AudioSource>([](engine::AudioSource& s) {
    s.label = "(AudioSource)Chase";
    s.bus = engine::Bus::Music;
    s.loopEvent = "layer";
  });
  enemy.AddComponent<EnemySounds>([&](EnemySounds& s) {
    s.Clips = &clips;
    s.Voice = &voice;
    s.HeartLayer = &heart;
    s.ChaseLayer = &chase;
    s.Player = &player.transform();
  });
}

// What the player hears of the world: steps, each area's sound, doors and keys.
void AddWorldSounds(engine::Engine& e, engine::GameObject& player, const WorldClipSet& clips) {
  engine::AudioSource& feet = player.AddComponent<engine::AudioSource>([](engine::AudioSource& s) {
    s.label = "(AudioSource)Feet";
    s.rolloff = engine::rolloffs::kProp;  // the doors it places
  });
  const auto ambience = [](const char* label) {
    return [label](engine::AudioSource& s) {
      s.label = label;
      s.bus = engine::Bus::Ambience;
      s.rolloff = engine::rolloffs::kProp;  // the area's one-shots it places
      s.loopEvent = "layer";
    };
  };
  engine::AudioSource& around = player.AddComponent<engine::AudioSource>(ambience("(AudioSource)Ambience"));
  engine::AudioSource& fading = player.AddComponent<engine::AudioSource>(ambience("(AudioSource)AmbienceOut"));
  player.AddComponent<WorldSounds>([&](WorldSounds& w) {
    // The rooms by the areas' floor plans (WorldHouse.cpp, WorldShop.cpp, WorldStreet.cpp): the
    // closet first, as it stands in the bedroom.
    w.Areas = {{&content::Need(e, world::kHouse),
                &clips.houseAmbience,
                &clips.stepWood,
                engine::rooms::kLivingRoom,
                {&clips.houseCreak},
                {{{8.85f, -1, -3.05f}, {10, 4, -0.95f}, engine::rooms::kCloset},
                 {{2, -1, -8}, {10, 4, 8}, engine::rooms::kBedroom},
                 {{-10, -1, 8}, {10, 4, 16}, engine::rooms::kBackHall}}},
               {&content::Need(e, world::kStreet),
                &clips.streetAmbience,
                &clips.stepAsphalt,
                engine::rooms::kStreet,
                {&clips.dogBark, &clips.farCar},
                {{{9, -1, -22}, {29, 10, -8}, engine::rooms::kPark}}},
               {&content::Need(e, world::kShop),
                &clips.shopAmbience,
                &clips.stepTile,
                engine::rooms::kShop,
                {},
                {{{-6, -1, 6}, {-3, 4, 9}, engine::rooms::kColdRoom}}}};
    w.Steps = {&clips.stepWood, &clips.stepTile, &clips.stepCarpet, &clips.stepAsphalt};
    w.DoorCreak = &clips.doorCreak;
    w.Keys = &clips.keys;
    for (const char* door : {"MainDoor", "BackDoor", "BedroomDoor", "DoubleDoor/LeftDoor", "DoubleDoor/RightDoor"})
      w.Doors.push_back(&content::Need(e, std::string(world::kHouse) + "/Doors/" + door));
    w.KeyPaths = {"Levels/Level1/Environment/DoorKey", "Levels/Level3/Environment/SpareKey"};
    w.Feet = &feet;
    w.Surroundings = &around;
    w.Leaving = &fading;
  });
}

int SelectedLevel() { return GameManager::instance ? GameManager::instance->LevelSelected : 0; }

// He starts the selected level at its first way-point, so his patrol never crosses the player's way in.
void PlaceEnemy(engine::GameObject& enemy, const std::vector<Levels>& levels) {
  const int level = SelectedLevel();
  glm::vec3 start = kEnemyRest;
  if (level >= 0 && static_cast<std::size_t>(level) < levels.size()) {
    const Levels& record = levels[static_cast<std::size_t>(level)];
    if (!record.EnemyWaypoints.empty()) start = record.EnemyWaypoints.front()->position();
  }
  enemy.transform().localPosition = start;
}

// The world is the same for every level: the first load of the scene lays it out and bakes its
// navmesh (most of a load's time), and every later load shares the result, which nothing changes.
class PreparedOnce {
 public:
  explicit PreparedOnce(std::filesystem::path navCache) : navCache_(std::move(navCache)) {}
  std::shared_ptr<GamePlayPrepared> Get(const engine::PrepareProgress& progress) {
    const std::lock_guard lock(mutex_);
    if (!prepared_) {
      prepared_ = PrepareGamePlay(progress, navCache_);
    } else if (progress) {
      progress(1.0f);
    }
    return prepared_;
  }

 private:
  const std::filesystem::path navCache_;
  std::mutex mutex_;
  std::shared_ptr<GamePlayPrepared> prepared_;
};

}  // namespace

std::filesystem::path NavMeshCacheFile(const std::filesystem::path& cacheDir) {
  return cacheDir.empty() ? std::filesystem::path{} : cacheDir / "navmesh.bin";
}

std::filesystem::path ShippedWorldFolder() { return engine::GameDataFolder() / "world"; }
std::filesystem::path ShippedNavMeshFile() { return ShippedWorldFolder() / "navmesh.bin"; }

std::shared_ptr<GamePlayPrepared> PrepareGamePlay(const engine::PrepareProgress& progress,
                                                  const std::filesystem::path& navCache,
                                                  const std::filesystem::path& shipped) {
  auto prepared = std::make_shared<GamePlayPrepared>();
  prepared->layout = world::LayOutWorld();
  if (progress) progress(0.05f);
  const engine::NavMeshSource source = world::NavSourceOf(prepared->layout);
  const auto report = [&progress](float fraction) {
    if (progress) progress(0.05f + 0.95f * fraction);
  };
  if (navCache.empty() && shipped.empty()) {
    prepared->navMesh = engine::NavMesh::Bake(source, world::NavSettings(), report);
  } else {
    engine::NavMeshCacheResult cached =
        engine::LoadOrBakeNavMesh(navCache, source, world::NavSettings(), report, shipped);
    prepared->navMesh = std::move(cached.mesh);
    prepared->navCacheNote = std::move(cached.note);
  }
  return prepared;
}

void BuildGamePlayScene(engine::Engine& e, const SceneContext& context, std::shared_ptr<GamePlayPrepared> prepared) {
  // A load without a background preparation does the same work here.
  if (!prepared) prepared = PrepareGamePlay({});
  if (!prepared->navCacheNote.empty()) {
    e.log.Warning(prepared->navCacheNote);
    prepared->navCacheNote.clear();
  }
  world::Build(e, prepared->layout);
  if (e.navigation()) e.navigation()->SetNavMesh(prepared->navMesh);
  AddClipRegistry(e, context.content.clips);

  engine::GameObject& player = actors::Player(e);
  engine::GameObject& body = actors::CaughtBody(e);
  engine::GameObject& rest = e.CreateObject("EnemyRest");
  rest.transform().localPosition = kEnemyRest;
  engine::GameObject& enemy = actors::Enemy(e, player, rest.transform());
  AddEnemySounds(enemy, player, context.content.worldClips);
  actors::LocationTriggers(e);
  actors::FootStepSpawner(e, kFootStepsOrigin);

  engine::GameObject& controllerObject = e.CreateObject("GamePlayHandler");
  GamePlayHandler& controller = controllerObject.AddComponent<GamePlayHandler>([&](GamePlayHandler& g) {
    g.Gdata = &context.records.gameData;
    g.Player = &player;
    g.PlayerToShowAnimation = &body;
    g.Enemy = &enemy;
    g.PlayerEnv = &content::Need(e, world::kHouse);
    g.OutsideEnv = &content::Need(e, world::kStreet);
    g.IceCreamEnv = &content::Need(e, world::kShop);
    g.StarTemplate = actors::StarTemplate();
    g.StarPickParticle = actors::StarPickParticle();
    g.PlayerLocationChangeCam = &actors::LocationChangeCamera(e);
    g.TimeHandler = &actors::Timer(e);
  });
  hud::Build(e, context, controller);
  hud::AddUsePrompt(e, context.content.worldClips);
  AddWorldSounds(e, player, context.content.worldClips);
  // After the HUD, whose meter and shoot button the later levels use. Nothing starts before the
  // scene is built, so the controller has its records in time.
  controller.levels = content::BuildLevels(e, context);
  PlaceEnemy(enemy, controller.levels);
  content::Need(e, hud::kShowHintPanel).AddComponent<HintPictures>();
}

engine::SceneDefinition GamePlaySceneDefinition(const SceneContext& context, const std::filesystem::path& navCache) {
  auto world = std::make_shared<PreparedOnce>(navCache);
  return {[world](const engine::PrepareProgress& progress) -> std::shared_ptr<void> { return world->Get(progress); },
          [context, world](engine::Engine& e, const std::shared_ptr<void>& prepared) {
            BuildGamePlayScene(e, context,
                               prepared ? std::static_pointer_cast<GamePlayPrepared>(prepared) : world->Get({}));
          }};
}
