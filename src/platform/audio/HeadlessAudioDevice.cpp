#include "platform/audio/HeadlessAudioDevice.h"

#include <algorithm>

namespace engine {

// Real time is a sum of 1/60 s steps; a 2 s clip must end on the frame that reads 2 s.
constexpr double kTimeEpsilon = 1e-9;

void HeadlessAudioDevice::Play(SourceId source, const AudioClip& clip, bool loop, float volume) {
  voices_[source] = Voice{clip, loop, volume, now_(), true};
}

void HeadlessAudioDevice::Stop(SourceId source) {
  if (auto it = voices_.find(source); it != voices_.end()) it->second.playing = false;
}

void HeadlessAudioDevice::PlayOneShot(SourceId, const AudioClip& clip, float) {
  oneShotEnds_.push_back(now_() + clip.lengthSeconds);
}

void HeadlessAudioDevice::SetVolume(SourceId source, float volume) {
  if (auto it = voices_.find(source); it != voices_.end()) it->second.volume = volume;
}

bool HeadlessAudioDevice::IsPlaying(SourceId source) const {
  auto it = voices_.find(source);
  if (it == voices_.end() || !it->second.playing) return false;
  const Voice& v = it->second;
  return v.loop || now_() + kTimeEpsilon < v.startedAt + v.clip.lengthSeconds;
}

int HeadlessAudioDevice::ActiveOneShots() const {
  const double now = now_() + kTimeEpsilon;
  return static_cast<int>(std::count_if(oneShotEnds_.begin(), oneShotEnds_.end(), [now](double end) { return end > now; }));
}

}  // namespace engine
