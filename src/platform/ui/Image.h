#pragma once
// An image with a sprite, a colour and, for the filled kind, a fill amount.

#include "platform/core/Component.h"
#include "platform/ui/Color.h"
#include "platform/ui/Sprite.h"

namespace engine {

class Image : public Component {
 public:
  enum class Kind { Simple, Filled };

  const Sprite* sprite = nullptr;
  Color color = colors::white;
  Kind kind = Kind::Simple;
  float fillAmount = 1.0f;  // 0..1, filled images only (left to right)
  bool enabled = true;
  // False lets the pointer through to what lies beneath (a panel's background while it fades out).
  bool catchesPointer = true;
};

}  // namespace engine
