#pragma once
// The audio backend of headless runs: no device, but the same play state a real one keeps.

#include <functional>
#include <map>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"

namespace engine {

class HeadlessAudioDevice : public AudioDevice {
 public:
  // `now` gives unscaled seconds, so clips end as they would on a device.
  explicit HeadlessAudioDevice(std::function<double()> now) : now_(std::move(now)) {}

  void Play(SourceId source, const AudioClip& clip, bool loop, float volume) override;
  void Stop(SourceId source) override;
  void PlayOneShot(SourceId source, const AudioClip& clip, float volume) override;
  void SetVolume(SourceId source, float volume) override;
  bool IsPlaying(SourceId source) const override;
  int ActiveOneShots() const override;

 private:
  struct Voice {
    AudioClip clip;
    bool loop = false;
    float volume = 1;
    double startedAt = 0;
    bool playing = false;
  };
  std::function<double()> now_;
  std::map<SourceId, Voice> voices_;
  std::vector<double> oneShotEnds_;
};

}  // namespace engine
