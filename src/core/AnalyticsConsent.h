#pragma once
// Whether the game's analytics events leave the machine: off until the player turns them on with
// the settings' Analytics switch. On, they go to the address set up under settings.analyticsUrl,
// else to the project's own service; turned off, the sending stops at once and the events still
// waiting are deleted. Either way they are written to analytics.jsonl in the data folder.

#include <string>

#include "core/PlayerSettings.h"

namespace engine {
class Engine;
}

namespace settings {

inline constexpr IntSetting kAnalytics{"settings.analytics", 0, 1, 0};
inline constexpr const char* kProjectAnalyticsUrl = "https://analytics.hideaway-game.org/v1/events";

// Where the events go when analytics are on.
std::string AnalyticsAddress(engine::Engine& e);
// The address as the settings show it: without a user or password.
std::string ShownAnalyticsAddress(engine::Engine& e);
// The switch; a store from before it existed, with an address set up, counts as on.
bool AnalyticsOn(engine::Engine& e);

// Connects the analytics service, or withdraws it, as the switch says; `runUrl` (--analytics-url)
// sends this run's events there whatever the switch says.
void ApplyAnalytics(engine::Engine& e, const std::string& runUrl = {});

}  // namespace settings
