#include "platform/analytics/AnalyticsUploader.h"

#include <cstdio>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/analytics/AnalyticsQueue.h"
#include "platform/http/RetryBackoff.h"

namespace engine {
namespace {

std::string Seconds(std::chrono::milliseconds delay) {
  const double seconds = static_cast<double>(delay.count()) / 1000.0;
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", seconds);
  return text;
}

// A refusal that sending the same again cannot change: the service says the batch itself is wrong
// (malformed, too large, unprocessable). Any other status (a wrong address, a service that is
// down or busy) is waited out: the events are not at fault.
bool RefusesTheContent(long status) { return status == 400 || status == 413 || status == 415 || status == 422; }

}  // namespace

AnalyticsUploader::AnalyticsUploader(AnalyticsQueue& queue, AnalyticsServiceSettings settings)
    : queue_(queue),
      settings_(std::move(settings)),
      shownUrl_(RedactedUrl(settings_.url)),
      thread_([this] { Loop(); }) {}

void AnalyticsUploader::Stop() { Stop(settings_.exitFlush); }

void AnalyticsUploader::Stop(std::chrono::milliseconds flush) {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    stopBy_ = std::chrono::steady_clock::now() + flush;
  }
  wake_.notify_all();
  thread_.join();
}

void AnalyticsUploader::Wake() {
  {
    std::lock_guard lock(mutex_);
    // The flag remembers a wake that comes while the thread is busy sending; the notification
    // alone would be lost.
    pending_ = true;
  }
  wake_.notify_all();
}

std::vector<UploadReport> AnalyticsUploader::TakeReports() {
  std::lock_guard lock(mutex_);
  return std::exchange(reports_, {});
}

// Called with the mutex held.
void AnalyticsUploader::Report(bool warning, std::string text) { reports_.push_back({warning, std::move(text)}); }

// Polled during a post. It locks the mutex itself, so Loop must have released it before sending.
bool AnalyticsUploader::ShouldAbort() {
  std::lock_guard lock(mutex_);
  return stopping_ && std::chrono::steady_clock::now() >= stopBy_;
}

std::chrono::milliseconds RetryDelay(const AnalyticsServiceSettings& settings, int failures) {
  return RetryBackoff(settings.firstRetry, settings.longestRetry, failures);
}

void AnalyticsUploader::Loop() {
  int failures = 0;
  std::size_t batchLimit = settings_.batchSize;
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return pending_ || stopping_; });
    if (!pending_ && stopping_) return;
    // Let a burst of events gather into one batch (not while leaving: then every moment counts).
    if (!stopping_ && settings_.gather.count() > 0)
      wake_.wait_for(lock, settings_.gather, [this] { return stopping_; });
    pending_ = false;
    lock.unlock();
    Batch batch;
    const Outcome outcome = SendBatch(batchLimit, batch);
    lock.lock();
    for (const std::string& dropped : batch.dropped) Report(true, dropped);
    if (outcome == Outcome::Empty) {
      if (stopping_) return;
      continue;
    }
    if (outcome == Outcome::Sent) {
      if (failures > 0) Report(false, "analytics: the service at " + shownUrl_ + " takes events again");
      failures = 0;
      batchLimit = settings_.batchSize;
      pending_ = true;  // more may wait behind this batch
      continue;
    }
    // The service refuses what it was sent: halve the batch until the event it refuses is alone,
    // then drop that one, so one bad event does not hold back every one behind it.
    if (RefusesTheContent(batch.status)) {
      if (batch.ids.size() > 1) {
        batchLimit = std::max<std::size_t>(1, batch.ids.size() / 2);
      } else if (!batch.ids.empty()) {
        queue_.Remove(batch.ids.front());
        Report(true, "analytics: the service at " + shownUrl_ + " refuses one event (HTTP status " +
                         std::to_string(batch.status) + "); it was dropped");
      }
      pending_ = true;
      continue;
    }
    // Leaving while the service fails: the events stay queued for the next run.
    if (stopping_) {
      Report(true, "analytics: " + batch.failure + "; the events stay queued for the next run");
      return;
    }
    ++failures;
    const std::chrono::milliseconds delay = RetryDelay(settings_, failures);
    Report(true, "analytics: " + batch.failure + "; they stay queued, next try in " + Seconds(delay));
    wake_.wait_for(lock, delay, [this] { return stopping_; });
    pending_ = true;
  }
}

AnalyticsUploader::Outcome AnalyticsUploader::SendBatch(std::size_t limit, Batch& batch) {
  // Events the main thread could not put in the file at once go in first, in their order.
  if (std::string error; !queue_.QueueWaiting(error)) {
    batch.failure = "queueing " + std::to_string(queue_.Waiting()) + " events failed (" + error + ")";
    return Outcome::Failed;
  }
  const std::vector<QueuedEvent> events = queue_.Oldest(limit);
  if (events.empty()) return Outcome::Empty;
  std::string body = "{\"events\":[";
  for (const QueuedEvent& event : events) {
    // A row that is not one JSON object (a damaged page, another program's row) would make every
    // batch it is in unreadable to the service: it goes, with a warning.
    if (!nlohmann::json::accept(event.body) || event.body.empty() || event.body.front() != '{') {
      queue_.Remove(event.id);
      batch.dropped.push_back("analytics: queued event " + std::to_string(event.id) + " is not JSON; it was dropped");
      continue;
    }
    if (!batch.ids.empty()) body += ',';
    body += event.body;
    batch.ids.push_back(event.id);
  }
  body += "]}";
  if (batch.ids.empty()) return SendBatch(limit, batch);
  const PostOutcome posted =
      PostJson(settings_.url, body, settings_.userAgent, settings_.limits, [this] { return ShouldAbort(); });
  batch.status = posted.status;
  if (!posted.accepted) {
    batch.failure =
        "sending " + std::to_string(batch.ids.size()) + " events to " + shownUrl_ + " failed (" + posted.failure + ")";
    return Outcome::Failed;
  }
  queue_.RemoveThrough(batch.ids.back());
  return Outcome::Sent;
}

}  // namespace engine
