#pragma once
// One shown ad's trackers: turns what the player side reports (AdEventSink) into the pings the ad
// owes its servers, with the macros filled at that moment, and hands them to the tracking queue.
// Once-only events fire at most once; nothing fires after the ad has ended. Main thread.
//
// What the network facade needs to know comes back through `Outcome`: whether the ad was played
// to its end (a rewarded ad pays only then) and when it has gone.

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/ads/vast/VastAd.h"

namespace engine {

class AdTracking;
struct TrackingPing;

class VastTracker final : public AdEventSink {
 public:
  struct Outcome {
    // Once, when the ad has left the screen; `completed`: Complete was reported before.
    std::function<void(bool completed)> ended;
  };

  VastTracker(std::shared_ptr<const VastAd> ad, AdTracking& tracking, std::function<double()> nowUtc, bool personalised,
              Outcome outcome);

  void Fire(AdEvent event) override;
  void Playhead(double seconds) override;
  void Error(int vastErrorCode) override;
  void Ended() override;

  // The events fired so far, in order, by their VAST names (for the log and tests).
  const std::vector<std::string>& fired() const { return fired_; }
  bool completed() const { return completed_; }

 private:
  static bool OnceOnly(AdEvent event);
  std::vector<std::string> UrlsFor(AdEvent event) const;
  void Send(const std::string& name, const std::vector<std::string>& urls, std::optional<int> errorCode);

  std::shared_ptr<const VastAd> ad_;
  AdTracking& tracking_;
  std::function<double()> nowUtc_;
  bool personalised_;
  Outcome outcome_;
  std::minstd_rand cacheBuster_;
  std::set<AdEvent> firedOnce_;
  std::set<std::size_t> progressFired_;  // indices into the ad's tracking list
  std::vector<std::string> fired_;
  double playhead_ = 0;
  bool completed_ = false;
  bool ended_ = false;
};

}  // namespace engine
