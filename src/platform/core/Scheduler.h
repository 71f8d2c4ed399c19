#pragma once
// Named delayed calls: an operation of a behaviour called by its name after a delay, once or repeating.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"

namespace engine {

class Behaviour;
class DebugLog;

class Scheduler {
 public:
  void Add(Behaviour& target, std::string_view operation, double dueTime, double repeatSeconds);
  void Cancel(const Behaviour& target);
  void Cancel(const Behaviour& target, std::string_view operation);
  bool IsPending(const Behaviour& target, std::string_view operation) const;
  // Runs every call due at `now` (scaled time), earliest first; calls made by them that are
  // already due run in the same pass.
  void RunDue(double now, DebugLog& log);
  void Clear() { calls_.clear(); }

 private:
  struct Call {
    Ref<Behaviour> target;
    const Behaviour* key;  // identity for cancelling, valid only while target is alive
    std::string operation;
    double due;
    double repeat;  // < 0: once
    std::uint64_t order;
    bool cancelled = false;
  };
  std::vector<Call> calls_;
  std::uint64_t nextOrder_ = 0;
};

}  // namespace engine
