#pragma once
// Tweens: a value animated from where it stands to a target over a duration.
// A tween dies with its target; by default it runs in scaled time with out-quad easing.

#include <functional>
#include <list>
#include <memory>

#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"

namespace engine {

class Tween {
 public:
  // Applies eased progress 0..1 to the target.
  using Apply = std::function<void(float)>;

  Tween(std::weak_ptr<char> targetLife, double duration, Apply apply)
      : target_(std::move(targetLife)), duration_(duration), apply_(std::move(apply)) {}

  Tween& SetEase(Ease ease) {
    ease_ = ease;
    return *this;
  }
  // loops < 0: endless. Each loop after the first plays backwards (back and forth).
  Tween& SetLoops(int loops) {
    loops_ = loops;
    return *this;
  }
  Tween& SetUpdate(bool unscaled) {
    unscaled_ = unscaled;
    return *this;
  }
  Tween& OnComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
  }
  void Kill() { killed_ = true; }

  bool unscaled() const { return unscaled_; }
  bool alive() const { return !killed_ && !target_.expired(); }
  // Advances by dt; true when finished (the completion callback has then run).
  bool Advance(double dt);

 private:
  std::weak_ptr<char> target_;
  double duration_;
  Apply apply_;
  Ease ease_ = Ease::OutQuad;
  int loops_ = 1;
  bool unscaled_ = false;
  bool killed_ = false;
  double elapsed_ = 0;
  std::function<void()> onComplete_;
};

class TweenSystem {
 public:
  Tween& Add(std::weak_ptr<char> targetLife, double duration, Tween::Apply apply);
  void Update(double scaledDelta, double unscaledDelta);
  std::size_t Count() const { return tweens_.size(); }
  void Clear() { tweens_.clear(); }

 private:
  std::list<std::unique_ptr<Tween>> tweens_;
};

}  // namespace engine
