// A scene whose builder left out a link, or a frame that throws, ends the run with a message
// through the normal exit, which saves the player's progress: never a throw out of the frame or
// a crash that loses it.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "level/GamePlayHandler.h"
#include "platform/core/Behaviour.h"
#include "scenes/GamePlayHud.h"
#include "support/GameHarness.h"
#include "ui/UIManager.h"

namespace {

class ThrowsInItsFrame : public engine::Behaviour {
 public:
  const engine::BehaviourClass& Class() const override {
    static const auto cls = ENGINE_BEHAVIOUR(ThrowsInItsFrame);
    return cls;
  }
  void Update() override { throw std::logic_error("a frame step went wrong"); }
};

// The gameplay HUD with its controller, as the gameplay scene's builder makes them.
UIManager& BuildProbeHud(engine::Engine& e, const SceneContext& context, GamePlayHandler** controller = nullptr) {
  GamePlayHandler& built = e.CreateObject("GamePlayHandler").AddComponent<GamePlayHandler>();
  if (controller) *controller = &built;
  return hud::Build(e, context, built);
}

struct LinkProbe {
  const char* what;
  std::function<void(engine::Engine&, const SceneContext&)> build;
  const char* message;
};

TEST(MissingLink, EndsTheRunWithAMessageAndASavedStore) {
  const LinkProbe probes[] = {
      {"a HUD in a scene without its controller",
       [](engine::Engine& e, const SceneContext& context) {
         GamePlayHandler* controller = nullptr;
         BuildProbeHud(e, context, &controller);
         e.Destroy(controller->gameObject());
       },
       "Canvas: UIManager has no GamePlayHandler"},
      {"a HUD without its objective text",
       [](engine::Engine& e, const SceneContext& context) { BuildProbeHud(e, context).ObjectiveStartText = nullptr; },
       "Canvas: UIManager has no ObjectiveStartText"},
      {"a behaviour that throws in its frame",
       [](engine::Engine& e, const SceneContext&) { e.CreateObject("Faulty").AddComponent<ThrowsInItsFrame>(); },
       "The game cannot go on: a frame step went wrong"},
  };
  for (const LinkProbe& probe : probes) {
    SCOPED_TRACE(probe.what);
    TempFolder folder;
    {
      GameHarness game(folder.Path());
      game.ToMainMenu();
      game.gameData().Coins = 4321;  // earned since the last save
      engine::Engine& e = game.engine();
      const SceneContext context{game.app().records(), game.app().content(), {}, {}};
      e.scenes.Register(
          "Probe", {{}, [&](engine::Engine& engine, const std::shared_ptr<void>&) { probe.build(engine, context); }});
      ASSERT_TRUE(e.scenes.LoadScene("Probe"));
      EXPECT_EQ(game.app().Run(), GameApp::kExitFailure);
      ASSERT_TRUE(e.failure().has_value());
      EXPECT_NE(e.failure()->find(probe.message), std::string::npos) << *e.failure();
    }
    GameHarness again(folder.Path());
    again.ToMainMenu();
    EXPECT_EQ(again.gameData().Coins, 4321) << "the exit saved the progress";
  }
}

}  // namespace
