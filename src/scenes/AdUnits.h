#pragma once
// The boot scene's ad mediation manager with the game's ad-unit and placement ids.

#include <functional>

#include "ads/MonetizationData.h"
#include "platform/core/Engine.h"

// `onReward` is what a watched rewarded video pays.
void AddMonetizationManager(engine::Engine& engine, MonetizationData& monetizationData, std::function<void()> onReward);
