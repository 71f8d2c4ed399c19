#pragma once
// The shared records the scenes reference. They live for the whole process and are never copied.

#include "core/GameData.h"

struct GameAssets {
  GameData gameData = GameData::InitialAsset();
  GA ga;
};
