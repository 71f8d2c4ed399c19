// The boot scene: the process-wide managers and the ten-second loading bar.

#include <filesystem>
#include <memory>

#include "ads/ServerIntegrationManager.h"
#include "analytics/AnalyticsManager.h"
#include "core/GameManager.h"
#include "core/PersistentDataManager.h"
#include "core/StartLoading.h"
#include "platform/http/FileUrl.h"
#include "platform/system/DataFolder.h"
#include "scenes/AdUnits.h"
#include "scenes/GameScenes.h"
#include "scenes/UiBuilder.h"
#include "sound/MusicOnStart.h"

// Components made here keep raw pointers into the records and the content, so both must outlive
// the scene's objects.
void BuildBootScene(engine::Engine& e, const SceneContext& context) {
  GameAssets& records = context.records;
  const SpriteSet& sprites = context.content.sprites;

  // First, so the configuration is filled (its download blocks in the creation step) before any
  // manager starts.
  e.CreateObject("ServerIntegrationManager").AddComponent<ServerIntegrationManager>([&](ServerIntegrationManager& m) {
    // Without a configured URL the bundled file is addressed as a file URL, so the manager is
    // given a URL in both cases.
    m.URL = context.configUrl.empty()
                ? engine::FileUrl(engine::GameDataFolder() / ServerIntegrationManager::kBundledConfigPath)
                : context.configUrl;
    m.MData = &records.monetizationData;
  });
  // A watched video pays through the game manager, made next.
  auto payee = std::make_shared<engine::Ref<GameManager>>();
  // The callback has to exist before the game manager does, so it shares a Ref that starts empty
  // and is filled once GameManager is made. A reward arriving before that pays nothing.
  AddMonetizationManager(e, records.monetizationData, [payee] {
    if (*payee) (*payee)->OnWatchVideoReward();
  });
  GameManager& game = e.CreateObject("GameManager").AddComponent<GameManager>([&records](GameManager& m) {
    m.MData = &records.monetizationData;
  });
  *payee = engine::Ref<GameManager>(game);
  PersistentDataManager& persistence =
      e.CreateObject("PersistentDataManager").AddComponent<PersistentDataManager>([&records](PersistentDataManager& m) {
        m.gameData = &records.gameData;
        m._GA = &records.ga;
      });
  e.CreateObject("AnalyticsManager")
      .AddComponent<KestrionAnalytics::AnalyticsManager>([&](KestrionAnalytics::AnalyticsManager& m) {
        m._GA = &records.ga;
        m.isLevelStartingFrom0 = true;
        m.ModeSelected = 0;
        // Both callbacks hold a Ref and test it on each call: without a game manager the level
        // reads as 0, and without a persistence manager nothing is saved.
        m.levelInPlay = [manager = engine::Ref<GameManager>(game)] { return manager ? manager->LevelSelected : 0; };
        m.saveFlags = [keeper = engine::Ref<PersistentDataManager>(persistence)] {
          if (keeper) keeper->SaveAnalyticsData();
        };
      });

  engine::GameObject& canvas = ui::Canvas(e);
  ui::AddImage(canvas, "Background", ui::kFill, &sprites.bootBackground);
  ui::AddImage(canvas, "Logo", {{0, 160}, {900, 420}}, &sprites.logo);
  // The bar is the parent of its fill, so the fill's {0, 0} is relative to the bar; 1180 by 44
  // inside 1200 by 60 leaves a border of 10 at the sides and 8 above and below.
  engine::GameObject& bar = ui::AddImage(canvas, "LoadingBar", {{0, -280}, {1200, 60}}, &sprites.barFrame).gameObject();
  engine::Image& fill = ui::AddImage(bar, "Fill", {{0, 0}, {1180, 44}}, &sprites.barFill);
  fill.kind = engine::Image::Kind::Filled;
  fill.fillAmount = 0;
  ui::AddText(canvas, "LoadingText", {{0, -360}, {800, 60}}, "Loading...", 40);

  e.CreateObject("BootMusic").AddComponent<MusicOnStart>([&context](MusicOnStart& m) {
    m.Clip = &context.content.clips.mainMenu;
  });
  // Made after the canvas because it takes the address of the fill image.
  e.CreateObject("StartLoading").AddComponent<StartLoading>([&records, &fill](StartLoading& s) {
    s.Gdata = &records.gameData;
    s.LoadingFilImage = &fill;
  });
}
