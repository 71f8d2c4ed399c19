#include "platform/scene/SceneManager.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace engine {

// Preparation is what the worker reports as 0..0.9; the last tenth is activation.
constexpr float kPreparedProgress = 0.9f;

AsyncOperation::~AsyncOperation() {
  if (worker_.joinable()) worker_.join();
}

void AsyncOperation::Report(float progress) {
  const std::lock_guard lock(mutex_);
  reports_.push_back(std::clamp(progress, 0.0f, 1.0f) * kPreparedProgress);
  reported_.notify_all();
}

void AsyncOperation::Finish(std::shared_ptr<void> result) {
  const std::lock_guard lock(mutex_);
  result_ = std::move(result);
  finished_ = true;
  reported_.notify_all();
}

void AsyncOperation::Observe(bool bySteps) {
  if (prepared_) return;
  std::unique_lock lock(mutex_);
  if (bySteps) {
    reported_.wait(lock, [this] { return finished_ || reports_.size() > seenReports_; });
    if (reports_.size() > seenReports_) {
      progress_ = reports_[seenReports_++];
      return;
    }
  } else if (reports_.size() > seenReports_) {
    seenReports_ = reports_.size();
    progress_ = reports_.back();
  }
  if (finished_ && seenReports_ == reports_.size()) {
    // Prepared first: whoever reads 0.9 may allow activation and expect it on the next frame.
    prepared_ = true;
    progress_ = kPreparedProgress;
  }
}

void SceneManager::Register(std::string name, SceneDefinition definition) {
  definitions_.insert_or_assign(std::move(name), std::move(definition));
}

bool SceneManager::LoadScene(std::string_view name) {
  if (!Has(name)) return false;
  pendingSingle_ = std::string(name);
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  if (!Has(name)) return nullptr;
  auto op = std::make_shared<AsyncOperation>();
  op->scene_ = std::string(name);
  const SceneDefinition& def = definitions_.at(op->scene_);
  AsyncOperation* raw = op.get();
  auto prepare = def.prepare;
  op->worker_ = std::thread([raw, prepare] {
    std::shared_ptr<void> result;
    if (prepare) result = prepare([raw](float fraction) { raw->Report(fraction); });
    raw->Finish(std::move(result));
  });
  pendingAsync_ = op;
  return op;
}

bool SceneManager::Activate(Engine& engine) {
  if (!pendingSingle_.empty()) {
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
    op->worker_.join();
    LoadNow(engine, op->scene_, op->result_);
    op->result_.reset();
    op->progress_ = 1.0f;
    op->done_ = true;
    return true;
  }
  return false;
}

void SceneManager::LoadNow(Engine& engine, const std::string& name, const std::shared_ptr<void>& prepared) {
  engine.DestroySceneObjects();
  active_ = name;
  engine.BuildScene([&] { definitions_.at(name).build(engine, prepared); });
}

}  // namespace engine
