#pragma once
// Runs the routines of behaviours once a frame, each until its next wait.

#include <cstdint>
#include <list>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"

namespace engine {

class Behaviour;
class DebugLog;

class RoutineRunner {
 public:
  ~RoutineRunner();
  // Runs the routine to its first wait at once; keeps it if it has not finished.
  void Start(Behaviour& owner, Routine routine, const Time& now, DebugLog& log);
  void StopAll(const Behaviour& owner);
  // Resumes every routine whose wait is over; drops those whose owner is gone or inactive.
  void Resume(const Time& now, DebugLog& log);
  std::size_t Count() const { return running_.size(); }
  void Clear();

 private:
  struct Running {
    Ref<Behaviour> owner;
    const Behaviour* key;
    Routine::Handle handle;
    double resumeAt = 0;
    std::int64_t startFrame = 0;
    bool stopped = false;
  };
  // Steps the routine once; false when it has finished (or failed).
  bool Step(Running& r, const Time& now, DebugLog& log);
  bool IsReady(const Running& r, const Time& now) const;
  std::list<Running> running_;
};

}  // namespace engine
