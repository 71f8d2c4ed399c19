/*
 * Loads ads on worker threads and hands their log lines to the main thread. Load queues a request
 * and starts the workers the first time; in Run a worker takes a request, resolves its tag, has
 * its media prepared and calls done with the outcome. Error pings go into the tracking queue,
 * while log lines wait in reports_ until DeliverReports writes them. mutex_ guards the queue, the
 * stop flag and the reports, and is released while a load or its callback runs.
 */
#include "platform/ads/vast/VastClient.h"

#include <chrono>
#include <random>
#include <utility>

#include "platform/ads/vast/VastMacros.h"
#include "platform/ads/vast/VastResolver.h"
#include "platform/http/HttpFetch.h"
#include "platform/system/DebugLog.h"
#include "platform/trace/Trace.h"

namespace engine {

VastClient::VastClient(VastClientConfig config)
    : config_(std::move(config)),
      tracking_(std::make_unique<AdTracking>(config_.cacheFolder / "tracking.sqlite", config_.tracking)) {}

VastClient::~VastClient() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  // Joined without the lock, since workers need mutex_ to see the stop. Load adds no threads once
  // stopping_ is set, and tracking_ outlives the workers because members are destroyed after this
  // body.
  for (std::thread& t : threads_) t.join();
}

double VastClient::NowUtc() {
  using namespace std::chrono;
  // Wall-clock time, because the age of a queued ping is measured across runs, which a steady
  // clock could not do.
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

// Workers read preparer_ without a lock, so it must be in place before Load starts them.
void VastClient::SetMediaPreparer(std::unique_ptr<AdMediaPreparer> preparer) { preparer_ = std::move(preparer); }

void VastClient::Load(VastRequest request, std::function<void(const VastResult&)> done) {
  ++requests_;
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    queue_.emplace_back(std::move(request), std::move(done));
    // A setting of 0 or less still gives one worker. New threads block on mutex_ until this scope
    // ends.
    if (threads_.empty())
      for (int i = 0; i < std::max(1, config_.threads); ++i) threads_.emplace_back([this] { Run(); });
  }
  wake_.notify_one();
}

int VastClient::loading() const {
  std::lock_guard lock(mutex_);
  return busy_ + static_cast<int>(queue_.size());
}

void VastClient::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    auto [request, done] = std::move(queue_.front());
    queue_.pop_front();
    ++busy_;
    lock.unlock();
    const VastResult result = Resolve(request);
    lock.lock();
    // Checked again because the stop may have come during the load. done runs unlocked, so it may
    // itself call Load; busy_ drops only afterwards, so loading() still counts this load inside
    // its callback.
    const bool deliver = !stopping_;
    lock.unlock();
    if (deliver && done) done(result);
    lock.lock();
    --busy_;
  }
}

void VastClient::Report(bool warning, std::string text) {
  std::lock_guard lock(mutex_);
  reports_.emplace_back(warning, std::move(text));
}

