#pragma once
// A level script with the HUD's distance meter (levels 5 to 7): while `chk` is set, every frame
// shows the whole metres from the player to one of the level's usable objects.

#include <cstddef>

#include "level/LevelScriptBase.h"
#include "platform/ui/Image.h"

class MeteredLevelScript : public LevelScriptBase {
 public:
  engine::Image* DistanceImg = nullptr;  // its first child carries the meter's text
  bool chk = false;                      // the meter is running

  void Update() override;

 protected:
  MeteredLevelScript(int level, std::size_t target) : LevelScriptBase(level), target_(target) {}

  // The meter's image; whether the meter runs is `chk` alone.
  void ShowMeter(bool shown);
  // The meter's image and its running together: the levels start and stop both at once.
  void RunMeter(bool running);

 private:
  std::size_t target_;  // the usable object the meter measures to
};
