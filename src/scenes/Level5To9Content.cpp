// Levels 5 to 9: complete records (start, stars, cameras, way-points, texts and time) whose script
// objects carry no story yet.

#include "scenes/LevelContent.h"

namespace content {

Levels BuildLaterLevel(LevelKit& kit) {
  Levels record = BaseRecord(kit, {-3, 0, -2}, -30, {{-5, 1, -4}, {-8, 1, 1}, {-2, 1, 5}},
                             "Level " + std::to_string(kit.level + 1) + " is still being written.", "Explore The House", 120, 3);
  AddWaypoints(kit, record, {{-6, 0, 12}, {6, 0, 12}, {6, 0, 14}, {-6, 0, 14}});
  record.StartCutCam = &CutCamera(kit, "StartCutCam", {{{-9, 2.6f, -7}, {-3, 1, 0}}, {{-2, 2.2f, -4}, {-5, 1, 2}}}, 4);
  if (kit.level == 9) {
    record.DuringCutCam = &CutCamera(kit, "DuringCutCam", {{{0, 2.4f, 6}, {0, 1, 12}}, {{0, 2.0f, 9}, {0, 1, 13}}}, 4);
  } else {
    record.EndCutCam = &CutCamera(kit, "EndCutCam", {{{-3, 2.4f, -3}, {-6, 1, 3}}, {{-1, 2.4f, 2}, {-6, 1, 5}}}, 3);
  }
  return record;
}

}  // namespace content
