#include "level/TimeHandler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/GameManager.h"
#include "level/GamePlayHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/Registration.h"

engine::Ref<TimeHandler> TimeHandler::instance;

const engine::BehaviourClass& TimeHandler::Class() const {
  static const auto cls = ENGINE_BEHAVIOUR(TimeHandler);
  return cls;
}

namespace {
// At least two digits, as the pattern "00" writes a number.
std::string TwoDigits(std::int64_t value) {
  std::string digits = std::to_string(value);
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return digits;
}

// Far beyond any level's limit; keeps the whole minutes within an integer.
constexpr float kLongestShownSeconds = 1e12f;
}  // namespace

std::string TimeHandler::Format(float seconds) {
  // Spent (or unreadable) time shows as zero.
  const float t = seconds > 0 ? std::min(seconds, kLongestShownSeconds) : 0.0f;
  // 125.7 seconds gives 2 minutes and 5 whole seconds, "02:05"; because of the flooring, the last
  // fraction of a second already reads "00:00".
  const auto minutes = static_cast<std::int64_t>(std::floor(t / 60.0f));
  const auto wholeSeconds = static_cast<std::int64_t>(std::floor(std::fmod(t, 60.0f)));
  return TwoDigits(minutes) + ":" + TwoDigits(wholeSeconds);
}

void TimeHandler::Awake() { RegisterPerScene(*this, instance); }

void TimeHandler::Start() {
  // Both controllers must exist by now, and at() throws if the selected level has no record.
  timeLeft =
      GamePlayHandler::instance->levels.at(static_cast<std::size_t>(GameManager::instance->LevelSelected)).LevelTime;
}

void TimeHandler::Update() {
  if (!check) return;
  timeLeft -= static_cast<float>(engine().time().deltaTime);
  const GamePlayHandler* controller = GamePlayHandler::instance.Get();
  if (controller) controller->hooks.Clock(Format(timeLeft));
  if (timeLeft > 0) return;

  timeLeft = 0;
  check = false;
  // A level already won (its closing camera plays) or lost is not failed by the clock as well.
  if (!controller || controller->result() != GamePlayHandler::Result::Open) return;
  if (live == 0) {
    live = 1;
    controller->hooks.OutOfTime();
  } else {
    controller->hooks.Fail();
  }
}
