#pragma once
// The ad simulator's own threads. Work is due after a delay on the game's unscaled clock (which
// the main thread advances each frame, so a headless run that races ahead of real time sees the
// same delays in frames) and runs on whichever worker is free, as a mobile ad SDK delivers its
// notifications from threads of its own.
//
// In lockstep (the default) the main thread, as it advances the clock, waits until the work due by
// then has run, so every run of the same inputs sees each notification in the same frame. Without
// it the work runs whenever a thread gets to it, as on a device.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

namespace engine {

class AdWorkers {
 public:
  explicit AdWorkers(int threadCount = 2) : threadCount_(threadCount < 1 ? 1 : threadCount) {}
  // Stops the threads; work not yet due is dropped.
  ~AdWorkers();
  AdWorkers(const AdWorkers&) = delete;
  AdWorkers& operator=(const AdWorkers&) = delete;

  // Only before the first Schedule; later calls keep the running threads.
  void SetThreadCount(int count);
  // The threads start with the first piece of work.
  void Schedule(double delaySeconds, std::function<void()> work);
  void SetLockstep(bool lockstep);
  // The clock's new reading (seconds); work that has come due is woken (and, in lockstep, waited for).
  void AdvanceTo(double seconds);
  std::uint64_t Delivered() const {
    std::lock_guard lock(mutex_);
    return delivered_;
  }

 private:
  struct Due {
    double at;
    std::uint64_t order;  // equal times run in the order scheduled
    std::function<void()> work;
    bool operator>(const Due& other) const { return at != other.at ? at > other.at : order > other.order; }
  };
  void Run();
  void ReleaseIncomingLocked();
  bool DueLocked() const { return !queue_.empty() && queue_.top().at <= now_; }

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::priority_queue<Due, std::vector<Due>, std::greater<>> queue_;
  std::vector<Due> incoming_;  // lockstep: scheduled by the main thread since the last advance
  std::vector<std::thread> threads_;
  std::uint64_t nextOrder_ = 0;
  double now_ = 0;
  std::uint64_t delivered_ = 0;
  int running_ = 0;
  bool lockstep_ = true;
  int threadCount_;
  bool stopping_ = false;
};

}  // namespace engine
