/*
 * Keeps audio state by arithmetic on a clock instead of making sound. Each source has one voice
 * record with its start time, and whether it still sounds is worked out when asked, so nothing
 * needs ticking. One-shots are kept only as end times in a list shared by all sources, so Stop
 * does not affect them.
 */
#include "platform/audio/HeadlessAudioDevice.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace engine {

void HeadlessAudioDevice::Play(SourceId source, const AudioClip& clip, bool loop, float volume) {
  // Replaces the whole record, which also puts the pan back to centre.
  voices_[source] = Voice{clip, loop, volume, 0, now_(), true};
}

void HeadlessAudioDevice::Stop(SourceId source) {
  // The record stays, so VoiceMix still gives the last volume and pan after a stop.
  if (auto it = voices_.find(source); it != voices_.end()) it->second.playing = false;
}

void HeadlessAudioDevice::PlayOneShot(SourceId source, const AudioClip& clip, float volume) {
  PlayOneShotPanned(source, clip, volume, 0);
}

void HeadlessAudioDevice::PlayOneShotPanned(SourceId, const AudioClip& clip, float volume, float pan) {
  // Finished one-shots go, so a long run keeps only what still sounds.
  const double now = now_();
  std::erase_if(oneShotEnds_, [now](double end) { return end + kTimeEpsilon <= now; });
  oneShotEnds_.push_back(now + clip.lengthSeconds);
  lastOneShot_ = {volume, pan};
}

void HeadlessAudioDevice::SetPan(SourceId source, float pan) {
  if (auto it = voices_.find(source); it != voices_.end()) it->second.pan = pan;
}

HeadlessAudioDevice::Mix HeadlessAudioDevice::VoiceMix(SourceId source) const {
  auto it = voices_.find(source);
  if (it == voices_.end()) return {};
  return {it->second.volume, it->second.pan};
}

void HeadlessAudioDevice::SetVolume(SourceId source, float volume) {
  if (auto it = voices_.find(source); it != voices_.end()) it->second.volume = volume;
}

bool HeadlessAudioDevice::IsPlaying(SourceId source) const {
  auto it = voices_.find(source);
  if (it == voices_.end() || !it->second.playing) return false;
  const Voice& v = it->second;
  // A clip of 1.5 seconds started at 10 counts as playing until just short of 11.5; a loop runs
  // until stopped or replaced.
  return v.loop || now_() + kTimeEpsilon < v.startedAt + v.clip.lengthSeconds;
}

int HeadlessAudioDevice::ActiveOneShots() const {
  // Ended one-shots stay in the list until the next one is played, so they are filtered out here.
  const double now = now_() + kTimeEpsilon;
  return static_cast<int>(
      std::count_if(oneShotEnds_.begin(), oneShotEnds_.end(), [now](double end) { return end > now; }));
}

}  // namespace engine
