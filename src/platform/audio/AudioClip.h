#pragma once

#include <string>

namespace engine {

// A sound the game can play. The samples live with the audio backend, found by name.
struct AudioClip {
  std::string name;
  double lengthSeconds = 1.0;
};

}  // namespace engine
