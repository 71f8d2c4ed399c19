#pragma once
// How the analytics events reach the service. Tests shorten the waits; the game uses the defaults.

#include <chrono>
#include <cstddef>
#include <string>

#include "platform/analytics/AnalyticsPost.h"

namespace engine {

struct AnalyticsServiceSettings {
  std::string url;                          // http or https; a user:password in it is sent, never logged
  std::string userAgent;                    // the application's name and version
  std::size_t batchSize = 100;              // events in one POST at most
  std::size_t maxQueued = 10000;            // beyond this the oldest are dropped, with a warning
  double maxAgeSeconds = 30 * 24 * 3600.0;  // older than this (game time) they are dropped too
  std::chrono::milliseconds gather{250};    // a burst of events waits this long to leave together
  std::chrono::milliseconds firstRetry{2000};
  std::chrono::milliseconds longestRetry{std::chrono::minutes(5)};
  // When the game leaves, how long the queue may keep sending; what is left goes next run.
  std::chrono::milliseconds exitFlush{1500};
  PostLimits limits;
};

}  // namespace engine
