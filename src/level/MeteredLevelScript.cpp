/*
 * Refreshes the distance meter each frame while chk is set; hiding the image through ShowMeter
 * alone does not stop it.
 */
#include "level/MeteredLevelScript.h"

#include "level/DistanceMeter.h"

void MeteredLevelScript::Update() {
  if (chk) distancemeter::Show(DistanceImg, level(), target_);
}

void MeteredLevelScript::ShowMeter(bool shown) {
  if (DistanceImg) DistanceImg->gameObject().SetActive(shown);
}

void MeteredLevelScript::RunMeter(bool running) {
  chk = running;
  ShowMeter(running);
}
