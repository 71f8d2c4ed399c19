#pragma once
// A line or block of text.

#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Color.h"

namespace engine {

class Text : public Component {
 public:
  enum class Align { Left, Center, Right };

  std::string text;
  Color color = colors::white;
  int fontSize = 48;
  Align align = Align::Center;
  bool bold = false;
};

}  // namespace engine
