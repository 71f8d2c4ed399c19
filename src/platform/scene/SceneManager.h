#pragma once
// Scenes by name: a single load replaces every object not marked to survive scene loads; a
// background load prepares the scene on a worker thread and holds it at 0.9 until activation.
//
// The main thread sees a background load's progress once a frame, at the scene-activation step.
// Seen as it comes (a player's run), the load is done as soon as the machine allows. Seen by steps
// (a driven run: script, autoplay, a timed run), each frame takes in exactly one of the worker's
// progress reports, waiting for it when the worker is behind, and the end of the preparation one
// frame after the last: the load then lasts the same frames on any machine under any load.
//
// The manager owns the workers; letting an operation go never waits for one, and the exit waits
// for them only so long (FinishLoads).

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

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
  // As the main thread last saw it: 0..0.9 while preparing; 0.9 once prepared and held; 1 when
  // the scene has been activated.
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;

  // What the worker and the main thread share; the worker holds it too, so an operation let go
  // of (or a manager gone) never leaves the worker reporting into freed memory.
  struct Shared {
    // Worker side: one progress report, and the end of the preparation.
    void Report(float progress);
    void Finish(std::shared_ptr<void> result);

    std::mutex mutex;
    std::condition_variable reported;
    std::vector<float> reports;
    bool finished = false;
    std::shared_ptr<void> result;
  };

 private:
  friend class SceneManager;
  // Main thread, once a frame: takes in what the worker has reported since (all of it, or by steps
  // exactly one report or the end, waiting for it).
  void Observe(bool bySteps);

  std::string scene_;
  // Seen by the main thread only.
  float progress_ = 0;
  bool prepared_ = false;
  bool done_ = false;
  std::size_t seenReports_ = 0;
  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

class SceneManager {
 public:
  SceneManager() = default;
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;
  // Waits a while (kWorkerWaitAtDestruction) for preparations still running, then lets the rest
  // run out on their own: nothing it owns is theirs.
  ~SceneManager();

  void Register(std::string name, SceneDefinition definition);
  bool Has(std::string_view name) const { return definitions_.contains(std::string(name)); }

  // Both return false (and load nothing) for a scene that is not registered.
  bool LoadScene(std::string_view name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

  const std::string& activeScene() const { return active_; }
  // A background load whose preparation the main thread has not yet seen end.
  bool preparing() const { return pendingAsync_ && !pendingAsync_->prepared_; }
  // How background loads are seen from now on (see the top of this file); as they come by default.
  void ObserveLoadsBySteps(bool bySteps) { bySteps_ = bySteps; }

  // The engine's scene-activation step: performs a requested load; true when a scene was loaded.
  bool Activate(Engine& engine);

  // Waits up to `bound` for every background preparation still running (also of loads given up)
  // to end; true when none is left. The exit asks this rather than waiting for ever on a worker
  // stuck in a read.
  bool FinishLoads(std::chrono::milliseconds bound);
  // The destructor's wait, unless FinishLoads has given up already.
  static constexpr std::chrono::seconds kWorkerWaitAtDestruction{5};

 private:
  struct Worker {
    std::thread thread;
    std::shared_ptr<AsyncOperation::Shared> shared;
  };
  // Joins the workers whose preparation has ended.
  void ReapWorkers();

  void LoadNow(Engine& engine, const std::string& name, const std::shared_ptr<void>& prepared);
  std::map<std::string, SceneDefinition> definitions_;
  std::string pendingSingle_;
  std::shared_ptr<AsyncOperation> pendingAsync_;
  std::string active_;
  bool bySteps_ = false;
  std::vector<Worker> workers_;
  bool gaveUp_ = false;  // FinishLoads ran out of time
};

}  // namespace engine
