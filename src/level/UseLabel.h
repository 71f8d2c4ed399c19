#pragma once
// What the use prompt says an object is for ("Try the back door"), where its name alone would not
// say it ("Use the back door"). On the object the crosshair finds or on its parent. The house's
// doors and the street's cars serve several levels, each with a story of its own: a level's own
// words come before the words for all levels.

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"

class UseLabel : public engine::Behaviour {
 public:
  std::string Text;                                  // in any level
  std::vector<std::pair<int, std::string>> InLevel;  // a level's own

  // The words for `level` (empty when there are none).
  const std::string& For(int level) const;

  const engine::BehaviourClass& Class() const override;
};
