#include "platform/analytics/AnalyticsUploader.h"

#include <cstdio>
#include <utility>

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

bool AnalyticsUploader::ShouldAbort() {
  std::lock_guard lock(mutex_);
  return stopping_ && std::chrono::steady_clock::now() >= stopBy_;
}

std::chrono::milliseconds AnalyticsUploader::RetryDelay(int failures) const {
  return RetryBackoff(settings_.firstRetry, settings_.longestRetry, failures);
}

void AnalyticsUploader::Loop() {
  int failures = 0;
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return pending_ || stopping_; });
    if (!pending_ && stopping_) return;
    // Let a burst of events gather into one batch (not while leaving: then every moment counts).
    if (!stopping_ && settings_.gather.count() > 0)
      wake_.wait_for(lock, settings_.gather, [this] { return stopping_; });
    pending_ = false;
    lock.unlock();
    std::string failure;
    const Outcome outcome = SendBatch(failure);
    lock.lock();
    if (outcome == Outcome::Empty) {
      if (stopping_) return;
      continue;
    }
    if (outcome == Outcome::Sent) {
      if (failures > 0) Report(false, "analytics: the service at " + shownUrl_ + " takes events again");
      failures = 0;
      pending_ = true;  // more may wait behind this batch
      continue;
    }
    // Leaving while the service fails: the events stay queued for the next run.
    if (stopping_) {
      Report(true, "analytics: " + failure + "; the events stay queued for the next run");
      return;
    }
    ++failures;
    const std::chrono::milliseconds delay = RetryDelay(failures);
    Report(true, "analytics: " + failure + "; they stay queued, next try in " + Seconds(delay));
    wake_.wait_for(lock, delay, [this] { return stopping_; });
    pending_ = true;
  }
}

AnalyticsUploader::Outcome AnalyticsUploader::SendBatch(std::string& failure) {
  const std::vector<QueuedEvent> batch = queue_.Oldest(settings_.batchSize);
  if (batch.empty()) return Outcome::Empty;
  std::string body = "{\"events\":[";
  for (std::size_t i = 0; i < batch.size(); ++i) {
    if (i > 0) body += ',';
    body += batch[i].body;
  }
  body += "]}";
  const PostOutcome posted =
      PostJson(settings_.url, body, settings_.userAgent, settings_.limits, [this] { return ShouldAbort(); });
  if (!posted.accepted) {
    failure =
        "sending " + std::to_string(batch.size()) + " events to " + shownUrl_ + " failed (" + posted.failure + ")";
    return Outcome::Failed;
  }
  queue_.RemoveThrough(batch.back().id);
  return Outcome::Sent;
}

}  // namespace engine
