/*
 * Drives coroutines kept in a list whose entries own the coroutine frames and must destroy them by
 * hand. Start runs a routine to its first wait, and Resume then visits the list, testing each wait
 * with IsReady and advancing it with Step. Stopping only sets a flag; Start and Resume do the
 * erasing once the step has returned.
 */
#include "platform/core/RoutineRunner.h"

#include <iterator>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/system/DebugLog.h"

namespace engine {

RoutineRunner::~RoutineRunner() { Clear(); }

void RoutineRunner::Clear() {
  for (auto& r : running_)
    if (r.handle) r.handle.destroy();
  running_.clear();
}

void RoutineRunner::Start(Behaviour& owner, Routine routine, const Time& now, DebugLog& log) {
  Running r{Ref<Behaviour>(owner), &owner, routine.Release(), 0, now.frameCount};
  if (!r.handle) return;
  // Listed before its first step, so a stop from inside that step (its object deactivated,
  // StopAllCoroutines) reaches it.
  running_.push_back(std::move(r));
  // List iterators stay valid when the step starts further routines, which a vector's would not.
  const auto it = std::prev(running_.end());
  if (!Step(*it, now, log) || it->stopped) {
    it->handle.destroy();
    running_.erase(it);
  }
}

// Marks without destroying, because the caller may be the very routine being stopped, and its
// frame is still executing.
void RoutineRunner::StopAll(const Behaviour& owner) {
  for (auto& r : running_)
    if (r.key == &owner) r.stopped = true;
}

bool RoutineRunner::Step(Running& r, const Time& now, DebugLog& log) {
  r.handle.resume();
  auto& promise = r.handle.promise();
  if (promise.error) {
    try {
      std::rethrow_exception(promise.error);
    } catch (const std::exception& e) {
      log.Error(std::string("A routine stopped with an error: ") + e.what());
    } catch (...) {
      log.Error("A routine stopped with an unknown error");
    }
    return false;
  }
  if (r.handle.done()) return false;
  const RoutineWait& wait = promise.wait;
  r.startFrame = now.frameCount;
  // With time at 3.0, a wait of 2 gives resumeAt 5.0; IsReady then accepts 4.9999999995, as the
  // tolerance covers the drift.
  if (wait.kind == RoutineWait::Kind::Seconds) r.resumeAt = now.time + wait.seconds;
  if (wait.kind == RoutineWait::Kind::RealtimeSeconds) r.resumeAt = now.unscaledTime + wait.seconds;
  return true;
}

bool RoutineRunner::IsReady(const Running& r, const Time& now) const {
  const RoutineWait& wait = r.handle.promise().wait;
  switch (wait.kind) {
    case RoutineWait::Kind::Seconds: return now.time + kTimeEpsilon >= r.resumeAt;
    case RoutineWait::Kind::RealtimeSeconds: return now.unscaledTime + kTimeEpsilon >= r.resumeAt;
    // A wait begun in frame 10 is ready from frame 11, even if Resume runs later in frame 10.
    case RoutineWait::Kind::NextFrame: return now.frameCount > r.startFrame;
    case RoutineWait::Kind::Until: return now.frameCount > r.startFrame && wait.condition && wait.condition();
    case RoutineWait::Kind::None: return true;
  }
  return true;
}

void RoutineRunner::Resume(const Time& now, DebugLog& log) {
  for (auto it = running_.begin(); it != running_.end();) {
    Running& r = *it;
    Behaviour* owner = r.owner.Get();
    // An inactive owner loses its routine for good: activating the object again does not bring it
    // back.
    bool keep = !r.stopped && owner && owner->gameObject().activeInHierarchy();
    if (keep && IsReady(r, now)) keep = Step(r, now, log) && !r.stopped;
    if (keep) {
      ++it;
    } else {
      r.handle.destroy();
      it = running_.erase(it);
    }
  }
}

}  // namespace engine
