#pragma once
// The audio backend of headless runs: no device, but the same play state and the same mix a real
// one keeps, so what the trace says was heard is what a player would have heard.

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

  void Play(SourceId source, const AudioClip& clip, bool loop, const Voicing& voicing) override;
  void Stop(SourceId source) override;
  void PlayOneShot(SourceId source, const AudioClip& clip, const Voicing& voicing) override;
  void Revoice(SourceId source, const Voicing& voicing) override;
  bool IsPlaying(SourceId source) const override;
  int ActiveOneShots() const override;
  void SetRoom(const Room& room) override { room_ = room; }
  void SetHeadphones(bool on) override { headphones_ = on; }

  // What a real device would be sounding at: the voice's gain in the mix and its pan, the last
  // one-shot's.
  struct Mix {
    float volume = 0;
    float pan = 0;
    float pitch = 1;
    float highs = 1;
    Bus bus = Bus::Effects;
  };
  Mix VoiceMix(SourceId source) const;
  Mix LastOneShot() const { return lastOneShot_; }
  const Room& room() const { return room_; }
  bool headphones() const { return headphones_; }

 private:
  struct Voice {
    AudioClip clip;
    bool loop = false;
    Voicing voicing;
    double startedAt = 0;
    bool playing = false;
  };
  Mix MixOf(const Voicing& voicing) const;

  std::function<double()> now_;
  std::map<SourceId, Voice> voices_;
  std::vector<double> oneShotEnds_;
  Mix lastOneShot_;
  Room room_;
  bool headphones_ = false;
};

}  // namespace engine
