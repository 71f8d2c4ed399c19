#pragma once
// The analytics SDK layer: initialisation and progression events with a status and one or two names.
// Each event is appended as one JSON line to `analytics.jsonl` in the data folder and emitted to the
// trace as ev "analytics" with fields status, p1 and (when given) p2.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class AnalyticsService;
class DebugLog;
class SystemClock;
class Trace;

enum class ProgressionStatus { Start, Complete, Fail };

const char* ToString(ProgressionStatus status);  // "start", "complete", "fail"

class AnalyticsSdk {
 public:
  // Events are stamped with the device clock, which scenario scripts may move.
  AnalyticsSdk(std::filesystem::path dataDir, const SystemClock& clock, Trace& trace, DebugLog& log);
  ~AnalyticsSdk();

  // Every later event also goes to the analytics service (AnalyticsService.h); null: none.
  void ConnectService(std::unique_ptr<AnalyticsService> service);
  // The player turned analytics off: the service goes at once, with the events it still held.
  void WithdrawService();
  AnalyticsService* service() const { return service_.get(); }
  // Once a frame: the service's news for the debug log.
  void Update();

  void Initialize();
  bool IsInitialized() const { return initialized_; }

  // Before Initialize the event is dropped with a warning, as the service's SDK does.
  void AddProgressionEvent(ProgressionStatus status, const std::string& progression1,
                           const std::optional<std::string>& progression2 = std::nullopt);

 private:
  std::filesystem::path file_;
  const SystemClock& clock_;
  Trace& trace_;
  DebugLog& log_;
  bool initialized_ = false;
  std::unique_ptr<AnalyticsService> service_;
};

}  // namespace engine
