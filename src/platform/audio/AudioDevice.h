#pragma once
// What an audio backend does for the sources: one voice per source plus overlapping one-shots,
// each voiced on a bus of the mix (AudioMix), which every backend applies the same way.

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "platform/audio/AudioMix.h"
#include "platform/audio/Room.h"

namespace engine {

struct AudioClip;
class SoundFeed;

// How a sound is to be heard, beside the mix's gain for its bus.
struct Voicing {
  float gain = 1;  // the source's own: its volume, distance and what stands between (0..1)
  Bus bus = Bus::Effects;
  float pitch = 1;  // playback rate: 1 as made
  float highs = 1;  // the share of the high frequencies that gets through (occlusion's low-pass)
  bool placed = false;
  glm::vec3 at{0.0f};  // placed: where for the listener, metres (x to the right, y up, z ahead)
};

class AudioDevice {
 public:
  using SourceId = std::uint64_t;
  virtual ~AudioDevice() = default;

  // Replaces whatever the source's own voice plays.
  virtual void Play(SourceId source, const AudioClip& clip, bool loop, const Voicing& voicing) = 0;
  virtual void Stop(SourceId source) = 0;
  // Plays beside the source's voice and beside earlier one-shots.
  virtual void PlayOneShot(SourceId source, const AudioClip& clip, const Voicing& voicing) = 0;
  // A new gain, pitch, filter or place for the source's sounding voice.
  virtual void Revoice(SourceId source, const Voicing& voicing) = 0;
  virtual bool IsPlaying(SourceId source) const = 0;
  // Number of one-shots still sounding, on all sources.
  virtual int ActiveOneShots() const = 0;
  // Plays `feed` beside every source until StopFeed (one feed at a time: a new one replaces the
  // old), at the master's volume. False when this backend plays no sound, as a headless one.
  virtual bool PlayFeed(std::shared_ptr<SoundFeed> /*feed*/) { return false; }
  virtual bool playsFeeds() const { return false; }
  // Once this returns the backend no longer touches the feed.
  virtual void StopFeed() {}
  // The room the listener is in: its reverb, reached over the backend's own transition.
  virtual void SetRoom(const Room& /*room*/) {}
  // Binaural rendering for headphones, where the backend has it.
  virtual void SetHeadphones(bool /*on*/) {}

  // The gain a voicing gets in the mix now: its own times its bus's.
  float Heard(const Voicing& voicing) const { return voicing.gain * mix_.BusGain(voicing.bus); }
  const AudioMix& mix() const { return mix_; }
  void SetSlider(VolumeControl slider, float position);
  void SetThreat(float presence) { mix_.SetThreat(presence); }
  void SetInPlay(bool inPlay);
  // The player's master volume, 0..1, over every bus.
  void SetMasterVolume(float volume) { SetSlider(VolumeControl::Master, volume); }
  float masterVolume() const { return mix_.slider(VolumeControl::Master); }
  // Once a frame, in real seconds: the duck follows the threat.
  void Advance(double seconds);

 protected:
  // The bus gains changed: sounding voices take their new gains.
  virtual void MixChanged() {}
  // The backend's own work once a frame (transitions it runs itself).
  virtual void AdvanceDevice(double /*seconds*/) {}

 private:
  AudioMix mix_;
};

}  // namespace engine
