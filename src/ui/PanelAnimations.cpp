/*
 * Holds the small helpers the menus build their panel animations from: showing, finding a child by
 * position, and fading an image or a text.
 */
#include "ui/PanelAnimations.h"

#include "platform/core/Engine.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace panels {

void Show(engine::GameObject& panel, bool open) {
  panel.SetActive(open);
  panel.engine().trace.Emit("panel", {{"name", panel.name}, {"open", open}});
}

engine::GameObject& Child(engine::GameObject& parent, std::size_t index) {
  return parent.transform().GetChild(index).gameObject();
}

void FadeImage(engine::GameObject& object, const engine::Color& to, double seconds, std::function<void()> done) {
  // The object must carry an Image. The fade outlives this call, so whatever `done` refers to must
  // still exist when it ends.
  auto& tween = engine::DoColor(*object.GetComponent<engine::Image>(), to, seconds);
  if (done) tween.OnComplete(std::move(done));
}

void FadeText(engine::GameObject& object, const engine::Color& to, double seconds) {
  engine::DoColor(*object.GetComponent<engine::Text>(), to, seconds);
}

}  // namespace panels
