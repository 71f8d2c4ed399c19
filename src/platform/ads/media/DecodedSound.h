#pragma once
// A video's sound track between its decoder and the audio backend: the decoder's worker appends
// resampled samples, the audio thread pulls them. What has been pulled is the sound's clock, the
// one the picture keeps to. Paused, it hands out nothing and the clock stands; muted, it goes on
// playing (the clock runs) in silence.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/audio/SoundFeed.h"

namespace engine {

class DecodedSound final : public SoundFeed {
 public:
  // The most it holds ahead of the listener, in frames.
  static constexpr std::size_t kCapacityFrames = std::size_t{2} * kSampleRate;

  // Worker: appends interleaved frames; false (nothing taken) when they do not fit yet.
  bool Append(const std::int16_t* samples, std::size_t frames);
  // Worker: nothing more will come.
  void Finish() { finished_ = true; }

  std::size_t Pull(std::int16_t* out, std::size_t frames) override;

  void SetPaused(bool paused) { paused_ = paused; }
  void SetMuted(bool muted) { muted_ = muted; }
  // Seconds of the track the listener has been given.
  double playedSeconds() const { return static_cast<double>(pulled_.load()) / kSampleRate; }
  // Everything decoded has been pulled and no more will come.
  bool ended() const;
  std::size_t bufferedFrames() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::int16_t> samples_;  // interleaved, oldest first from `readAt_`
  std::size_t readAt_ = 0;
  std::atomic<std::uint64_t> pulled_{0};
  std::atomic<bool> finished_{false};
  std::atomic<bool> paused_{false};
  std::atomic<bool> muted_{false};
};

}  // namespace engine
