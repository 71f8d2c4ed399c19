#pragma once
// The thread that empties the analytics queue into the service, so a frame never waits for the
// network. One batch at a time, oldest first; a batch leaves the queue only once the service has
// answered 2xx, so events arrive in order and, short of a crash between that answer and the
// removal, once. A failure (no network, a timeout, any other status) waits and retries, the wait
// doubling from `firstRetry` up to `longestRetry`.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/analytics/AnalyticsServiceSettings.h"

namespace engine {

class AnalyticsQueue;

// The wait after the `failures`-th failure in a row: doubling from `firstRetry`, at most
// `longestRetry`, a fifth either way at random (RetryBackoff).
std::chrono::milliseconds RetryDelay(const AnalyticsServiceSettings& settings, int failures);

// A line for the debug log, written by the main thread (the trace stamps lines with the frame).
struct UploadReport {
  bool warning = false;
  std::string text;
};

class AnalyticsUploader {
 public:
  // Starts at once: events left from an earlier run go first.
  AnalyticsUploader(AnalyticsQueue& queue, AnalyticsServiceSettings settings);
  ~AnalyticsUploader() { Stop(); }
  AnalyticsUploader(const AnalyticsUploader&) = delete;
  AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

  // Sends for at most `flush` more (the settings' exitFlush by default), unless the service is
  // failing, then stops the thread; a zero flush abandons a send under way.
  void Stop();
  void Stop(std::chrono::milliseconds flush);

  // New events are in the queue.
  void Wake();
  // What the thread has to say since the last call.
  std::vector<UploadReport> TakeReports();

 private:
  enum class Outcome { Empty, Sent, Failed };
  struct Batch {
    std::vector<std::int64_t> ids;     // the events sent
    long status = 0;                   // the service's answer, 0 when none came
    std::string failure;               // why it was not accepted
    std::vector<std::string> dropped;  // warnings for rows that were not events
  };
  void Loop();
  Outcome SendBatch(std::size_t limit, Batch& batch);
  bool ShouldAbort();
  void Report(bool warning, std::string text);

  AnalyticsQueue& queue_;
  const AnalyticsServiceSettings settings_;
  const std::string shownUrl_;

  std::mutex mutex_;
  std::condition_variable wake_;
  bool pending_ = true;  // the queue may hold events
  bool stopping_ = false;
  std::chrono::steady_clock::time_point stopBy_;
  std::vector<UploadReport> reports_;
  std::thread thread_;  // last: started once everything above is set
};

}  // namespace engine
