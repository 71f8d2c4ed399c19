/*
 * Keeps named calls in an unsorted vector and picks the earliest due one by a linear scan. RunDue
 * purges dead entries, reschedules or retires the chosen call, invokes it, and scans afresh, since
 * the invoked operation may add or cancel calls. Cancelling only sets a flag, and the next purge
 * removes the entry.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/system/DebugLog.h"

namespace engine {

void Scheduler::Add(Behaviour& target, std::string_view operation, double dueTime, double repeatSeconds) {
  calls_.push_back({Ref<Behaviour>(target), &target, std::string(operation), dueTime, repeatSeconds, nextOrder_++});
}

void Scheduler::Cancel(const Behaviour& target) {
  for (auto& c : calls_)
    if (c.key == &target) c.cancelled = true;
}

void Scheduler::Cancel(const Behaviour& target, std::string_view operation) {
  for (auto& c : calls_)
    if (c.key == &target && c.operation == operation) c.cancelled = true;
}

bool Scheduler::IsPending(const Behaviour& target, std::string_view operation) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
    return !c.cancelled && c.key == &target && c.operation == operation && c.target;
  });
}

void Scheduler::RunDue(double now, DebugLog& log) {
  for (;;) {
    std::erase_if(calls_, [](const Call& c) { return c.cancelled || !c.target; });
    auto next = calls_.end();
    for (auto it = calls_.begin(); it != calls_.end(); ++it)
      if (it->due <= now &&
          (next == calls_.end() || it->due < next->due || (it->due == next->due && it->order < next->order)))
        next = it;
    if (next == calls_.end()) return;

    Behaviour* target = next->target.Get();
    // Copied because the operation may call Add, whose push_back can reallocate calls_ and leave
    // next dangling.
    const std::string operation = next->operation;
    // With due 1.0, repeat 0.5 and now 3.0, the next due is just after 3.0, not 1.5, so missed
    // repeats are dropped.
    if (next->repeat >= 0) {
      // A repeating call never runs twice in one frame, however long the frame was.
      next->due = std::max(next->due + next->repeat, now + 1e-9);
      next->order = nextOrder_++;
    } else {
      // Retired before the invocation, so the operation sees itself as no longer pending and can
      // schedule itself again.
      next->cancelled = true;
    }
    if (!target->CallOperation(operation))
      log.Warning("Trying to invoke method " + std::string(target->ClassName()) + "." + operation +
                  " couldn't be called.");
  }
}

}  // namespace engine
