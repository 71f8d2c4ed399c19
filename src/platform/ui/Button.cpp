#include "platform/ui/Button.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace engine {

std::string Button::WhyNotClickable(std::string_view subject) const {
  if (!gameObject().activeInHierarchy()) return std::string(subject) + " is hidden";
  if (!interactable) return std::string(subject) + " is not interactable";
  if (!engine().Reachable(gameObject())) return "a full-screen ad covers it";
  return {};
}

bool Button::Press() {
  if (!WhyNotClickable().empty()) return false;
  // A click action may change the list (or destroy the scene); run a copy.
  const auto actions = onClick;
  for (const auto& action : actions) action();
  return true;
}

}  // namespace engine
