#include "platform/analytics/AnalyticsSdk.h"

#include "platform/system/SystemClock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/analytics/AnalyticsService.h"
#include "platform/system/DebugLog.h"
#include "platform/trace/Trace.h"

namespace engine {
namespace {

// One write() on an O_APPEND descriptor, so lines from several processes never interleave.
bool AppendLine(const std::filesystem::path& file, const std::string& line, std::string& failure) {
  std::error_code folderError;
  std::filesystem::create_directories(file.parent_path(), folderError);
  if (folderError) {
    failure = folderError.message();
    return false;
  }
  // Non-blocking, so a FIFO without a reader cannot hang the game in open(); anything but a regular
  // file (a FIFO, a device) is refused, since a write to it may block for good.
  // NOFOLLOW: the log is ours; a link planted in the data folder does not send its lines elsewhere.
  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0644);
  if (fd < 0) {
    failure = errno == ENXIO   ? "not a regular file"
              : errno == ELOOP ? "a link, not the game's own file"
                               : std::strerror(errno);
    return false;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    failure = "not a regular file";
    ::close(fd);
    return false;
  }
  std::size_t written = 0;
  while (written < line.size()) {
    const ssize_t n = ::write(fd, line.data() + written, line.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failure = n < 0 ? std::strerror(errno) : "nothing written";
      ::close(fd);
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0) {
    failure = std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace

const char* ToString(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start: return "start";
    case ProgressionStatus::Complete: return "complete";
    case ProgressionStatus::Fail: return "fail";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "unknown";
}

AnalyticsSdk::AnalyticsSdk(std::filesystem::path dataDir, const SystemClock& clock, Trace& trace, DebugLog& log)
    : file_(std::move(dataDir) / "analytics.jsonl"), clock_(clock), trace_(trace), log_(log) {}

// Defined here, where AnalyticsService is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
AnalyticsSdk::~AnalyticsSdk() = default;

void AnalyticsSdk::WithdrawService() { AnalyticsService::Withdraw(std::move(service_), file_.parent_path()); }

// A service connected earlier is destroyed here, which waits for its upload thread to stop.
void AnalyticsSdk::ConnectService(std::unique_ptr<AnalyticsService> service) { service_ = std::move(service); }

void AnalyticsSdk::Update() {
  if (service_) service_->DeliverReports();
}

void AnalyticsSdk::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  log_.Info("analytics: initialised, events go to " + file_.string());
}

void AnalyticsSdk::AddProgressionEvent(ProgressionStatus status, const std::string& progression1,
                                       const std::optional<std::string>& progression2) {
  if (!initialized_) {
    log_.Warning(std::string("analytics: event '") + ToString(status) + "' for '" + progression1 +
                 "' dropped before Initialize");
    return;
  }
  TraceFields fields = {{"status", ToString(status)}, {"p1", progression1}};
  if (progression2) fields.push_back({"p2", *progression2});

  Json line = ObjectOf(fields);
  // The stamp goes into `line` alone. The service copies the fields it is given over its own, so a
  // "utc" in `fields` would replace its ISO time with this number.
  line["utc"] = static_cast<std::int64_t>(clock_.NowUtcSeconds());
  std::string failure;
  // Invalid UTF-8 in a name is replaced rather than making dump() throw; no indentation keeps the
  // event on one line.
  if (!AppendLine(file_, line.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n", failure))
    log_.Warning("analytics: cannot write " + file_.string() + ": " + failure);
  if (service_) service_->Add(ObjectOf(fields), clock_.NowUtcSeconds());

  trace_.Emit("analytics", fields);
}

}  // namespace engine
