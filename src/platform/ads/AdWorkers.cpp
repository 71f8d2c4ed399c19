#include "platform/ads/AdWorkers.h"

namespace engine {

AdWorkers::~AdWorkers() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void AdWorkers::SetThreadCount(int count) {
  std::lock_guard lock(mutex_);
  if (threads_.empty()) threadCount_ = count < 1 ? 1 : count;
}

void AdWorkers::Schedule(double delaySeconds, std::function<void()> work) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    queue_.push(Due{now_ + (delaySeconds > 0 ? delaySeconds : 0), nextOrder_++, std::move(work)});
    if (threads_.empty())
      for (int i = 0; i < threadCount_; ++i) threads_.emplace_back([this] { Run(); });
  }
  wake_.notify_one();
}

void AdWorkers::AdvanceTo(double seconds) {
  bool due = false;
  {
    std::lock_guard lock(mutex_);
    now_ = seconds;
    due = !queue_.empty() && queue_.top().at <= now_;
  }
  if (due) wake_.notify_all();
}

void AdWorkers::Run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (queue_.empty() || queue_.top().at > now_) {
      wake_.wait(lock);
      continue;
    }
    std::function<void()> work = std::move(const_cast<Due&>(queue_.top()).work);
    queue_.pop();
    // Another worker may take the next due piece while this one runs.
    if (!queue_.empty()) wake_.notify_one();
    lock.unlock();
    work();
    lock.lock();
    ++delivered_;
  }
}

}  // namespace engine
