#include "platform/ui/TouchOnly.h"

#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace engine {

const BehaviourClass& TouchOnly::Class() const {
  static const auto cls = DefineBehaviour<TouchOnly>("TouchOnly");
  return cls;
}

void TouchOnly::Show() {
  const bool shown = engine().input.touchSeen();
  if (shown == shown_) return;
  shown_ = shown;
  // The picture and its labels fade out together; a level script may still hide the whole control.
  const float alpha = shown ? 1.0f : 0.0f;
  if (auto* image = gameObject().GetComponent<Image>()) image->color.a = alpha;
  for (std::size_t i = 0; i < transform().childCount(); ++i)
    if (auto* text = transform().GetChild(i).gameObject().GetComponent<Text>()) text->color.a = alpha;
}

}  // namespace engine
