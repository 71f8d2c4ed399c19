#pragma once
// Connects the analytics SDK to the service named by --analytics-url or the stored setting.

#include "app/RunOptions.h"
#include "platform/core/Engine.h"

// The stored setting: an address the player (or their organisation) set up once.
inline constexpr const char* kAnalyticsUrlSettingKey = "settings.analyticsUrl";

void SetUpAnalyticsService(engine::Engine& engine, const RunOptions& options);
