/*
 * Plays nothing and works out from the clock what would be sounding. Voices keep their start time
 * and one-shots their end time, and the queries compare these with now_(), so no update call is
 * needed. A voice stays in the map after it stops, so VoiceMix can still report it.
 */
#include "platform/audio/HeadlessAudioDevice.h"

#include <algorithm>

#include "platform/audio/Spatial.h"
#include "platform/core/Time.h"

namespace engine {

void HeadlessAudioDevice::Play(SourceId source, const AudioClip& clip, bool loop, const Voicing& voicing) {
  // Replaces the whole record, so playing again restarts the clip's time.
  voices_[source] = Voice{clip, loop, voicing, now_(), true};
}

void HeadlessAudioDevice::Stop(SourceId source) {
  if (auto it = voices_.find(source); it != voices_.end()) it->second.playing = false;
}

void HeadlessAudioDevice::PlayOneShot(SourceId, const AudioClip& clip, const Voicing& voicing) {
  // Finished one-shots go, so a long run keeps only what still sounds.
  const double now = now_();
  std::erase_if(oneShotEnds_, [now](double end) { return end + kTimeEpsilon <= now; });
  // A 3 s clip at pitch 2 ends after 1.5 s; the floor keeps a zero pitch from dividing by zero.
  oneShotEnds_.push_back(now + clip.lengthSeconds / std::max(voicing.pitch, 0.01f));
  lastOneShot_ = MixOf(voicing);
}

void HeadlessAudioDevice::Revoice(SourceId source, const Voicing& voicing) {
  if (auto it = voices_.find(source); it != voices_.end()) it->second.voicing = voicing;
}

HeadlessAudioDevice::Mix HeadlessAudioDevice::MixOf(const Voicing& voicing) const {
  return {Heard(voicing), voicing.placed ? PanOf(voicing.at) : 0.0f, voicing.pitch, voicing.highs, voicing.bus};
}

HeadlessAudioDevice::Mix HeadlessAudioDevice::VoiceMix(SourceId source) const {
  auto it = voices_.find(source);
  // A source that never played reads as volume 0.
  if (it == voices_.end()) return {};
  return MixOf(it->second.voicing);
}

bool HeadlessAudioDevice::IsPlaying(SourceId source) const {
  auto it = voices_.find(source);
  if (it == voices_.end() || !it->second.playing) return false;
  const Voice& v = it->second;
  // A looping voice sounds until it is stopped or replaced.
  return v.loop || now_() + kTimeEpsilon < v.startedAt + v.clip.lengthSeconds / std::max(v.voicing.pitch, 0.01f);
}

int HeadlessAudioDevice::ActiveOneShots() const {
  const double now = now_() + kTimeEpsilon;
  return static_cast<int>(
      std::count_if(oneShotEnds_.begin(), oneShotEnds_.end(), [now](double end) { return end > now; }));
}

}  // namespace engine
