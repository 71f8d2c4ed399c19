#pragma once
// An audio source on an object: a clip, looping, play and stop, overlapping one-shots, volume.
// A disabled source is silent and ignores play requests; enabled again, it resumes the looping
// clip it was playing when it was disabled.

#include <string>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Component.h"

namespace engine {

struct AudioClip;

class AudioSource : public Component {
 public:
  ~AudioSource() override;

  std::string label;
  const AudioClip* clip = nullptr;
  bool loop = false;

  void Play();
  void Stop();
  void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.0f);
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
