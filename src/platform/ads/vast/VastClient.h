#pragma once
// The VAST client behind both networks' SDK facades: loads ad tags on worker threads of its own
// (never the main thread), resolves them into playable ads (VastResolver), has the media side
// fetch and probe their media (AdMediaPreparer) so a show starts at once, sends every error ping
// a failure owes, and keeps the tracking queue the shown ads fire into (AdTracking).
//
// A load ends in `done`, on a worker thread, exactly once: with an ad, or with the VAST error
// code and reason it failed for (a no-fill included), which the facade reports as a failed load.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/vast/AdTracking.h"
#include "platform/ads/vast/VastAd.h"
#include "platform/ads/vast/VastMediaChoice.h"
#include "platform/ads/vast/VastTracker.h"

namespace engine {

class DebugLog;
class Trace;

struct VastClientConfig {
  std::filesystem::path cacheFolder;  // the tracking queue's file goes here
  std::string userAgent = "hideaway";
  int threads = 3;  // loads at once: a slow ad server or media file holds one of them
  std::chrono::milliseconds connectTimeout{3000};
  std::chrono::milliseconds documentTimeout{5000};  // each document of a chain
  AdTrackingSettings tracking;
  VastMediaSupport media;
};

struct VastRequest {
  std::string tagUrl;
  std::string format;  // "interstitial", "rewarded", "appopen", "banner": for the log
  std::string adId;    // the ad-unit or placement id: for the log
  // Banners: the ad's still nearest this size is what shows.
  bool wantStill = false;
  int stillWidth = 0;
  int stillHeight = 0;
};

struct VastResult {
  int error = vast_error::kNone;
  bool noFill = false;
  std::string reason;
  std::shared_ptr<const VastAd> ad;  // set exactly when error is kNone
};

class VastClient {
 public:
  explicit VastClient(VastClientConfig config);
  // Stops the loads under way (their `done` is not called) and sends what tracking it can.
  ~VastClient();
  VastClient(const VastClient&) = delete;
  VastClient& operator=(const VastClient&) = delete;

  // Before the first load.
  void SetMediaPreparer(std::unique_ptr<AdMediaPreparer> preparer);
  // The player's "Personalised ads" choice: fills [LIMITADTRACKING] and [GDPRCONSENT].
  void SetPersonalised(bool personalised) { personalised_ = personalised; }
  bool personalised() const { return personalised_; }

  // Any thread.
  void Load(VastRequest request, std::function<void(const VastResult&)> done);
  // Main thread: the trackers of one shown ad.
  std::shared_ptr<VastTracker> Track(std::shared_ptr<const VastAd> ad, VastTracker::Outcome outcome);
  // Main thread, once a frame: traces each ping that reached its server, logs what went wrong.
  void DeliverReports(Trace& trace, DebugLog& log);

  AdTracking& tracking() { return *tracking_; }
  // Loads asked for so far and loads under way, as an ad server's dashboard counts requests.
  int requests() const { return requests_; }
  int loading() const;
  static double NowUtc();

 private:
  void Run();
  VastResult Resolve(const VastRequest& request);
  void Report(bool warning, std::string text);

  const VastClientConfig config_;
  std::unique_ptr<AdTracking> tracking_;
  std::unique_ptr<AdMediaPreparer> preparer_;
  std::atomic<bool> personalised_{false};
  std::atomic<int> requests_{0};

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::pair<VastRequest, std::function<void(const VastResult&)>>> queue_;
  int busy_ = 0;
  bool stopping_ = false;
  std::vector<std::pair<bool, std::string>> reports_;
  std::vector<std::thread> threads_;  // started with the first load
};

}  // namespace engine
