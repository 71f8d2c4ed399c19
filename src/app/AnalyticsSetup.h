#pragma once
// Connects the analytics SDK to the service named by --analytics-url or the stored setting.

#include "app/RunOptions.h"
#include "platform/core/Engine.h"

void SetUpAnalyticsService(engine::Engine& engine, const RunOptions& options);
