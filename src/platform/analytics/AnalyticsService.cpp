/*
 * Stamps progression events with a session id, a sequence number and a UTC time, stores them in an
 * on-disk queue and leaves the sending to the uploader's thread. Open checks the address, opens
 * and trims the queue, and starts the uploader last, so a service it returns has both. Add pushes
 * an event, trims the queue, wakes the uploader and logs what that thread reported. Destruction
 * allows a short final flush, while Withdraw stops at once and deletes the files.
 */
#include "platform/analytics/AnalyticsService.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <random>

#include <nlohmann/json.hpp>

#include "platform/analytics/AnalyticsQueue.h"
#include "platform/analytics/AnalyticsUploader.h"
#include "platform/system/DebugLog.h"

namespace engine {
namespace {

// 128 random bits: sessions from any number of machines do not collide.
std::string NewSessionId() {
  std::random_device device;
  std::string id;
  // Eight hex digits and the terminator; zero padding keeps the id at 32 digits even when a draw
  // is small.
  char part[9];
  for (int i = 0; i < 4; ++i) {
    std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(device()));
    id += part;
  }
  return id;
}

// Cuts to whole units: 2592000 gives "30 days", 86399 gives "86399 s".
std::string Duration(double seconds) {
  if (seconds >= 86400) return std::to_string(static_cast<long long>(seconds / 86400)) + " days";
  return std::to_string(static_cast<long long>(seconds)) + " s";
}

}  // namespace

std::string Iso8601Utc(double secondsSince1970) {
  const double whole = std::floor(secondsSince1970);
  const auto seconds = static_cast<std::time_t>(whole);
  // Flooring keeps the fraction non-negative even before 1970. The cap stops rounding from giving
  // a fourth digit: 1.9996 yields 1000, written as .999 rather than carried into the second.
  const int millis = std::min(999, static_cast<int>(std::lround((secondsSince1970 - whole) * 1000.0)));
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char date[32];
  std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &utc);
  char fraction[16];
  std::snprintf(fraction, sizeof fraction, ".%03dZ", millis);
  return std::string(date) + fraction;
}

std::unique_ptr<AnalyticsService> AnalyticsService::Open(const std::filesystem::path& dataDir,
                                                         AnalyticsServiceSettings settings, double nowUtc,
                                                         DebugLog& log) {
  const std::string shown = RedactedUrl(settings.url);
  if (!IsServiceUrl(settings.url)) {
    log.Warning("analytics: " + shown + " is not an http or https address; events stay on this machine");
    return nullptr;
  }
  const std::filesystem::path file = dataDir / kQueueFileName;
  std::string error;
  bool damaged = false;
  auto queue = AnalyticsQueue::Open(file, error, &damaged);
  // Only a damaged file is set aside; after any other failure it stays where it is and the service
  // is not opened.
  if (!queue && damaged) {
    // Kept aside rather than deleted, so whatever can be recovered from it still can be.
    std::error_code moveError;
    std::filesystem::rename(file, file.string() + ".damaged", moveError);
    // SQLite's side files belong to the old database and must not be paired with the new one of
    // the same name.
    std::filesystem::remove(file.string() + "-wal", moveError);
    std::filesystem::remove(file.string() + "-shm", moveError);
    log.Warning("analytics: the queue " + file.string() + " could not be read (" + error + "); moved to " +
                file.string() + ".damaged and started afresh");
    queue = AnalyticsQueue::Open(file, error);
  }
  if (!queue) {
    log.Warning("analytics: cannot keep the queue in " + file.string() + " (" + error +
                "); events stay on this machine");
    return nullptr;
  }
  std::unique_ptr<AnalyticsService> service(new AnalyticsService(std::move(queue), std::move(settings), log));
  // Must come before the uploader exists, since its thread starts sending at once and could send
  // events that are past the limits.
  service->ApplyLimits(nowUtc);
  log.Info("analytics: sending events to " + shown);
  service->uploader_ = std::make_unique<AnalyticsUploader>(*service->queue_, service->settings_);
  return service;
}

AnalyticsService::AnalyticsService(std::unique_ptr<AnalyticsQueue> queue, AnalyticsServiceSettings settings,
                                   DebugLog& log)
    : queue_(std::move(queue)), settings_(std::move(settings)), log_(log), session_(NewSessionId()) {}

AnalyticsService::~AnalyticsService() {
  if (!uploader_) return;
  // Stop joins the thread, so the reports taken next include its last ones.
  uploader_->Stop();
  DeliverReports();
}

void AnalyticsService::Withdraw(std::unique_ptr<AnalyticsService> service, const std::filesystem::path& dataDir) {
  // Zero flush: the destructor's own Stop then finds no thread to join and does not wait out
  // exitFlush.
  if (service && service->uploader_) service->uploader_->Stop(std::chrono::milliseconds(0));
  // Closes the queue before its files are removed. With a null service, files left by an earlier
  // run are still deleted.
  service.reset();
  if (dataDir.empty()) return;
  std::error_code ignored;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"})
    std::filesystem::remove(dataDir / (std::string(kQueueFileName) + suffix), ignored);
}

void AnalyticsService::DeliverReports() {
  for (UploadReport& report : uploader_->TakeReports()) {
    if (report.warning) {
      log_.Warning(report.text);
    } else {
      log_.Info(report.text);
    }
  }
}

void AnalyticsService::ApplyLimits(double nowUtc) {
  // Age goes first, so the count limit drops only what is still too many among the recent events.
  if (const std::size_t old = queue_->DropOlderThan(nowUtc - settings_.maxAgeSeconds); old > 0)
    log_.Warning("analytics: dropped " + std::to_string(old) + " queued events older than " +
                 Duration(settings_.maxAgeSeconds));
  if (const std::size_t over = queue_->TrimToCount(settings_.maxQueued); over > 0)
    log_.Warning("analytics: the queue keeps at most " + std::to_string(settings_.maxQueued) +
                 " events; dropped the oldest " + std::to_string(over));
}

void AnalyticsService::Add(const Json& fields, double utc) {
  // Counts up even if the push fails, so a lost event leaves a gap in the numbers and no id is
  // reused.
  ++sequence_;
  Json event = {{"id", session_ + "-" + std::to_string(sequence_)},
                {"session", session_},
                {"seq", sequence_},
                {"utc", Iso8601Utc(utc)},
                {"type", "progression"}};
  for (const auto& [key, value] : fields.items()) event[key] = value;
  std::string error;
  // Invalid UTF-8 in a name is replaced; the default handler would throw.
  if (!queue_->Push(event.dump(-1, ' ', false, Json::error_handler_t::replace), utc, error)) {
    log_.Warning("analytics: cannot queue an event (" + error + "); it is only in the local log");
    return;
  }
  ApplyLimits(utc);
  uploader_->Wake();
  DeliverReports();
}

}  // namespace engine
