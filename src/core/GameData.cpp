/*
 * Builds a starting record whose LevelStars is already sized to kLevelCount.
 */
#include "core/GameData.h"

GameData GameData::InitialAsset() {
  GameData data;
  data.LevelStars.assign(kLevelCount, 0);
  data.FirstTime = true;
  return data;
}
