#pragma once
// Scenes by name: a single load replaces every object not marked to survive scene loads; a
// background load prepares the scene on a worker thread and holds it at 0.9 until activation.

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace engine {

class Engine;

// Reports how far the preparation has come, 0..1 of its own work.
using PrepareProgress = std::function<void(float)>;

struct SceneDefinition {
  // Optional heavy work off the main thread (geometry, navigation); its result reaches `build`.
  std::function<std::shared_ptr<void>(const PrepareProgress&)> prepare;
  // Creates the scene's objects, on the main thread.
  std::function<void(Engine&, const std::shared_ptr<void>& prepared)> build;
};

class AsyncOperation {
 public:
  ~AsyncOperation();
  // 0..0.9 while preparing; 0.9 once prepared and held; 1 when the scene has been activated.
  float progress() const { return progress_.load(); }
  bool isDone() const { return done_.load(); }
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  std::string scene_;
  std::atomic<float> progress_{0};
  std::atomic<bool> prepared_{false};
  std::atomic<bool> done_{false};
  std::shared_ptr<void> result_;
  std::thread worker_;
};

class SceneManager {
 public:
  void Register(std::string name, SceneDefinition definition);
  bool Has(std::string_view name) const { return definitions_.contains(std::string(name)); }

  // Both return false (and load nothing) for a scene that is not registered.
  bool LoadScene(std::string_view name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

  const std::string& activeScene() const { return active_; }
  // A background load whose preparation is still running on its worker.
  bool preparing() const { return pendingAsync_ && !pendingAsync_->prepared_.load(); }

  // The engine's scene-activation step: performs a requested load; true when a scene was loaded.
  bool Activate(Engine& engine);

 private:
  void LoadNow(Engine& engine, const std::string& name, const std::shared_ptr<void>& prepared);
  std::map<std::string, SceneDefinition> definitions_;
  std::string pendingSingle_;
  std::shared_ptr<AsyncOperation> pendingAsync_;
  std::string active_;
};

}  // namespace engine
