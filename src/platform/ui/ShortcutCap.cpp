/*
 * Writes the label of a button's shortcut into the text on this object, taking the button from the
 * direct parent.
 */
#include "platform/ui/ShortcutCap.h"

#include "platform/core/Engine.h"
#include "platform/input/ControlLabels.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace engine {

const BehaviourClass& ShortcutCap::Class() const {
  static const auto cls = DefineBehaviour<ShortcutCap>("ShortcutCap");
  return cls;
}

void ShortcutCap::Show() {
  auto* text = gameObject().GetComponent<Text>();
  const Transform* parent = transform().parent();
  const auto* button = parent ? parent->gameObject().GetComponent<Button>() : nullptr;
  if (!text || !button) return;
  // The label fits the device used last at this moment, so a later device change needs another
  // call.
  text->text = ControlLabel(engine().input.bindings, button->shortcut, engine().input.lastDevice());
}

}  // namespace engine
