#pragma once
// The boot scene's ad mediation manager with the game's ad-unit and placement ids.

#include "ads/MonetizationData.h"
#include "platform/core/Engine.h"

void AddMonetizationManager(engine::Engine& engine, MonetizationData& monetizationData);
