#pragma once
// A single, lazily created instance of T that survives scene changes.

#include <mutex>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"

template <class T>
class SingletonSounds : public engine::Behaviour {
 public:
  // The player, created on first use; none once it has been destroyed at application exit.
  static T* instance(engine::Engine& engine);

  // A process that runs a second engine (the test suite does) starts it with no player recorded.
  static void ForgetInstance() {
    std::lock_guard lock(_lock);
    _instance.Reset();
    applicationIsQuitting = false;
  }

  void OnDestroy() override { applicationIsQuitting = true; }

 protected:
  static inline engine::Ref<T> _instance;
  static inline std::mutex _lock;
  static inline bool applicationIsQuitting = false;
};

template <class T>
T* SingletonSounds<T>::instance(engine::Engine& engine) {
  const std::string typeName = T::kClassName;
  if (applicationIsQuitting) {
    engine.log.Warning("[Singleton] Instance '" + typeName +
                       "' already destroyed on application quit. Won't create again - returning null.");
    return nullptr;
  }
  std::lock_guard lock(_lock);
  if (_instance) return _instance.Get();

  const auto found = engine.FindObjectsOfType<T>();
  if (!found.empty()) _instance = engine::Ref<T>(found.front());
  if (found.size() > 1) {
    engine.log.Error(
        "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the "
        "scene might fix it.");
    return _instance.Get();
  }
  if (found.empty()) {
    engine::GameObject& singleton = engine.CreateObject("(singleton) " + typeName);
    _instance = engine::Ref<T>(singleton.AddComponent<T>());
    engine.DontDestroyOnLoad(singleton);
    engine.log.Info("[Singleton] An instance of " + typeName + " is needed in the scene, so '" + singleton.name + " (" +
                    typeName + ")' was created with DontDestroyOnLoad.");
  } else {
    engine.log.Info("[Singleton] Using instance already created: " + _instance->gameObject().name);
  }
  return _instance.Get();
}
