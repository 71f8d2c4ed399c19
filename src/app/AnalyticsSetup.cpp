#include "app/AnalyticsSetup.h"

#include "core/SettingsTable.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/core/Services.h"

void SetUpAnalyticsService(engine::Engine& engine, const RunOptions& options) {
  engine::AnalyticsServiceSettings settings;
  settings.url = options.analyticsUrl.empty() ? engine.services().store.GetString(settings::kAnalyticsUrlKey)
                                              : options.analyticsUrl;
  // Nothing leaves the machine unless asked.
  if (settings.url.empty()) return;
  settings.userAgent = "hideaway/" HIDEAWAY_VERSION;
  engine.services().analytics.ConnectService(
      engine::AnalyticsService::Open(options.dataDir, std::move(settings), engine.clock.NowUtcSeconds(), engine.log));
}
