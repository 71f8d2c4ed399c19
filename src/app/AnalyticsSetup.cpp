#include "app/AnalyticsSetup.h"

#include "core/AnalyticsConsent.h"

void SetUpAnalyticsService(engine::Engine& engine, const RunOptions& options) {
  // Nothing leaves the machine unless the player turned analytics on, or this run names a service.
  settings::ApplyAnalytics(engine, options.analyticsUrl);
}
