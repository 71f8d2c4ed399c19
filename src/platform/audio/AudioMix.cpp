/*
 * Turns slider positions, the threat and the in-play flag into one gain per bus. The setters only
 * store state; Advance moves the duck over time, and BusGain combines everything afresh on each
 * call.
 */
#include "platform/audio/AudioMix.h"

#include <algorithm>
#include <cmath>

namespace engine {

const char* BusName(Bus bus) {
  switch (bus) {
    case Bus::Music: return "music";
    case Bus::Ambience: return "ambience";
    case Bus::Effects: return "effects";
    case Bus::Threat: return "threat";
    case Bus::Interface: return "interface";
  }
  return "effects";
}

VolumeControl SliderOf(Bus bus) {
  switch (bus) {
    case Bus::Music: return VolumeControl::Music;
    case Bus::Ambience: return VolumeControl::Ambience;
    default: return VolumeControl::Effects;
  }
}

float AudioMix::DbToGain(float db) { return std::pow(10.0f, db / 20.0f); }

float AudioMix::SliderGain(float position) {
  const float p = std::clamp(position, 0.0f, 1.0f);
  if (p <= 0) return 0;
  // Half way is -15 dB, a gain of about 0.178. Zero returned earlier, because this curve would
  // still give -30 dB there.
  return DbToGain(-kSliderRangeDb * (1.0f - p));
}

void AudioMix::SetSlider(VolumeControl slider, float position) {
  sliders_[static_cast<std::size_t>(slider)] = std::clamp(position, 0.0f, 1.0f);
}

void AudioMix::SetThreat(float presence) { threatTarget_ = std::clamp(presence, 0.0f, 1.0f); }

bool AudioMix::Advance(double seconds) {
  if (duck_ == threatTarget_) return false;
  // Time for a full 0 to 1 swing: a 0.1 s frame moves the duck 0.4 coming in but about 0.067
  // letting go.
  const float span = threatTarget_ > duck_ ? kDuckAttackSeconds : kDuckReleaseSeconds;
  const float step = static_cast<float>(seconds) / span;
  // Clamping lands exactly on the target, which lets the equality test above end the changes.
  duck_ = threatTarget_ > duck_ ? std::min(threatTarget_, duck_ + step) : std::max(threatTarget_, duck_ - step);
  return true;
}

float AudioMix::DuckDb(Bus bus) const { return bus == Bus::Music || bus == Bus::Ambience ? kDuckDb * duck_ : 0.0f; }

float AudioMix::BusGain(Bus bus) const {
  float gain = SliderGain(slider(VolumeControl::Master)) * SliderGain(slider(SliderOf(bus)));
  if (gain <= 0) return 0;
  float db = DuckDb(bus);
  if (bus == Bus::Interface && inPlay_) db += kInterfaceInPlayDb;
  return gain * DbToGain(db);
}

}  // namespace engine
