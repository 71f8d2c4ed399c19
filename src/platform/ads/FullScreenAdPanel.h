#pragma once
// A full-screen ad on the overlay: a countdown in real time (the game clock may stand still under
// it), after which a rewarded ad has been watched to its end and the close button appears.

#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {

class Button;
class Text;

class FullScreenAdPanel : public Behaviour {
 public:
  double secondsLeft = 0;
  Ref<Text> countdown;
  Ref<GameObject> closeButton;
  std::function<void()> watched;  // once, when the countdown ends
  std::function<void()> closed;   // once, when the player closes the panel

  // Removes the panel and reports the close.
  void Close();

  const BehaviourClass& Class() const override;
  void Start() override;
  void Update() override;

 private:
  void ShowRemaining();
  bool watchedReported_ = false;
  bool closedReported_ = false;
};

}  // namespace engine
