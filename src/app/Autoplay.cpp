#include "app/Autoplay.h"

#include "app/ControlPress.h"

#include <cstdio>
#include <ostream>

#include <glm/glm.hpp>

#include "level/GamePlayHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/Services.h"
#include "platform/ui/Button.h"
#include "scenes/GamePlayHud.h"

namespace {

constexpr int kFramesInStar = 6;  // a few physics steps for the trigger to notice the player

bool Shown(const engine::Engine& engine, const std::string& path) {
  const engine::GameObject* object = engine.FindByPath(path);
  return object && object->activeInHierarchy();
}

std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", seconds);
  return text;
}

}  // namespace

std::vector<ScriptCommand> WalkthroughScript(const Walkthrough& walkthrough) {
  using Kind = ScriptCommand::Kind;
  std::vector<ScriptCommand> commands;
  int step = 0;
  for (const WalkStep& s : walkthrough) {
    ++step;  // errors name the walkthrough's step as the line
    switch (s.kind) {
      case WalkStep::Kind::Walk: commands.push_back({Kind::Walk, s.path, 0, step}); break;
      case WalkStep::Kind::Look: commands.push_back({Kind::Look, s.path, 0, step}); break;
      case WalkStep::Kind::Tap: commands.push_back({Kind::Tap, {}, 0, step}); break;
      case WalkStep::Kind::Click: commands.push_back({Kind::Click, s.path, 0, step}); break;
      case WalkStep::Kind::Wait: commands.push_back({Kind::Wait, {}, s.seconds, step}); break;
      case WalkStep::Kind::EnemyNear: commands.push_back({Kind::EnemyNear, s.path, s.seconds, step}); break;
      case WalkStep::Kind::EnemyFar: commands.push_back({Kind::EnemyFar, {}, s.seconds, step}); break;
      case WalkStep::Kind::TakeStar:
        commands.push_back({Kind::Walk, s.path, 0, step});
        commands.push_back({Kind::Frames, {}, kFramesInStar, step});
        break;
    }
  }
  return commands;
}

bool Autoplay::Press(engine::Engine& engine, const std::string& path) {
  // A click of the pointer, as a player makes it: refused while hidden, covered or captured.
  if (controls_) return control_press::Click(*controls_, engine, path).empty();
  engine::GameObject* object = engine.FindByPath(path);
  auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
  return button && button->Press();
}

void Autoplay::BeforeFrame(engine::Engine& engine) {
  // A shown full-screen ad is closed first, as a player would, before anything beneath it.
  if (engine.services().ads.overlay().fullScreenShowing()) {
    Press(engine, engine::AdOverlay::kCloseButtonPath);
    return;
  }
  switch (phase_) {
    case Phase::MainMenu:
      if (engine.scenes.activeScene() == "MainMenu" && Press(engine, "Canvas/MainPanel/PlayButton"))
        phase_ = Phase::LevelSelection;
      break;
    case Phase::LevelSelection: Select(engine); break;
    case Phase::Loading:
      if (engine.scenes.activeScene() == "GamePlay" && GamePlayHandler::instance) {
        levelStartedAt_ = engine.time().time;
        phase_ = Phase::Opening;
      }
      break;
    case Phase::Opening:
      // Skip the opening cut-scene as soon as the skip button shows; the player then has control.
      if (GamePlayHandler::instance && GamePlayHandler::instance->Player &&
          GamePlayHandler::instance->Player->activeInHierarchy()) {
        runner_.emplace(WalkthroughScript(*WalkthroughOf(level())), out_);
        if (controls_) runner_->SetControls(*controls_);
        phase_ = Phase::Playing;
      } else {
        Press(engine, hud::kSkipButton);
      }
      break;
    case Phase::Playing:
    case Phase::Caught: Play(engine); break;
    case Phase::Done: break;
  }
}

void Autoplay::Select(engine::Engine& engine) {
  if (index_ >= levels_.size()) {
    phase_ = Phase::Done;
    engine.Quit();
    return;
  }
  if (engine.scenes.activeScene() == "Loading") {
    phase_ = Phase::Loading;
    clickedLevel_ = false;
    return;
  }
  if (engine.scenes.activeScene() != "Level") return;
  if (!WalkthroughOf(level())) return Stop(engine, "level " + std::to_string(level()) + ": no such level");
  if (Shown(engine, "Canvas/InfoPanel"))
    return Stop(engine, "level " + std::to_string(level()) + ": locked (not enough stars)");
  if (clickedLevel_) return;  // the loading screen comes on the next frames
  const std::string button = "Canvas/Levels/Level" + std::to_string(level());
  if (!Press(engine, button)) return Stop(engine, "level " + std::to_string(level()) + ": locked");
  clickedLevel_ = true;
}

