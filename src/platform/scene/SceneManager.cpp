/*
 * Runs scene loads in two halves: requests only record what is wanted, and Activate, on the main
 * thread, carries out at most one per call. A background load also starts a worker that prepares
 * data and reports through a mutex-guarded Shared block. Activate observes those reports, and once
 * the preparation is seen to end and activation is allowed, it hands the result to the scene's
 * build. Workers are kept apart from the pending operation, so replaced loads are still joined.
 */
#include "platform/scene/SceneManager.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace engine {

// Preparation is what the worker reports as 0..0.9; the last tenth is activation.
constexpr float kPreparedProgress = 0.9f;

void AsyncOperation::Shared::Report(float progress) {
  const std::lock_guard lock(mutex);
  // Kept as a list, not just the latest value, so that observing by steps can take them singly. A
  // report of 0.5 is stored as 0.45.
  reports.push_back(std::clamp(progress, 0.0f, 1.0f) * kPreparedProgress);
  reported.notify_all();
}

void AsyncOperation::Shared::Finish(std::shared_ptr<void> prepared) {
  const std::lock_guard lock(mutex);
  result = std::move(prepared);
  finished = true;
  reported.notify_all();
}

void AsyncOperation::Observe(bool bySteps) {
  if (prepared_) return;
  Shared& s = *shared_;
  std::unique_lock lock(s.mutex);
  if (bySteps) {
    s.reported.wait(lock, [&] { return s.finished || s.reports.size() > seenReports_; });
    if (s.reports.size() > seenReports_) {
      progress_ = s.reports[seenReports_++];
      // Returning here leaves the end for a later call: three reports take three calls, and the
      // fourth sees the preparation finished.
      return;
    }
  } else if (s.reports.size() > seenReports_) {
    seenReports_ = s.reports.size();
    progress_ = s.reports.back();
  }
  if (s.finished && seenReports_ == s.reports.size()) {
    // Prepared first: whoever reads 0.9 may allow activation and expect it on the next frame.
    prepared_ = true;
    progress_ = kPreparedProgress;
  }
}

SceneManager::~SceneManager() {
  if (FinishLoads(gaveUp_ ? std::chrono::milliseconds(0) : kWorkerWaitAtDestruction)) return;
  // Stuck: each holds what it works on, so it may end whenever it can, or with the process.
  for (Worker& worker : workers_) worker.thread.detach();
}

void SceneManager::Register(std::string name, SceneDefinition definition) {
  // Registering a name again replaces its definition; a load already requested then builds with
  // the new one, though a running worker keeps the old `prepare`.
  definitions_.insert_or_assign(std::move(name), std::move(definition));
}

bool SceneManager::LoadScene(std::string_view name) {
  if (!Has(name)) return false;
  pendingSingle_ = std::string(name);
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  if (!Has(name)) return nullptr;
  ReapWorkers();
  auto op = std::make_shared<AsyncOperation>();
  op->scene_ = std::string(name);
  const SceneDefinition& def = definitions_.at(op->scene_);
  // The worker gets its own copies of `shared` and `prepare`, so it touches nothing of the
  // manager's.
  std::thread thread([shared = op->shared_, prepare = def.prepare] {
    std::shared_ptr<void> result;
    // The callback refers to this thread's `shared`, so `prepare` must not keep it after
    // returning.
    if (prepare) result = prepare([&shared](float fraction) { shared->Report(fraction); });
    shared->Finish(std::move(result));
  });
  workers_.push_back({std::move(thread), op->shared_});
  // An earlier operation still pending is dropped here and never activates; its worker stays in
  // the list until joined.
  pendingAsync_ = op;
  return op;
}

void SceneManager::ReapWorkers() {
  std::erase_if(workers_, [](Worker& worker) {
    {
      const std::lock_guard lock(worker.shared->mutex);
      if (!worker.shared->finished) return false;
    }
    worker.thread.join();  // past its last report: ends at once
    return true;
  });
}

bool SceneManager::FinishLoads(std::chrono::milliseconds bound) {
  // One deadline for all the workers together, not one each. Even with a bound of 0, those already
  // finished pass.
  const auto until = std::chrono::steady_clock::now() + bound;
  for (const Worker& worker : workers_) {
    AsyncOperation::Shared& s = *worker.shared;
    std::unique_lock lock(s.mutex);
    if (!s.reported.wait_until(lock, until, [&] { return s.finished; })) {
      gaveUp_ = true;
      return false;
    }
  }
  ReapWorkers();
  return true;
}

bool SceneManager::Activate(Engine& engine) {
  if (!pendingSingle_.empty()) {
    // Cleared before loading, so a load requested while the scene is being built is kept for the
    // next call.
    const std::string name = std::exchange(pendingSingle_, {});
    // A single load replaces a background load that has not been activated yet.
    pendingAsync_.reset();
    LoadNow(engine, name, nullptr);
    return true;
  }
  if (!pendingAsync_) return false;
  pendingAsync_->Observe(bySteps_);
  if (pendingAsync_->prepared_ && pendingAsync_->allowSceneActivation) {
    auto op = std::exchange(pendingAsync_, nullptr);
    ReapWorkers();
    std::shared_ptr<void> prepared;
    {
      const std::lock_guard lock(op->shared_->mutex);
      // Moved out, so a caller holding on to the operation does not keep the prepared data alive.
      prepared = std::move(op->shared_->result);
    }
    LoadNow(engine, op->scene_, prepared);
    // Set after the build, so code run during it still sees 0.9 and not done.
    op->progress_ = 1.0f;
    op->done_ = true;
    return true;
  }
  return false;
}

void SceneManager::LoadNow(Engine& engine, const std::string& name, const std::shared_ptr<void>& prepared) {
  engine.DestroySceneObjects();
  // Set before the build, which therefore sees its own scene as the active one.
  active_ = name;
  engine.BuildScene([&] { definitions_.at(name).build(engine, prepared); });
}

}  // namespace engine
