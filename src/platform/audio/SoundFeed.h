#pragma once
// Sound made while it plays (a video ad's track), handed to the audio backend, which pulls it from
// its own thread beside the game's sources. This is the whole hand-off between a decoder and a
// backend, so either can change without the other.

#include <cstddef>
#include <cstdint>

namespace engine {

class SoundFeed {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kChannels = 2;  // interleaved, 16-bit signed

  virtual ~SoundFeed() = default;
  // Audio thread: fills up to `frames` frames of `out` and returns how many it had; the backend
  // plays silence for the rest.
  virtual std::size_t Pull(std::int16_t* out, std::size_t frames) = 0;
};

}  // namespace engine
