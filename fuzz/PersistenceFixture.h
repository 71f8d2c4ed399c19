#pragma once
// The progress records and the manager that reads them from the store, on one fuzzing engine.

#include "FuzzEngine.h"
#include "core/GameData.h"
#include "core/PersistentDataManager.h"
#include "platform/core/GameObject.h"

namespace fuzzing {

// The records outlive the engine: its shutdown runs the manager's exit save.
struct PersistenceFixture {
  GameData gameData = GameData::InitialAsset();
  GA flags;
  FuzzEngine host;
  PersistentDataManager& manager = host.engine.CreateObject("PersistentDataManager")
                                       .AddComponent<PersistentDataManager>([this](PersistentDataManager& m) {
                                         m.gameData = &gameData;
                                         m._GA = &flags;
                                       });
};

}  // namespace fuzzing
