#include "platform/ads/media/AdTimeline.h"

#include <algorithm>

namespace engine {

namespace {
// A playhead summed from frame times falls a hair short of a moment it has reached in fact
// (150 frames of 1/60 s make 2.4999999 s).
constexpr double kReached = 1e-6;
constexpr AdEvent kQuartiles[] = {AdEvent::FirstQuartile, AdEvent::Midpoint, AdEvent::ThirdQuartile, AdEvent::Complete};
}  // namespace

AdTimeline::AdTimeline(double durationSeconds, AdEventSink& events)
    : duration_(std::max(0.0, durationSeconds)), events_(events) {}

void AdTimeline::Begin() {
  if (begun_) return;
  begun_ = true;
  events_.Fire(AdEvent::Impression);
  events_.Fire(AdEvent::CreativeView);
  // A still with no playing time is seen, not played: it has no start, quartiles or end to report.
  if (duration_ <= 0) {
    quartilesPassed_ = 4;
    return;
  }
  events_.Fire(AdEvent::Start);
  Advance(0);
}

void AdTimeline::Advance(double seconds) {
  if (!begun_ || complete()) return;
  playhead_ = std::clamp(seconds, playhead_, duration_);
  events_.Playhead(playhead_);
  // A quartile is passed once the playhead reaches it; the last one is the end itself.
  while (quartilesPassed_ < 4 && playhead_ + kReached >= duration_ * (quartilesPassed_ + 1) / 4.0)
    events_.Fire(kQuartiles[quartilesPassed_++]);
}

void AdTimeline::SetPaused(bool paused) {
  if (paused == paused_ || !begun_ || complete()) return;
  paused_ = paused;
  events_.Fire(paused ? AdEvent::Pause : AdEvent::Resume);
}

void AdTimeline::SetMuted(bool muted) {
  if (muted == muted_) return;
  muted_ = muted;
  if (begun_) events_.Fire(muted ? AdEvent::Mute : AdEvent::Unmute);
}

}  // namespace engine
