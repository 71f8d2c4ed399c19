#pragma once
// The base of the game's classes: lifecycle steps, named delayed calls and routines.

#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/BehaviourClass.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace engine {

class GameObject;

class Behaviour : public Component {
 public:
  // The class's name and named operations, as the registry knows them.
  virtual const BehaviourClass& Class() const = 0;
  std::string_view ClassName() const { return Class().name; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;

  // Runs a named operation now; false when the class has no operation of that name.
  bool CallOperation(std::string_view operation);

  // Named delayed calls in scaled time. They keep running while the object is inactive and end
  // with its destruction. An unknown name logs one warning when it comes due.
  void Invoke(std::string_view operation, double delaySeconds);
  void InvokeRepeating(std::string_view operation, double delaySeconds, double repeatSeconds);
  void CancelInvoke();
  void CancelInvoke(std::string_view operation);
  bool IsInvoking(std::string_view operation) const;

  // The same, naming the operation by its member function, so that a misspelt operation does not
  // compile: `Invoke(&Door::Close, 2)` schedules "Close". The function must be one of
  // the class's registered operations; any other logs one error and schedules nothing.
  template <class T>
  void Invoke(void (T::*operation)(), double delaySeconds) {
    if (const std::string* name = RegisteredName(operation)) Invoke(*name, delaySeconds);
  }
  template <class T>
  void InvokeRepeating(void (T::*operation)(), double delaySeconds, double repeatSeconds) {
    if (const std::string* name = RegisteredName(operation)) InvokeRepeating(*name, delaySeconds, repeatSeconds);
  }
  template <class T>
  void CancelInvoke(void (T::*operation)()) {
    if (const std::string* name = RegisteredName(operation)) CancelInvoke(*name);
  }

  // Routines stop when the object is deactivated or destroyed.
  void StartCoroutine(Routine routine);
  void StopAllCoroutines();

  // The first link this behaviour cannot work without that its builder left empty (a field's
  // name, or what it needs in its scene), or empty when it has them all. Checked once its scene
  // is built, before any of its steps run: a missing link ends the run with a message.
  virtual std::string MissingLink() const { return {}; }

  // Lifecycle steps, called by the engine.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnTriggerEnter(GameObject& /*other*/) {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}

 private:
  template <class T>
  const std::string* RegisteredName(void (T::*operation)()) const {
    static_assert(std::is_base_of_v<Behaviour, T>, "only a behaviour's own operations can be invoked");
    const std::string* name = Class().NameOf(operation);
    if (!name) ReportUnregisteredOperation();
    return name;
  }
  void ReportUnregisteredOperation() const;

  friend class GameObject;
  friend class Engine;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enabledNotified_ = false;  // OnEnable ran and OnDisable has not
};

}  // namespace engine
