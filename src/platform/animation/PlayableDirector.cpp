/*
 * Moves its object along timed keyframes. Enabling restarts the clock and applies the starting
 * pose at once, without waiting for an Update. While playing, each Update advances the clock and
 * applies the pose for it; after the end the transform is no longer written.
 */
#include "platform/animation/PlayableDirector.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace engine {

namespace {

glm::quat Rotation(const PlayableDirector::Keyframe& key) { return glm::quat(glm::radians(key.eulerDegrees)); }
}  // namespace

const BehaviourClass& PlayableDirector::Class() const {
  static const auto cls = DefineBehaviour<PlayableDirector>("PlayableDirector");
  return cls;
}

void PlayableDirector::OnEnable() {
  time_ = 0;
  playing_ = true;
  Apply();
}

void PlayableDirector::Update() {
  if (!playing_) return;
  time_ += engine().time().deltaTime;
  // The clock is set to exactly `duration` before the last Apply, so the final pose does not
  // depend on frame length.
  if (time_ + kTimeEpsilon >= duration) {
    time_ = std::max(0.0, duration);
    playing_ = false;
  }
  Apply();
}

void PlayableDirector::Apply() {
  if (keyframes.empty()) return;
  Transform& moved = transform();
  const auto next =
      std::find_if(keyframes.begin(), keyframes.end(), [this](const Keyframe& k) { return k.time > time_; });
  if (next == keyframes.begin() || next == keyframes.end()) {
    const Keyframe& held = next == keyframes.begin() ? keyframes.front() : keyframes.back();
    moved.SetPosition(held.position);
    moved.SetRotation(Rotation(held));
    return;
  }
  const Keyframe& from = *(next - 1);
  const Keyframe& to = *next;
  // `from.time` is at most `time_` and `to.time` is greater, so the divisor is above zero even
  // when keyframes share a time. Between keys at 1 and 3 seconds, a time of 1.5 gives 0.25.
  const float along = static_cast<float>((time_ - from.time) / (to.time - from.time));
  moved.SetPosition(glm::mix(from.position, to.position, along));
  moved.SetRotation(glm::slerp(Rotation(from), Rotation(to), along));
}

}  // namespace engine
