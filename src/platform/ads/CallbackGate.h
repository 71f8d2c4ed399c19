#pragma once
// Lets an object receive calls from the ad simulator's threads and from work it queued for the main
// thread, and then go away safely: once its owner closes the gate (in its destructor), no call gets
// through, and closing waits for a call that is running. Callbacks hold the gate, not the object.

#include <memory>
#include <mutex>

namespace engine {

class CallbackGate {
 public:
  static std::shared_ptr<CallbackGate> Make() { return std::make_shared<CallbackGate>(); }

  template <class Fn>
  void Run(Fn&& fn) {
    std::lock_guard lock(mutex_);
    if (open_) fn();
  }
  void Close() {
    std::lock_guard lock(mutex_);
    open_ = false;
  }

 private:
  // Recursive: a call that runs on the main thread may lead to another call through the same gate.
  std::recursive_mutex mutex_;
  bool open_ = true;
};

}  // namespace engine

namespace engine {

// `work` wrapped so that it does nothing once `gate` has closed.
template <class Fn>
auto Guarded(const std::shared_ptr<CallbackGate>& gate, Fn work) {
  return [gate, work = std::move(work)](auto&&... args) { gate->Run([&] { work(args...); }); };
}

}  // namespace engine
