#pragma once
// The ad-unit network as a whole: its initialisation, its main-thread executor and its
// application-state notifier.

#include <functional>

#include "platform/ads/AdSimulator.h"
#include "platform/ads/unit/AdUnitTypes.h"

namespace engine {

class UnitAdNetwork {
 public:
  explicit UnitAdNetwork(AdSimulator& sim) : sim_(sim) {}

  // The completion comes on a simulator thread.
  void Initialize(std::function<void(const InitializationStatus&)> completion) const {
    sim_.Deliver(AdSimulator::kInitialiseSeconds, [completion = std::move(completion)] { completion({}); });
  }

  // The main-thread executor: `action` runs on the main thread during the next frame.
  void ExecuteInUpdate(std::function<void()> action) const { sim_.OnMainThread(std::move(action)); }

  // The app-state notifier: every change between background and foreground, on a simulator thread.
  void AppStateChanged(std::function<void(AppState)> handler) const {
    sim_.SubscribeAppState([handler = std::move(handler)](bool foreground) {
      handler(foreground ? AppState::Foreground : AppState::Background);
    });
  }

 private:
  AdSimulator& sim_;
};

}  // namespace engine
