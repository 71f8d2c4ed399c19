/*
 * Works through a list of script commands between frames of a running engine. BeforeFrame is to be
 * called ahead of each frame: it first serves a pending frame count, walk or enemy condition, then
 * executes commands in order until one needs frames, asks for a picture, fails or quits. Pictures
 * are queued, and SaveScreenshots has to follow the drawing of that frame to take them and empty
 * the queue. Failures leave a message with the script line in error_ and ask the engine to quit,
 * which ends the command loop.
 */
#include "app/ScriptRunner.h"

#include "app/ControlPress.h"

#include <cmath>
#include <csignal>
#include <cstdio>
#include <functional>
#include <ostream>

#include <glm/glm.hpp>

#include "core/GameLayers.h"
#include "platform/ads/AdOverlay.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {
constexpr double kFrameSeconds = 1.0 / 60.0;

// Key leaves the switch for the shared return, so a value outside the enum also gives "e".
const char* UseControlName(ScriptRunner::UseBy by) {
  switch (by) {
    case ScriptRunner::UseBy::Mouse: return "mouse1";
    case ScriptRunner::UseBy::Gamepad: return "pad_a";
    case ScriptRunner::UseBy::Key: break;
  }
  return "e";
}

// Depth first, a parent before its children; inactive objects are printed too.
void PrintObject(const engine::GameObject& object, std::ostream& out) {
  out << object.Path() << " active=" << (object.activeInHierarchy() ? "yes" : "no") << " tag=" << object.tag
      << " layer=" << GameLayerName(object.layer);
  if (const auto* text = object.GetComponent<engine::Text>()) out << " text=\"" << text->text << "\"";
  if (const auto* button = object.GetComponent<engine::Button>())
    out << " button=" << (button->interactable ? "interactable" : "not-interactable");
  out << "\n";
  for (const engine::Transform* child : object.transform().children()) PrintObject(child->gameObject(), out);
}
}  // namespace

void PrintTree(const engine::Engine& engine, std::ostream& out) {
  for (const engine::GameObject* root : engine.Roots()) PrintObject(*root, out);
  out.flush();
}

void ScriptRunner::BeforeFrame(engine::Engine& engine) {
  // A wait lets its frames run one by one; the frame after the last one runs the next command.
  if (framesLeft_ > 0) {
    --framesLeft_;
    return;
  }
  // A walk or condition that has just ended lets the next command run before this same frame.
  if (ContinueWalk(engine) || ContinueUntil(engine)) return;
  while (next_ < commands_.size() && !error_ && !engine.quitRequested()) {
    Execute(commands_[next_++], engine);
    // The picture is of the coming frame; what follows waits for it.
    if (!screenshots_.empty()) return;
    // The coming frame counts as the first of the wait. With `frames 3` the count drops to 2 here,
    // the next two calls take it to 0, and the fourth call runs the next command. A count of 0
    // falls through without costing a frame.
    if (framesLeft_ > 0) {
      --framesLeft_;
      return;
    }
    // The walk or condition just started gets its first step or check now, so a condition that
    // already holds costs no frame.
    if (ContinueWalk(engine) || ContinueUntil(engine)) return;
  }
}