VastResult VastClient::Resolve(const VastRequest& request) {
  const auto stop = [this] {
    std::lock_guard lock(mutex_);
    return stopping_;
  };
  thread_local std::minstd_rand cacheBusters(std::random_device{}());
  // Read once, so a change of the setting midway cannot give one load's requests and error pings
  // different consent values.
  const bool personalised = personalised_;

  VastResolveOptions options;
  options.media = config_.media;
  options.wantStill = request.wantStill;
  options.stillWidth = request.stillWidth;
  options.stillHeight = request.stillHeight;
  options.fetch = [&](const std::string& url, bool allowFile) {
    VastMacroValues values;
    values.personalised = personalised;
    values.utcSeconds = NowUtc();
    values.cacheBuster = static_cast<std::uint32_t>(cacheBusters());
    FetchLimits limits;
    limits.connectTimeout = config_.connectTimeout;
    limits.totalTimeout = config_.documentTimeout;
    limits.allowFile = allowFile;
    limits.userAgent = config_.userAgent;
    return Fetch(ReplaceVastMacros(url, values), limits, stop);
  };
  VastResolution resolution = ResolveVastTag(request.tagUrl, options);

  // Makes one ping per owed error and address: a 401 owed to three addresses gives three pings,
  // with the same time but each drawing its own cache buster.
  const auto sendErrors = [&](const std::vector<VastErrorPing>& owed, const std::string& adId) {
    const double now = NowUtc();
    std::vector<TrackingPing> pings;
    for (const VastErrorPing& ping : owed)
      for (const std::string& url : ping.urls) {
        VastMacroValues values;
        values.errorCode = ping.code;
        values.assetUri = ping.assetUri;
        values.personalised = personalised;
        values.utcSeconds = now;
        values.cacheBuster = static_cast<std::uint32_t>(cacheBusters());
        pings.push_back({ReplaceVastMacros(url, values), "error", adId, ping.local});
      }
    tracking_->Fire(pings, now);
  };

  const std::string what =
      "ads: the " + request.format + " tag of " + request.adId + " (" + PrintableUrl(request.tagUrl) + ")";
  VastResult result;
  if (resolution.error == vast_error::kNone && preparer_) {
    if (const int mediaError = preparer_->Prepare(resolution.ad, stop); mediaError != vast_error::kNone) {
      resolution.error = mediaError;
      resolution.reason = "its media file " + PrintableUrl(resolution.ad.media.url) + " cannot be played here";
      // Joins the errors the resolver collected, so all go out in the one call below. The address
      // is the one Prepare left in media, which may be an alternative.
      resolution.errorPings.push_back({mediaError, resolution.ad.errors, resolution.ad.media.url, resolution.ad.local});
    }
  }
  sendErrors(resolution.errorPings, resolution.ad.id);
  result.error = resolution.error;
  result.noFill = resolution.noFill;
  result.reason = resolution.reason;
  if (resolution.error != vast_error::kNone) {
    Report(!resolution.noFill, what + (resolution.noFill ? " had no ad: " : " failed: ") + resolution.reason +
                                   " (VAST error " + std::to_string(resolution.error) + ")");
    return result;
  }
  const VastAd& ad = resolution.ad;
  // The chain includes the inline document's own address, so three entries mean two wrappers. This
  // must come before the move below, because ad refers to resolution.ad.
  Report(false, what + " filled: ad \"" + ad.id + "\", VAST " + ad.version + ", " + ad.media.type + " " +
                    std::to_string(ad.media.width) + "x" + std::to_string(ad.media.height) + " after " +
                    std::to_string(ad.chain.size() - 1) + " wrappers");
  result.ad = std::make_shared<const VastAd>(std::move(resolution.ad));
  return result;
}

std::shared_ptr<VastTracker> VastClient::Track(std::shared_ptr<const VastAd> ad, VastTracker::Outcome outcome) {
  return std::make_shared<VastTracker>(std::move(ad), *tracking_, &VastClient::NowUtc, personalised_,
                                       std::move(outcome));
}

void VastClient::DeliverReports(Trace& trace, DebugLog& log) {
  std::vector<std::pair<bool, std::string>> lines;
  {
    std::lock_guard lock(mutex_);
    // Taken in one swap, so workers calling Report do not wait while the log is written.
    lines = std::exchange(reports_, {});
  }
  for (const auto& [warning, text] : lines) {
    if (warning) log.Warning(text);
    else log.Info(text);
  }
  for (const TrackingReport& report : tracking_->TakeReports()) {
    if (report.warning) {
      log.Warning(report.text);
      continue;
    }
    trace.Emit("tracker", {{"event", report.ping.event},
                           {"ad", report.ping.adId},
                           {"url", PrintableUrl(report.ping.url)},
                           {"status", report.status}});
  }
}

}  // namespace engine
