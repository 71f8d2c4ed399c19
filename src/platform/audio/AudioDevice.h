#pragma once
// What an audio backend does for the sources: one voice per source plus overlapping one-shots.

#include <cstdint>
#include <memory>

namespace engine {

struct AudioClip;
class SoundFeed;

class AudioDevice {
 public:
  using SourceId = std::uint64_t;
  virtual ~AudioDevice() = default;

  // Replaces whatever the source's own voice plays.
  virtual void Play(SourceId source, const AudioClip& clip, bool loop, float volume) = 0;
  virtual void Stop(SourceId source) = 0;
  // Plays beside the source's voice and beside earlier one-shots.
  virtual void PlayOneShot(SourceId source, const AudioClip& clip, float volume) = 0;
  virtual void SetVolume(SourceId source, float volume) = 0;
  // Where the source's voice sits between the speakers: -1 all left, 0 centre (as it starts), 1 all right.
  virtual void SetPan(SourceId source, float pan) = 0;
  // A one-shot placed between the speakers; otherwise as PlayOneShot.
  virtual void PlayOneShotPanned(SourceId source, const AudioClip& clip, float volume, float pan) = 0;
  virtual bool IsPlaying(SourceId source) const = 0;
  // Number of one-shots still sounding, on all sources.
  virtual int ActiveOneShots() const = 0;
  // Plays `feed` beside every source until StopFeed (one feed at a time: a new one replaces the
  // old). False when this backend plays no sound, as a headless one.
  virtual bool PlayFeed(std::shared_ptr<SoundFeed> /*feed*/) { return false; }
  virtual bool playsFeeds() const { return false; }
  // Once this returns the backend no longer touches the feed.
  virtual void StopFeed() {}
  // The player's master volume, 0..1, over every source.
  virtual void SetMasterVolume(float volume) { masterVolume_ = volume < 0 ? 0 : (volume > 1 ? 1 : volume); }
  float masterVolume() const { return masterVolume_; }

 private:
  float masterVolume_ = 1;
};

}  // namespace engine
