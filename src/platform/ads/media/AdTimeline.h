#pragma once
// A playing ad's timeline: where its playhead is and which tracking moments it has passed, each
// reported once and in order to the ad's event sink. The clock that drives it is the caller's:
// the video's sound clock in a rendered run, the game's unscaled frame clock in a headless one,
// so a headless run fires the same trackers at the same frames every time.

#include "platform/ads/vast/VastAd.h"

namespace engine {

class AdTimeline {
 public:
  // An ad of `durationSeconds` (0: a still with no playing time: seen on Begin, and done).
  AdTimeline(double durationSeconds, AdEventSink& events);

  // The first frame (or the still) is on screen: impression, creativeView and (if it plays) start.
  void Begin();
  // The playhead has reached `seconds`: the quartiles it passed, its progress offsets, and
  // complete at the end. The playhead never goes back.
  void Advance(double seconds);
  // The window went away and came back: pause and resume, only while the ad is playing.
  void SetPaused(bool paused);
  void SetMuted(bool muted);

  double playhead() const { return playhead_; }
  double duration() const { return duration_; }
  double remaining() const { return duration_ > playhead_ ? duration_ - playhead_ : 0; }
  bool begun() const { return begun_; }
  bool complete() const { return quartilesPassed_ == 4; }
  bool paused() const { return paused_; }

 private:
  double duration_;
  AdEventSink& events_;
  double playhead_ = 0;
  int quartilesPassed_ = 0;  // 4: complete
  bool begun_ = false;
  bool paused_ = false;
  bool muted_ = false;
};

}  // namespace engine
