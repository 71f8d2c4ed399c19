/*
 * Searches the level's own pairs in order, then falls back to the words for any level.
 */
#include "level/UseLabel.h"

const std::string& UseLabel::For(int level) const {
  // The first match wins even when its words are empty; Text is then not consulted.
  for (const auto& [at, text] : InLevel)
    if (at == level) return text;
  return Text;
}

const engine::BehaviourClass& UseLabel::Class() const {
  static const auto cls = ENGINE_BEHAVIOUR(UseLabel);
  return cls;
}
