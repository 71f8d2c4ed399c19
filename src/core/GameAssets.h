#pragma once
// The shared records the scenes reference. They live for the whole process and are never copied.

#include "ads/MonetizationData.h"
#include "core/GameData.h"

struct GameAssets {
  GameData gameData = GameData::InitialAsset();
  GA ga;
  MonetizationData monetizationData;
};
