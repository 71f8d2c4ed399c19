/*
 * Sends tracking pings one at a time on a background thread, oldest first, from an SQLite queue
 * or, when that cannot be opened, from a deque in memory. Fire stores pings and wakes Loop, which
 * calls SendOldest until nothing is left or a send fails. mutex_ guards the flags and reports,
 * memoryMutex_ the deque; neither is held during a fetch, because ShouldAbort takes mutex_ from
 * inside it. Destruction sets a deadline that both Loop and a running fetch check, then joins the
 * thread.
 */
#include "platform/ads/vast/AdTracking.h"

#include <nlohmann/json.hpp>

#include <utility>

#include "platform/http/HttpFetch.h"
#include "platform/http/RetryBackoff.h"

namespace engine {
namespace {

constexpr std::size_t kPingBodyBytes = std::size_t{64} << 10;  // a pixel, a short text; never more

std::string Serialised(const TrackingPing& ping) {
  return nlohmann::json{{"url", ping.url}, {"event", ping.event}, {"ad", ping.adId}, {"local", ping.local}}.dump();
}

// Text that does not parse, or is not a JSON object, gives an empty ping instead of an exception;
// SendOldest knows it by its empty url and removes it.
TrackingPing Deserialised(const std::string& body) {
  const nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
  if (!j.is_object()) return {};
  return {j.value("url", ""), j.value("event", ""), j.value("ad", ""), j.value("local", false)};
}

// A status the server will answer the same way whenever asked.
bool Refused(long status) { return status >= 400 && status < 500 && status != 408 && status != 429; }

}  // namespace

AdTracking::AdTracking(const std::filesystem::path& file, AdTrackingSettings settings)
    : settings_(std::move(settings)) {
  std::string error;
  queue_ = AnalyticsQueue::Open(file, error);
  if (!queue_)
    reports_.push_back({true,
                        "ads: the tracking queue " + file.string() + " cannot be used (" + error +
                            "); pings not sent by the end of this run are lost",
                        {},
                        0});
  // The report above needs no lock because no other thread exists yet. pending_ starts true, so
  // the first pass sends what an earlier run left without waiting for Fire.
  thread_ = std::thread([this] { Loop(); });
}

AdTracking::~AdTracking() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    // Set under the same lock as stopping_, so the thread never sees the stop without its
    // deadline.
    stopBy_ = std::chrono::steady_clock::now() + settings_.exitFlush;
  }
  wake_.notify_all();
  thread_.join();
}

void AdTracking::Fire(const std::vector<TrackingPing>& pings, double nowUtc) {
  if (pings.empty()) return;
  std::vector<std::string> warnings;
  if (queue_) {
    for (const TrackingPing& ping : pings) {
      std::string error;
      if (!queue_->Push(Serialised(ping), nowUtc, error))
        warnings.push_back("ads: the " + ping.event + " ping could not be queued (" + error + ")");
    }
    const std::size_t old = queue_->DropOlderThan(nowUtc - settings_.maxAgeSeconds);
    const std::size_t over = queue_->TrimToCount(settings_.maxQueued);
    if (old + over > 0) warnings.push_back("ads: " + std::to_string(old + over) + " old tracking pings dropped");
  } else {
    std::lock_guard lock(memoryMutex_);
    for (const TrackingPing& ping : pings) memory_.push_back({nextMemoryId_++, Serialised(ping)});
    while (memory_.size() > settings_.maxQueued) memory_.pop_front();
  }
  {
    std::lock_guard lock(mutex_);
    for (std::string& w : warnings) reports_.push_back({true, std::move(w), {}, 0});
    pending_ = true;
  }
  wake_.notify_all();
}

std::vector<TrackingReport> AdTracking::TakeReports() {
  std::lock_guard lock(mutex_);
  return std::exchange(reports_, {});
}

std::size_t AdTracking::Pending() {
  if (queue_) return queue_->Count();
  std::lock_guard lock(memoryMutex_);
  return memory_.size();
}

