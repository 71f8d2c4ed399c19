#pragma once
// The pings owed to ad servers (impressions, tracking events, clicks, errors), kept in an SQLite
// file in the ads' cache folder until each has reached its server, and sent from a thread of their
// own so no frame waits for the network. The queue is the analytics queue (same table, same
// guarantees): ids only grow, so pings leave in the order they were fired, each once; one that
// fails holds the ones behind it and is tried again, the wait doubling. A server that refuses a
// ping outright (a 4xx other than 408/429) will never take it: that ping is dropped with a warning.
// Pings left when the game ends go first in the next run.
//
// What reached a server is reported back to the main thread (TakeReports), which traces it.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/analytics/AnalyticsQueue.h"

namespace engine {

struct TrackingPing {
  std::string url;    // final: macros already filled
  std::string event;  // "impression", "start", "error", ...
  std::string adId;
  bool local = false;  // from a local document: a file:// URL may be "fired" (read)
};

// One line for the main thread: a ping that reached its server, or a warning.
struct TrackingReport {
  bool warning = false;
  std::string text;   // warnings only
  TrackingPing ping;  // sent pings
  long status = 0;
};

struct AdTrackingSettings {
  std::string userAgent = "hideaway";
  std::size_t maxQueued = 5000;            // beyond this the oldest go, with a warning
  double maxAgeSeconds = 7 * 24 * 3600.0;  // servers do not count pings older than this
  std::chrono::milliseconds firstRetry{1000};
  std::chrono::milliseconds longestRetry{std::chrono::minutes(5)};
  std::chrono::milliseconds exitFlush{1000};  // how long leaving may still send
  std::chrono::milliseconds connectTimeout{5000};
  std::chrono::milliseconds totalTimeout{10000};
};

class AdTracking {
 public:
  // Opens (or creates) `file`; when it cannot be used, pings are kept in memory for this run only
  // and the first report says so.
  AdTracking(const std::filesystem::path& file, AdTrackingSettings settings);
  // Sends for at most `exitFlush` more, then stops.
  ~AdTracking();
  AdTracking(const AdTracking&) = delete;
  AdTracking& operator=(const AdTracking&) = delete;

  // Any thread. Committed before it returns, in the order given.
  void Fire(const std::vector<TrackingPing>& pings, double nowUtc);
  // Main thread, once a frame.
  std::vector<TrackingReport> TakeReports();
  // Pings not yet sent.
  std::size_t Pending();

 private:
  enum class Outcome { Empty, Sent, Dropped, Failed };
  void Loop();
  Outcome SendOldest(std::string& failure);
  bool ShouldAbort();

  const AdTrackingSettings settings_;
  std::unique_ptr<AnalyticsQueue> queue_;  // null: kept in memory
  std::mutex memoryMutex_;
  std::deque<QueuedEvent> memory_;
  std::int64_t nextMemoryId_ = 1;

  std::mutex mutex_;
  std::condition_variable wake_;
  bool pending_ = true;
  bool stopping_ = false;
  std::chrono::steady_clock::time_point stopBy_;
  std::vector<TrackingReport> reports_;
  std::thread thread_;  // last: started once everything above is set
};

}  // namespace engine
