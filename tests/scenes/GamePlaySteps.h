#pragma once
// Steps of the real gameplay scene shared by its tests: frames until something holds, the opening
// skipped, and a walkthrough (or part of one) played as the autoplay plays it.

#include <functional>
#include <sstream>

#include <gtest/gtest.h>

#include "app/Autoplay.h"
#include "app/ScriptRunner.h"
#include "level/GamePlayHandler.h"
#include "platform/player/FirstPersonController.h"
#include "scenes/GamePlayHud.h"
#include "support/GameHarness.h"

namespace gameplay_steps {

// Steps frames until `done` holds, at most `limit` seconds of game time; false on the limit.
inline bool StepUntil(GameHarness& game, double limit, const std::function<bool()>& done) {
  const double until = game.time() + limit;
  while (!done()) {
    if (game.time() > until || game.engine().quitRequested()) return false;
    game.app().Step();
  }
  return true;
}

inline bool Shown(GameHarness& game, const std::string& path) { return game.Object(path).activeInHierarchy(); }

// Skips the opening and waits for the player to have control.
inline void SkipOpening(GameHarness& game) {
  game.Click(hud::kSkipButton);
  ASSERT_TRUE(StepUntil(game, 1, [] { return GamePlayHandler::instance->Player->activeInHierarchy(); }));
}

// Plays walkthrough steps until `stop` holds (checked before every frame), or when not given until
// they are done, or until a result panel shows; the player then stands still. Fails the test on a
// refused step or when `limit` game seconds pass.
inline void Play(GameHarness& game, const Walkthrough& steps, double limit, const std::function<bool()>& stop = {}) {
  std::ostringstream out;
  ScriptRunner runner(WalkthroughScript(steps), out);
  runner.SetControls(game.app().controls());
  const bool ended = StepUntil(game, limit, [&] {
    if (runner.error()) return true;
    if (stop ? stop() : runner.finished()) return true;
    if (Shown(game, hud::kCompletePanel) || Shown(game, hud::kFailedPanel)) return true;
    runner.BeforeFrame(game.engine());
    return false;
  });
  if (auto* walker = GamePlayHandler::instance->Player->GetComponent<engine::FirstPersonController>())
    walker->SetMoveInput({0, 0});
  ASSERT_FALSE(runner.error()) << *runner.error();
  ASSERT_TRUE(ended) << "the steps took longer than " << limit << " s";
}

}  // namespace gameplay_steps
