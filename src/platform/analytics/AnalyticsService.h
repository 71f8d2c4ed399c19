#pragma once
// The analytics events on their way to the service: each is stamped with the run's session id, a
// number within the session and the game's UTC time, kept in the queue in the data folder
// (`analytics-queue.sqlite`), and sent by the upload thread.
//
// On the wire: POST <url>, Content-Type application/json, body
//   {"events":[{"id":"<session>-<seq>","session":"<32 hex digits>","seq":1,
//               "utc":"2026-12-24T20:50:01.250Z","type":"progression",
//               "status":"start","p1":"<progression 1>","p2":"<progression 2>"}, ...]}
// oldest first; "p2" only when the event has one. "id" is unique, so a service can drop the rare
// repeat that follows a crash between its answer and the game noting it.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/analytics/AnalyticsServiceSettings.h"
#include "platform/trace/Trace.h"

namespace engine {

class AnalyticsQueue;
class AnalyticsUploader;
class DebugLog;

class AnalyticsService {
 public:
  static constexpr const char* kQueueFileName = "analytics-queue.sqlite";

  // Null, after a warning, when the address is not http(s) or the queue cannot be opened.
  static std::unique_ptr<AnalyticsService> Open(const std::filesystem::path& dataDir, AnalyticsServiceSettings settings,
                                                double nowUtc, DebugLog& log);
  ~AnalyticsService();
  // The player turned analytics off: nothing more is sent (a send under way is abandoned), and the
  // events still queued are deleted with the queue's file.
  static void Withdraw(std::unique_ptr<AnalyticsService> service, const std::filesystem::path& dataDir);
  AnalyticsService(const AnalyticsService&) = delete;
  AnalyticsService& operator=(const AnalyticsService&) = delete;

  // Queues one event (its own fields: status, p1, p2) stamped at `utc`, game time. Main thread.
  void Add(const Json& fields, double utc);

  // Writes what the upload thread reported to the debug log. Main thread, once a frame.
  void DeliverReports();

  const std::string& sessionId() const { return session_; }

 private:
  AnalyticsService(std::unique_ptr<AnalyticsQueue> queue, AnalyticsServiceSettings settings, DebugLog& log);
  void ApplyLimits(double nowUtc);

  std::unique_ptr<AnalyticsQueue> queue_;
  const AnalyticsServiceSettings settings_;
  DebugLog& log_;
  const std::string session_;
  std::int64_t sequence_ = 0;
  std::unique_ptr<AnalyticsUploader> uploader_;  // last: stopped before the queue closes
};

// "2026-12-24T20:50:01.250Z".
std::string Iso8601Utc(double secondsSince1970);

}  // namespace engine
