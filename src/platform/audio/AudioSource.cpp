/*
 * Turns play, stop and volume requests into calls on the engine's audio device, with the object's
 * address as the voice's id, and emits trace events for them. `volume_` holds the source's own
 * level; distance and occlusion are multiplied in only when a value goes to the device, so
 * repeated placement does not wear it down.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace engine {

AudioSource::~AudioSource() {
  // The id is this object's address, so a voice left running could be taken for that of a later
  // source created at the same address.
  if (isPlaying()) Device().Stop(Id());
}

AudioDevice& AudioSource::Device() const { return engine().audio(); }

void AudioSource::Report(const char* action) const {
  // Looping sources report both play and stop; others report only the play.
  if (loop) {
    engine().trace.Emit(loopEvent, {{"clip", clip ? clip->name : ""}, {"action", action}});
  } else if (std::string_view(action) == "play") {
    engine().trace.Emit("effect", {{"clip", clip ? clip->name : ""}});
  }
}

void AudioSource::Play() {
  if (!enabled_ || !clip) return;
  Device().Play(Id(), *clip, loop, volume_);
  // Play has just passed the unattenuated volume, so placement follows at once and not at the next
  // update.
  if (spatial) UpdatePlacement();
  Report("play");
}

Placement AudioSource::placement() const {
  // The default is gain 1 and centre pan, which lets SetVolume multiply by the gain for any
  // source.
  if (!spatial) return {};
  Placement p = Place(ListenerAt(engine()), transform().position(), rolloff);
  p.gain *= std::clamp(occlusion, 0.0f, 1.0f);
  return p;
}

void AudioSource::UpdatePlacement() {
  if (!spatial || !enabled_) return;
  const Placement p = placement();
  Device().SetVolume(Id(), volume_ * p.gain);
  Device().SetPan(Id(), p.pan);
}

// Placement applies here whether or not `spatial` is set. A volume of 0.8, a scale of 0.5 and a
// gain of 0.5 reach the device as 0.2.
void AudioSource::PlayOneShotAt(const AudioClip& oneShot, const glm::vec3& position, float volumeScale) {
  if (!enabled_) return;
  const Listener listener = ListenerAt(engine());
  const Placement p = Place(listener, position, rolloff);
  const float gain = p.gain * std::clamp(occlusion, 0.0f, 1.0f);
  Device().PlayOneShotPanned(Id(), oneShot, volume_ * volumeScale * gain, p.pan);
  const auto cm = [](float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; };
  engine().trace.Emit("effect", {{"clip", oneShot.name},
                                 {"at", {cm(position.x), cm(position.y), cm(position.z)}},
                                 {"distance", cm(glm::distance(listener.position, position))},
                                 {"gain", cm(gain)},
                                 {"pan", cm(p.pan)}});
}

void AudioSource::Stop() {
  // Cleared before the enabled check, so stopping a disabled source also cancels its pending
  // resume.
  resumeOnEnable_ = false;
  if (!enabled_) return;
  // Asked before the halt, since afterwards the device would answer no and the stop would go
  // unreported.
  const bool wasPlaying = Device().IsPlaying(Id());
  Device().Stop(Id());
  if (wasPlaying) Report("stop");
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
  if (!enabled_) return;
  Device().PlayOneShot(Id(), oneShot, volume_ * volumeScale);
  engine().trace.Emit("effect", {{"clip", oneShot.name}});
}

bool AudioSource::isPlaying() const { return enabled_ && Device().IsPlaying(Id()); }

void AudioSource::SetVolume(float value) {
  volume_ = std::clamp(value, 0.0f, 1.0f);
  Device().SetVolume(Id(), volume_ * placement().gain);
}

void AudioSource::SetEnabled(bool value) {
  if (value == enabled_) return;
  if (!value) {
    resumeOnEnable_ = loop && Device().IsPlaying(Id());
    Device().Stop(Id());
    if (resumeOnEnable_) Report("stop");
    enabled_ = false;
    return;
  }
  // Set before Play, which ignores requests while the source is disabled.
  enabled_ = true;
  if (resumeOnEnable_) Play();
  resumeOnEnable_ = false;
}

}  // namespace engine
