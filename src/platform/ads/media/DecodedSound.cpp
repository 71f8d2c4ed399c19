/*
 * Buffers 16-bit sound between Append, which refuses a chunk that would overfill it, and Pull,
 * which hands out what is there. One mutex guards the samples and `readAt_`, which counts samples,
 * not frames.
 */
#include "platform/ads/media/DecodedSound.h"

#include <algorithm>

namespace engine {

bool DecodedSound::Append(const std::int16_t* samples, std::size_t frames) {
  const std::lock_guard lock(mutex_);
  const std::size_t held = (samples_.size() - readAt_) / kChannels;
  // An empty buffer takes a chunk of any size; one above the capacity would otherwise be refused
  // forever.
  if (held > 0 && held + frames > kCapacityFrames) return false;
  // What was pulled goes once it is half the buffer, so the buffer stays bounded and the move rare.
  if (readAt_ * 2 >= samples_.size()) {
    samples_.erase(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(readAt_));
    readAt_ = 0;
  }
  samples_.insert(samples_.end(), samples, samples + frames * kChannels);
  return true;
}

std::size_t DecodedSound::Pull(std::int16_t* out, std::size_t frames) {
  if (paused_) return 0;
  const std::lock_guard lock(mutex_);
  const std::size_t count = std::min(frames, (samples_.size() - readAt_) / kChannels);
  const auto from = samples_.begin() + static_cast<std::ptrdiff_t>(readAt_);
  // Muted frames are still consumed and counted in `pulled_`, so muting doesn't hold the stream
  // back.
  if (muted_) std::fill(out, out + count * kChannels, std::int16_t{0});
  else std::copy(from, from + static_cast<std::ptrdiff_t>(count * kChannels), out);
  readAt_ += count * kChannels;
  pulled_ += count;
  return count;
}

bool DecodedSound::ended() const { return finished_ && bufferedFrames() == 0; }

std::size_t DecodedSound::bufferedFrames() const {
  const std::lock_guard lock(mutex_);
  return (samples_.size() - readAt_) / kChannels;
}

}  // namespace engine
