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
  void SetPan(SourceId source, float pan) override;
  void PlayOneShotPanned(SourceId source, const AudioClip& clip, float volume, float pan) override;
  bool IsPlaying(SourceId source) const override;
  int ActiveOneShots() const override;

  // What a real device would be sounding at: the voice's volume and pan, the last one-shot's.
  struct Mix {
    float volume = 0;
    float pan = 0;
  };
  Mix VoiceMix(SourceId source) const;
  Mix LastOneShot() const { return lastOneShot_; }

 private:
  struct Voice {
    AudioClip clip;
    bool loop = false;
    float volume = 1;
    float pan = 0;
    double startedAt = 0;
    bool playing = false;
  };
  std::function<double()> now_;
  std::map<SourceId, Voice> voices_;
  std::vector<double> oneShotEnds_;
  Mix lastOneShot_;
};

}  // namespace engine
