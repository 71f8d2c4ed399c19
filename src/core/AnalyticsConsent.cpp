/*
 * Decides from the store whether analytics events are sent and to which address, and connects or
 * withdraws the sending service to match.
 */
#include "core/AnalyticsConsent.h"

#include "core/SettingsTable.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/core/Engine.h"
#include "platform/core/Services.h"
#include "platform/system/RedactPasswords.h"

namespace settings {

std::string AnalyticsAddress(engine::Engine& e) {
  const std::string stored = e.services().store.GetString(kAnalyticsUrlKey);
  return stored.empty() ? kProjectAnalyticsUrl : stored;
}

std::string ShownAnalyticsAddress(engine::Engine& e) {
  std::string shown = engine::RedactPasswords(AnalyticsAddress(e));
  // Nor the query part, where a key may travel.
  if (const std::size_t query = shown.find('?'); query != std::string::npos) shown.resize(query);
  return shown;
}

bool AnalyticsOn(engine::Engine& e) {
  // A stored switch wins even when it is off; the address counts only while the switch has no key.
  if (e.services().store.HasKey(kAnalytics.key)) return Read(e, kAnalytics) != 0;
  return !e.services().store.GetString(kAnalyticsUrlKey).empty();
}

void ApplyAnalytics(engine::Engine& e, const std::string& runUrl) {
  engine::AnalyticsSdk& sdk = e.services().analytics;
  if (runUrl.empty() && !AnalyticsOn(e)) {
    sdk.WithdrawService();
    return;
  }
  // A call with a different address therefore changes nothing while a service is connected.
  if (sdk.service()) return;  // already sending
  engine::AnalyticsServiceSettings service;
  // The run's own address goes ahead of the stored one, which goes ahead of the project's.
  service.url = runUrl.empty() ? AnalyticsAddress(e) : runUrl;
  service.userAgent = "hideaway/" HIDEAWAY_VERSION;
  sdk.ConnectService(
      engine::AnalyticsService::Open(e.services().dataDir, std::move(service), e.clock.NowUtcSeconds(), e.log));
}

}  // namespace settings