bool AdTracking::ShouldAbort() {
  std::lock_guard lock(mutex_);
  return stopping_ && std::chrono::steady_clock::now() >= stopBy_;
}

void AdTracking::Loop() {
  int failures = 0;
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return pending_ || stopping_; });
    if (!pending_ && stopping_) return;
    if (stopping_ && std::chrono::steady_clock::now() >= stopBy_) return;
    // Cleared before the send, not after: a Fire during the send sets it again, and that wake-up
    // is not lost.
    pending_ = false;
    lock.unlock();
    std::string failure;
    const Outcome outcome = SendOldest(failure);
    lock.lock();
    if (outcome == Outcome::Empty) {
      if (stopping_) return;
      continue;
    }
    if (outcome == Outcome::Sent || outcome == Outcome::Dropped) {
      if (outcome == Outcome::Dropped) reports_.push_back({true, "ads: " + failure + "; dropped", {}, 0});
      failures = 0;
      pending_ = true;  // more may wait behind it
      continue;
    }
    if (stopping_) {
      reports_.push_back({true, "ads: " + failure + "; the pings stay queued for the next run", {}, 0});
      return;
    }
    const std::chrono::milliseconds delay = RetryBackoff(settings_.firstRetry, settings_.longestRetry, ++failures);
    // Failures 1, 8 and 16 in a row are reported and those between are silent, so a long outage
    // does not fill the log. A sent or dropped ping restarts the count.
    if (failures == 1 || failures % 8 == 0)
      reports_.push_back({true, "ads: " + failure + "; it stays queued and is tried again", {}, 0});
    // Only stopping ends this wait early; new pings do not, since they queue behind the failed
    // one. After a stop the loop tries once more if the deadline allows, and a failure then ends
    // it.
    wake_.wait_for(lock, delay, [this] { return stopping_; });
    pending_ = true;
  }
}

AdTracking::Outcome AdTracking::SendOldest(std::string& failure) {
  QueuedEvent next;
  if (queue_) {
    const std::vector<QueuedEvent> oldest = queue_->Oldest(1);
    if (oldest.empty()) return Outcome::Empty;
    next = oldest.front();
  } else {
    std::lock_guard lock(memoryMutex_);
    if (memory_.empty()) return Outcome::Empty;
    next = memory_.front();
  }
  const auto remove = [&] {
    if (queue_) {
      queue_->RemoveThrough(next.id);
      return;
    }
    std::lock_guard lock(memoryMutex_);
    // Fire may have trimmed the front while the fetch ran, so the id is compared; otherwise a ping
    // not yet sent would be removed in its place.
    if (!memory_.empty() && memory_.front().id == next.id) memory_.pop_front();
  };

  const TrackingPing ping = Deserialised(next.body);
  if (ping.url.empty()) {
    remove();  // not one of ours: nothing could ever send it
    return Outcome::Sent;
  }
  FetchLimits limits;
  limits.connectTimeout = settings_.connectTimeout;
  limits.totalTimeout = settings_.totalTimeout;
  limits.maxBytes = kPingBodyBytes;
  limits.allowFile = ping.local;
  limits.userAgent = settings_.userAgent;
  // The answer is not read: only that the server took it.
  const FetchResult result = Fetch(
      ping.url, limits, [this] { return ShouldAbort(); }, [](std::string_view) { return true; });
  const std::string shown = "the " + ping.event + " ping to " + PrintableUrl(ping.url);
  if (result.ok || result.tooLarge) {
    remove();
    std::lock_guard lock(mutex_);
    reports_.push_back({false, {}, ping, result.status});
    return Outcome::Sent;
  }
  failure = shown + " failed (" + result.failure + ")";
  // The oldest ping holds back the rest, so one that cannot succeed must go. A 404 counts as
  // refused; a 429 or 503 does not.
  if (result.invalid || Refused(result.status)) {
    remove();
    return Outcome::Dropped;
  }
  return Outcome::Failed;
}

}  // namespace engine
