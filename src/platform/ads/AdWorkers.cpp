#include "platform/ads/AdWorkers.h"

#include <chrono>

namespace engine {

namespace {
thread_local bool tOnWorker = false;
}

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
    if (threads_.empty())
      for (int i = 0; i < threadCount_; ++i) threads_.emplace_back([this] { Run(); });
    Due due{now_ + (delaySeconds > 0 ? delaySeconds : 0), nextOrder_++, std::move(work)};
    // In lockstep, work the main thread asks for during a frame waits for the next advance, so it
    // never races the frame that asked for it.
    if (lockstep_ && !tOnWorker) {
      incoming_.push_back(std::move(due));
      return;
    }
    queue_.push(std::move(due));
  }
  wake_.notify_one();
}

void AdWorkers::SetLockstep(bool lockstep) {
  std::lock_guard lock(mutex_);
  lockstep_ = lockstep;
  if (!lockstep_) ReleaseIncomingLocked();
}

void AdWorkers::ReleaseIncomingLocked() {
  for (Due& due : incoming_) queue_.push(std::move(due));
  incoming_.clear();
}

void AdWorkers::AdvanceTo(double seconds) {
  // Work never blocks on the main thread, so this wait ends; the bound only guards a stuck thread.
  constexpr auto kLongestWait = std::chrono::seconds(2);
  std::unique_lock lock(mutex_);
  now_ = seconds;
  ReleaseIncomingLocked();
  if (!DueLocked() && (!lockstep_ || running_ == 0)) return;
  wake_.notify_all();
  if (!lockstep_ || threads_.empty()) return;
  idle_.wait_for(lock, kLongestWait, [this] { return stopping_ || (!DueLocked() && running_ == 0); });
}

void AdWorkers::Run() {
  tOnWorker = true;
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    // In lockstep one piece runs at a time, in the order scheduled, on whichever thread is free:
    // the notifications, and the draws they make, then come in the same order with any number of
    // threads. Without it they race, as on a device.
    if (queue_.empty() || queue_.top().at > now_ || (lockstep_ && running_ > 0)) {
      wake_.wait(lock);
      continue;
    }
    std::function<void()> work = std::move(const_cast<Due&>(queue_.top()).work);
    queue_.pop();
    ++running_;
    // Another worker may take the next due piece while this one runs.
    if (!queue_.empty() && !lockstep_) wake_.notify_one();
    lock.unlock();
    work();
    lock.lock();
    ++delivered_;
    if (--running_ == 0 && !DueLocked()) idle_.notify_all();
    if (lockstep_ && DueLocked()) wake_.notify_one();
  }
}

}  // namespace engine
