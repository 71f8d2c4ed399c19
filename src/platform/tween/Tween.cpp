/*
 * Runs tweens: each update adds time to every live tween, turns it into back-and-forth progress,
 * eases that and passes it to the apply function. Tweens that finish, are killed or lose their
 * target leave the list.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"

namespace engine {

bool Tween::Advance(double dt) {
  elapsed_ += dt;
  // Zero loops finish on the first advance; a negative count never does.
  const double total = loops_ < 0 ? INFINITY : duration_ * loops_;
  const bool finished = elapsed_ + kTimeEpsilon >= total;
  const double t = finished ? total : elapsed_;
  double progress = 1;
  if (duration_ > 0 && !finished) {
    const double cycles = t / duration_;
    const double whole = std::floor(cycles);
    const double local = cycles - whole;
    // Odd passes run backwards: with a duration of 2 and 2.5 elapsed, cycles is 1.25 and progress
    // 0.75.
    progress = static_cast<long long>(whole) % 2 == 0 ? local : 1 - local;
  } else if (finished && loops_ > 0 && loops_ % 2 == 0) {
    progress = 0;  // an even number of back-and-forth loops ends where it started
  }
  apply_(Evaluate(ease_, static_cast<float>(std::clamp(progress, 0.0, 1.0))));
  if (finished && onComplete_) {
    auto callback = std::move(onComplete_);
    callback();
  }
  return finished;
}

// The list owns the tween, so the returned reference is good only until the tween is removed.
Tween& TweenSystem::Add(std::weak_ptr<char> targetLife, double duration, Tween::Apply apply) {
  tweens_.push_back(std::make_unique<Tween>(std::move(targetLife), duration, std::move(apply)));
  return *tweens_.back();
}

void TweenSystem::Update(double scaledDelta, double unscaledDelta) {
  // Tweens added by completion callbacks start on the next update.
  const auto end = tweens_.end();
  auto last = tweens_.empty() ? end : std::prev(end);
  if (tweens_.empty()) return;
  for (auto it = tweens_.begin();;) {
    // Compared before the erase, which may invalidate last.
    const bool isLast = it == last;
    Tween& tween = **it;
    bool done = !tween.alive();
    if (!done) done = tween.Advance(tween.unscaled() ? unscaledDelta : scaledDelta);
    it = done ? tweens_.erase(it) : std::next(it);
    if (isLast) break;
  }
}

}  // namespace engine
