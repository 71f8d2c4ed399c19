/*
 * Passes volume, in-play and threat changes to the mix and calls MixChanged, so sounding voices
 * are updated before the backend's own frame work.
 */
#include "platform/audio/AudioDevice.h"

namespace engine {

void AudioDevice::SetSlider(VolumeControl slider, float position) {
  mix_.SetSlider(slider, position);
  MixChanged();
}

void AudioDevice::SetInPlay(bool inPlay) {
  if (inPlay == mix_.inPlay()) return;
  mix_.SetInPlay(inPlay);
  MixChanged();
}

void AudioDevice::Advance(double seconds) {
  if (mix_.Advance(seconds)) MixChanged();
  AdvanceDevice(seconds);
}

}  // namespace engine
