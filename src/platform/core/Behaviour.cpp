/*
 * Turns calls on a behaviour into work for its engine. Enabling and disabling reach the engine's
 * activation steps only while the object is active, named calls go to the scheduler and coroutines
 * to the routine runner, each handed over with this behaviour as owner.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/Engine.h"

namespace engine {

void Behaviour::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  // On an inactive object only the flag changes; BehaviourActivated tests it before it runs
  // OnEnable.
  if (!gameObject().activeInHierarchy()) return;
  if (value) {
    engine().BehaviourActivated(*this);
  } else {
    engine().BehaviourDeactivated(*this);
  }
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

bool Behaviour::CallOperation(std::string_view operation) {
  const auto* op = Class().FindOperation(operation);
  if (!op) return false;
  (*op)(*this);
  return true;
}

void Behaviour::Invoke(std::string_view operation, double delaySeconds) {
  // The scheduler gets an absolute due time: a delay of 2 asked for at time 10 is due at 12.
  engine().scheduler().Add(*this, operation, engine().time().time + delaySeconds, -1);
}

void Behaviour::InvokeRepeating(std::string_view operation, double delaySeconds, double repeatSeconds) {
  // A negative interval becomes 0, so it cannot pass for the -1 that Invoke hands over.
  engine().scheduler().Add(*this, operation, engine().time().time + delaySeconds, std::max(0.0, repeatSeconds));
}

void Behaviour::ReportUnregisteredOperation() const {
  engine().log.Error("A delayed call on " + std::string(ClassName()) +
                     " names a function that is none of its operations");
}

void Behaviour::CancelInvoke() { engine().scheduler().Cancel(*this); }
void Behaviour::CancelInvoke(std::string_view operation) { engine().scheduler().Cancel(*this, operation); }
bool Behaviour::IsInvoking(std::string_view operation) const {
  return engine().scheduler().IsPending(*this, operation);
}

void Behaviour::StartCoroutine(Routine routine) {
  // As on the platforms the game was written for, an inactive object cannot start routines.
  if (!gameObject().activeInHierarchy()) {
    engine().log.Warning("Coroutine couldn't be started because the game object '" + gameObject().name +
                         "' is inactive!");
    return;
  }
  engine().routines().Start(*this, std::move(routine), engine().time(), engine().log);
}

void Behaviour::StopAllCoroutines() { engine().routines().StopAll(*this); }

}  // namespace engine