void Autoplay::Play(engine::Engine& engine) {
  GamePlayHandler* controller = GamePlayHandler::instance.Get();
  if (!controller) return;
  const double elapsed = engine.time().time - levelStartedAt_;
  if (Shown(engine, hud::kCompletePanel)) {
    const int stars = controller->StarsCollected;
    return Finish(
        engine,
        "complete, " + std::to_string(stars) + (stars == 1 ? " star, " : " stars, ") + Seconds(elapsed) + ClosestPart(),
        true);
  }
  if (Shown(engine, hud::kFailedPanel))
    return Finish(engine, "failed (" + (failure_.empty() ? "time" : failure_) + ")" + ClosestPart(), false);
  WatchEnemy();
  if (Shown(engine, hud::kWatchVideoPanel)) {
    // The walkthrough ran out of time; decline the extra time, as the level then fails.
    failure_ = "time";
    Press(engine, hud::kNoThanksButton);
    return;
  }
  if (phase_ == Phase::Playing && controller->PlayerToShowAnimation &&
      controller->PlayerToShowAnimation->activeSelf()) {
    failure_ = "caught";
    phase_ = Phase::Caught;  // the caught sequence ends on the failed panel
    return;
  }
  const Levels* record = controller->levels.size() > static_cast<std::size_t>(level())
                             ? &controller->levels[static_cast<std::size_t>(level())]
                             : nullptr;
  if (record && elapsed > record->LevelTime + kResultGraceSeconds)
    return Stop(engine, "level " + std::to_string(level()) + ": failed (no result after " + Seconds(elapsed) + ")");
  if (phase_ != Phase::Playing || !runner_) return;
  runner_->BeforeFrame(engine);
  if (runner_->error()) {
    stopped_ = true;
    out_ << "level " << level() << ": failed (walkthrough " << *runner_->error() << ")\n";
    out_.flush();
    phase_ = Phase::Done;
  }
}

void Autoplay::WatchEnemy() {
  const GamePlayHandler* controller = GamePlayHandler::instance.Get();
  const engine::GameObject* enemy = controller->Enemy;
  const engine::GameObject* player = controller->Player;
  if (!enemy || !player || !enemy->activeInHierarchy() || !player->activeInHierarchy()) return;
  const float d = glm::distance(enemy->transform().position(), player->transform().position());
  if (!closestEnemy_ || d < *closestEnemy_) closestEnemy_ = d;
}

std::string Autoplay::ClosestPart() const {
  if (!closestEnemy_) return {};
  char text[48];
  std::snprintf(text, sizeof text, ", closest %.1f m", static_cast<double>(*closestEnemy_));
  return text;
}

void Autoplay::Finish(engine::Engine& engine, const std::string& result, bool completed) {
  const int played = level();
  out_ << "level " << played << ": " << result << "\n";
  out_.flush();
  if (completed) ++completed_;
  failure_.clear();
  closestEnemy_.reset();
  runner_.reset();
  ++index_;
  if (index_ >= levels_.size()) {
    // The run ends on the last result panel, which has saved the progress.
    phase_ = Phase::Done;
    engine.Quit();
    return;
  }
  // Next from the complete panel, Levels from the failed one: both lead to the level selection.
  // After the last level the complete panel has no Next; the main menu leads there too.
  if (Press(engine, completed ? hud::kNextButton : hud::kFailedLevelsButton)) {
    phase_ = Phase::LevelSelection;
  } else if (Press(engine, completed ? hud::kCompleteMainMenuButton : hud::kFailedMainMenuButton)) {
    phase_ = Phase::MainMenu;
  } else {
    Stop(engine, "level " + std::to_string(played) + ": the result panel has no way back");
  }
}

void Autoplay::Stop(engine::Engine& engine, const std::string& line) {
  out_ << line << "\n";
  out_.flush();
  stopped_ = true;
  phase_ = Phase::Done;
  engine.Quit();
}
