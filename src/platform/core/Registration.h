#pragma once
// How managers and controllers register their static instance: process-wide ones survive scene
// loads, per-scene ones live with their scene.

#include "platform/core/Engine.h"

// Process-wide managers: the first one registers and survives scene loads; a later one removes
// its own object and takes no further part.
template <class T>
bool RegisterProcessWide(T& self, engine::Ref<T>& instance) {
  if (instance && instance.Get() != &self) {
    self.engine().Destroy(self.gameObject());
    return false;
  }
  instance = engine::Ref<T>(self);
  self.engine().DontDestroyOnLoad(self.gameObject());
  return true;
}

// Per-scene controllers: registered while their scene lives.
template <class T>
void RegisterPerScene(T& self, engine::Ref<T>& instance) {
  if (!instance) instance = engine::Ref<T>(self);
}