namespace {

// Height is left out: from (0, 0, 0) to (3, 2, 4) is 5, the length of (3, 4).
float AcrossTheFloor(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// An inactive object counts as absent, the same as a path that finds nothing.
const engine::GameObject* ActiveObject(const engine::Engine& engine, const std::string& path) {
  const engine::GameObject* object = engine.FindByPath(path);
  return object && object->activeInHierarchy() ? object : nullptr;
}

// Whether the enemy stands where the command waits for him.
bool EnemyWhereAsked(const engine::Engine& engine, const ScriptCommand& until, std::string& error) {
  const engine::GameObject* enemy = ActiveObject(engine, "Enemy");
  if (until.kind == ScriptCommand::Kind::EnemyFar) {
    const engine::GameObject* player = ActiveObject(engine, "Player");
    // An absent enemy or player counts as far. Unlike the near case this distance includes height,
    // and standing exactly at the limit is not yet far.
    return !enemy || !player ||
           glm::distance(enemy->transform().position(), player->transform().position()) > until.number;
  }
  // The place may be inactive, but it must exist: otherwise the error ends the wait at once
  // instead of letting it run to its limit. An absent enemy is no error and just keeps the script
  // waiting.
  const engine::GameObject* place = engine.FindByPath(until.argument);
  if (!place) error = "wait until enemy near " + until.argument + ": no such object";
  return place && enemy && AcrossTheFloor(enemy->transform().position(), place->transform().position()) <= until.number;
}

}  // namespace

bool ScriptRunner::ContinueUntil(engine::Engine& engine) {
  if (!until_) return false;
  std::string error;
  if (EnemyWhereAsked(engine, *until_, error)) {
    until_.reset();
    return false;
  }
  // The frame count goes up on each check that gets this far. With a stopped clock the 5400th
  // unsuccessful check still waits and the 5401st fails.
  if (!error.empty() || engine.time().time - untilSince_ > kLongestUntilSeconds ||
      ++untilFrames_ > kLongestUntilFrames) {
    const std::string limit = std::to_string(static_cast<int>(kLongestUntilSeconds)) + " s of game time or " +
                              std::to_string(kLongestUntilFrames) + " frames";
    // Fail reads the line number out of until_, so the reset has to come after it.
    Fail(*until_, engine, error.empty() ? "wait until: not so after " + limit : error);
    until_.reset();
    return false;
  }
  return true;
}

bool ScriptRunner::ContinueWalk(engine::Engine& engine) {
  if (!walk_) return false;
  switch (walk_->Step(engine)) {
    case pilot::Walk::Progress::Walking: return true;
    case pilot::Walk::Progress::Failed:
      // The walk outlives the command that began it, hence the line kept in walkLine_. Its error
      // text must be read before walk_ is reset below.
      error_ = "script line " + std::to_string(walkLine_) + ": " + walk_->error();
      engine.Quit();
      break;
    case pilot::Walk::Progress::Arrived:
    case pilot::Walk::Progress::PlayerGone:  // caught, or a cut-scene took over: the walk is over
    case pilot::Walk::Progress::Moved:       // through an exit into another location
      break;
  }
  walk_.reset();
  return false;
}

void ScriptRunner::SaveScreenshots(engine::Engine& engine,
                                   const std::function<std::string(const std::string& file)>& save) {
  for (const ScriptCommand& shot : screenshots_) {
    // After a failure, here or earlier in the run, the remaining pictures are not attempted.
    if (error_) break;
    if (const std::string why = save(shot.argument); !why.empty()) Fail(shot, engine, "screenshot: " + why);
  }
  // Emptied after a failure too. BeforeFrame stops after a command for as long as this queue holds
  // anything.
  screenshots_.clear();
}

void ScriptRunner::Fail(const ScriptCommand& command, engine::Engine& engine, const std::string& why) {
  error_ = "script line " + std::to_string(command.line) + ": " + why;
  engine.Quit();
}

void ScriptRunner::Execute(const ScriptCommand& command, engine::Engine& engine) {
  using Kind = ScriptCommand::Kind;
  auto fail = [&](const std::string& why) { Fail(command, engine, why); };
  switch (command.kind) {
    // Rounded to the nearest frame: 0.5 s is 30 frames, 0.01 s is 0.6 and so 1, while 0.005 s is
    // 0.3 and does not wait.
    case Kind::Wait: framesLeft_ = std::llround(command.number / kFrameSeconds); break;
    case Kind::Frames: framesLeft_ = static_cast<long long>(command.number); break;
    case Kind::Click: {
      // A script's click presses the button itself, as a touch would; the autoplay clicks through
      // the pointer (control_press::Click).
      engine::GameObject* object = engine.FindByPath(command.argument);
      if (!object) return fail("click " + command.argument + ": no such object");
      auto* button = object->GetComponent<engine::Button>();
      if (!button) return fail("click " + command.argument + ": it is not a button");
      if (const std::string why = button->WhyNotClickable(); !why.empty())
        return fail("click " + command.argument + ": refused, " + why);
      button->Press();
      break;
    }
    case Kind::CloseAd: {
      // The game stands still under a full-screen ad; a script closes one as a player would, when
      // one is up and can be closed, or skips it once its Skip button can be pressed.
      for (const char* path : {engine::AdOverlay::kCloseButtonPath, engine::AdOverlay::kSkipButtonPath}) {
        engine::GameObject* object = engine.FindByPath(path);
        auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
        if (!button || !button->WhyNotClickable().empty()) continue;
        button->Press();
        break;
      }
      break;
    }
    case Kind::Tap:
      if (!controls_) return fail("tap: this run has no controls");
      // Unlike `press`, `tap` also needs the player to be in control.
      if (const std::string why = pilot::InControl(engine); !why.empty()) return fail("tap: refused, " + why);
      control_press::Press(*controls_, UseControlName(useBy_));
      break;
    case Kind::Look:
      if (const std::string why = pilot::Look(engine, command.argument); !why.empty()) return fail(why);
      break;
    case Kind::Walk: {
      pilot::Walk walk;
      if (const std::string why = walk.Begin(engine, command.argument); !why.empty()) return fail(why);
      // Kept only once Begin has succeeded; the steps are taken by ContinueWalk.
      walk_ = std::move(walk);
      walkLine_ = command.line;
      break;
    }
    case Kind::EnemyNear:
    case Kind::EnemyFar:
      // Only arms the wait. Both limits, game time and frames, are counted from here, and
      // ContinueUntil does the checking.
      until_ = command;
      untilSince_ = engine.time().time;
      untilFrames_ = 0;
      break;
    case Kind::Key: engine.input.PressKey(command.argument); break;
    case Kind::Press:
      if (!controls_) return fail("press: this run has no controls");
      control_press::Press(*controls_, command.argument);
      break;
    case Kind::ClockShift: engine.clock.Shift(command.number); break;
    case Kind::ClockSet: engine.clock.SetTo(command.number); break;
    case Kind::Background: engine.SetApplicationPaused(true); break;
    case Kind::Foreground: engine.SetApplicationPaused(false); break;
    case Kind::Tree: PrintTree(engine, out_); break;
    case Kind::Screenshot: screenshots_.push_back(command); break;
    case Kind::Quit: engine.Quit(); break;
    case Kind::Kill:
      // As a crash would: no exit step, nothing flushed by the game.
      out_.flush();
      // SIGKILL cannot be caught and skips the usual flush at exit, so buffered output would be
      // lost; a null argument flushes all open C output streams.
      std::fflush(nullptr);
      std::raise(SIGKILL);
      break;
  }
}
