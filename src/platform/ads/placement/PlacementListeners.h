#pragma once
// What the placement network tells its listeners. A listener is reached through its gate, so it
// may go away while notifications are still on their way.

#include <memory>
#include <string>

#include "platform/ads/CallbackGate.h"

namespace engine {

enum class PlacementShowCompletionState { Skipped, Completed, Unknown };

class PlacementInitializationListener {
 public:
  virtual ~PlacementInitializationListener() = default;
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(const std::string& error, const std::string& message) = 0;
};

class PlacementLoadListener {
 public:
  virtual ~PlacementLoadListener() = default;
  virtual void OnPlacementLoaded(const std::string& placementId) = 0;
  virtual void OnPlacementFailedToLoad(const std::string& placementId, const std::string& error,
                                       const std::string& message) = 0;
};

class PlacementShowListener {
 public:
  virtual ~PlacementShowListener() = default;
  virtual void OnPlacementShowFailure(const std::string& placementId, const std::string& error,
                                      const std::string& message) = 0;
  virtual void OnPlacementShowStart(const std::string& placementId) = 0;
  virtual void OnPlacementShowClick(const std::string& placementId) = 0;
  virtual void OnPlacementShowComplete(const std::string& placementId, PlacementShowCompletionState state) = 0;
};

// A listener and the gate that says whether it is still there.
template <class Listener>
struct GatedListener {
  Listener* listener = nullptr;
  std::shared_ptr<CallbackGate> gate;

  template <class Fn>
  void Call(Fn&& fn) const {
    if (listener && gate) gate->Run([&] { fn(*listener); });
  }
};

}  // namespace engine
