#pragma once
// A line across the top of the screen while the player's progress cannot be stored, so a player
// knows before leaving that this session's progress would be lost. It stays over every scene and
// goes once a save succeeds again.

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

class SaveNotice {
 public:
  static constexpr const char* kObjectName = "SaveNotice";

  void Show(engine::Engine& engine, const std::string& text);
  void Hide(engine::Engine& engine);

 private:
  engine::Ref<engine::GameObject> root_;
};
