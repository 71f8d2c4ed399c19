#pragma once
// An audio source on an object: a clip, looping, play and stop, overlapping one-shots, volume.
// A disabled source is silent and ignores play requests; enabled again, it resumes the looping
// clip it was playing when it was disabled.

#include <string>

#include <glm/glm.hpp>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/Spatial.h"
#include "platform/core/Component.h"

namespace engine {

struct AudioClip;

class AudioSource : public Component {
 public:
  ~AudioSource() override;

  std::string label;
  const AudioClip* clip = nullptr;
  bool loop = false;
  // A source placed in space: quieter with the distance to the listener (the main camera), panned
  // by direction. Its voice follows the listener and the source's object on UpdatePlacement.
  bool spatial = false;
  Rolloff rolloff;
  float occlusion = 1;  // the share of its sound that gets through what stands between (0..1)
  // The trace event of its plays and stops when it loops: "music" unless a layer says otherwise.
  std::string loopEvent = "music";

  void Play();
  void Stop();
  void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.0f);
  // A one-shot placed at `position` for the listener where it is now (the trace says where).
  void PlayOneShotAt(const AudioClip& oneShot, const glm::vec3& position, float volumeScale = 1.0f);
  // Places a spatial source's voice for the listener and the object where they are now.
  void UpdatePlacement();
  // How the voice sounds for the listener now: the gain that reaches it and the pan.
  Placement placement() const;
  bool isPlaying() const;

  float volume() const { return volume_; }
  void SetVolume(float value);
  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);

 private:
  AudioDevice& Device() const;
  AudioDevice::SourceId Id() const { return reinterpret_cast<AudioDevice::SourceId>(this); }
  void Report(const char* action) const;

  float volume_ = 1.0f;
  bool enabled_ = true;
  bool resumeOnEnable_ = false;
};

}  // namespace engine
