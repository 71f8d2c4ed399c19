/*
 * Turns a source's settings into calls on the engine's audio device, which knows the source by its
 * address. VoiceOf combines volume, pitch, placement and the occlusion heard now into one Voicing;
 * Play starts a voice with it and Revoice updates that voice later. Fade moves the heard occlusion
 * by real time, so it runs before a spatial voice is built in Play and UpdatePlacement.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace engine {

namespace {
double Cm(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }
double Thousandths(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }
}  // namespace

// The device's key is this object's address, so a voice left behind could be taken for that of a
// later source at the same address.
AudioSource::~AudioSource() {
  if (isPlaying()) Device().Stop(Id());
}

AudioDevice& AudioSource::Device() const { return engine().audio(); }

void AudioSource::Report(const char* action) const {
  if (loop) {
    engine().trace.Emit(loopEvent, {{"clip", clip ? clip->name : ""}, {"action", action}});
  } else if (std::string_view(action) == "play") {
    engine().trace.Emit("effect", {{"clip", clip ? clip->name : ""}});
  }
}

Voicing AudioSource::VoiceOf(const Placement& placement, float volume, float pitch) const {
  Voicing v;
  v.bus = bus;
  v.pitch = pitch;
  v.gain = volume;
  if (spatial) {
    const float through = std::clamp(heardOcclusion_, 0.0f, 1.0f);
    v.gain *= placement.gain * through;
    // Squared, so the highs drop faster than the gain: 0.5 getting through leaves half the gain
    // and a quarter of the highs.
    v.highs = through * through;
    v.placed = true;
    v.at = placement.at;
  }
  return v;
}

void AudioSource::Fade() {
  const double now = engine().time().realTime;
  // The first fade takes a full step, so a source that starts behind a wall starts muffled. After
  // that, 0.03 s gives a step of 0.2.
  const double elapsed = fadedAt_ < 0 ? kOcclusionFadeSeconds : now - fadedAt_;
  fadedAt_ = now;
  const float wanted = std::clamp(occlusion, 0.0f, 1.0f);
  const auto step = static_cast<float>(elapsed / kOcclusionFadeSeconds);
  heardOcclusion_ =
      wanted > heardOcclusion_ ? std::min(wanted, heardOcclusion_ + step) : std::max(wanted, heardOcclusion_ - step);
}

void AudioSource::Revoice() { Device().Revoice(Id(), VoiceOf(placement(), volume_, pitch_)); }

void AudioSource::Play() {
  if (!enabled_ || !clip) return;
  if (spatial) Fade();
  Device().Play(Id(), *clip, loop, VoiceOf(placement(), volume_, pitch_));
  Report("play");
}

Placement AudioSource::placement() const {
  if (!spatial) return {};
  return Place(ListenerAt(engine()), transform().position(), rolloff);
}

void AudioSource::UpdatePlacement() {
  if (!spatial || !enabled_) return;
  Fade();
  Revoice();
}

void AudioSource::PlayOneShotAt(const AudioClip& oneShot, const glm::vec3& position, float volumeScale, float pitch,
                                float through) {
  if (!enabled_) return;
  const Listener listener = ListenerAt(engine());
  const Placement p = Place(listener, position, rolloff);
  // VoiceOf uses p only on a spatial source and the next statement only on a flat one, so the
  // distance counts once.
  Voicing v = VoiceOf(p, volume_ * volumeScale, pitch);
  // A placed one-shot is placed even on a flat source: it is the sound that has a where.
  if (!spatial) v.gain *= p.gain, v.placed = true, v.at = p.at;
  const float let = std::clamp(through, 0.0f, 1.0f);
  v.gain *= let;
  v.highs *= let * let;
  Device().PlayOneShot(Id(), oneShot, v);
  engine().trace.Emit("effect", {{"clip", oneShot.name},
                                 {"at", {Cm(position.x), Cm(position.y), Cm(position.z)}},
                                 {"distance", Cm(glm::distance(listener.position, position))},
                                 {"gain", Thousandths(Device().Heard(v))},
                                 {"pan", Cm(p.pan)},
                                 {"pitch", Thousandths(pitch)},
                                 {"highs", Thousandths(v.highs)},
                                 {"bus", BusName(bus)}});
}

void AudioSource::Stop() {
  // Cleared even on a disabled source, so a stop while disabled cancels the resume.
  resumeOnEnable_ = false;
  if (!enabled_) return;
  const bool wasPlaying = Device().IsPlaying(Id());
  Device().Stop(Id());
  if (wasPlaying) Report("stop");
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale, float pitch) {
  if (!enabled_) return;
  // Built without VoiceOf, so even a spatial source's distance and occlusion leave this one-shot
  // alone.
  Voicing v;
  v.gain = volume_ * volumeScale;
  v.bus = bus;
  v.pitch = pitch;
  Device().PlayOneShot(Id(), oneShot, v);
  engine().trace.Emit("effect",
                      {{"clip", oneShot.name}, {"gain", Thousandths(Device().Heard(v))}, {"bus", BusName(bus)}});
}

bool AudioSource::isPlaying() const { return enabled_ && Device().IsPlaying(Id()); }

void AudioSource::SetVolume(float value) {
  volume_ = std::clamp(value, 0.0f, 1.0f);
  Revoice();
}

void AudioSource::SetPitch(float value) {
  pitch_ = std::clamp(value, 0.25f, 4.0f);
  Revoice();
}

void AudioSource::SetEnabled(bool value) {
  // A second disable must not get past here: the voice is already stopped, and resumeOnEnable_
  // would be overwritten with false.
  if (value == enabled_) return;
  if (!value) {
    resumeOnEnable_ = loop && Device().IsPlaying(Id());
    Device().Stop(Id());
    if (resumeOnEnable_) Report("stop");
    enabled_ = false;
    return;
  }
  // Set first, since Play returns at once on a disabled source.
  enabled_ = true;
  if (resumeOnEnable_) Play();
  resumeOnEnable_ = false;
}

}  // namespace engine
