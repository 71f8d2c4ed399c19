#pragma once
// An audio source on an object: a clip, looping, play and stop, overlapping one-shots, volume,
// on a bus of the mix. A disabled source is silent and ignores play requests; enabled again, it
// resumes the looping clip it was playing when it was disabled.

#include <string>

#include <glm/glm.hpp>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/Spatial.h"
#include "platform/core/Component.h"

namespace engine {

struct AudioClip;

class AudioSource : public Component {
 public:
  // What stands between fades in and out over this long, so a wall does not switch a sound.
  static constexpr double kOcclusionFadeSeconds = 0.15;

  ~AudioSource() override;

  std::string label;
  const AudioClip* clip = nullptr;
  bool loop = false;
  Bus bus = Bus::Effects;
  // A source placed in space: quieter with the distance to the listener (the main camera), placed
  // by direction. Its voice follows the listener and the source's object on UpdatePlacement.
  bool spatial = false;
  Rolloff rolloff;
  // The share of its sound that gets through what stands between (0..1): a wall takes gain and,
  // more, the highs. The source moves to a new value over kOcclusionFadeSeconds.
  float occlusion = 1;
  // The trace event of its plays and stops when it loops: "music" unless a layer says otherwise.
  std::string loopEvent = "music";

  void Play();
  void Stop();
  void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.0f, float pitch = 1.0f);
  // A one-shot placed at `position` for the listener where it is now (the trace says where, and
  // the gain it got in the mix). `through`: the share that gets through what stands between, as
  // `occlusion` (a one-shot keeps the one it started with).
  void PlayOneShotAt(const AudioClip& oneShot, const glm::vec3& position, float volumeScale = 1.0f, float pitch = 1.0f,
                     float through = 1.0f);
  // Places a spatial source's voice for the listener and the object where they are now, and moves
  // its occlusion on toward the wanted one.
  void UpdatePlacement();
  // How the voice sounds for the listener now: the gain that reaches it and the pan.
  Placement placement() const;
  bool isPlaying() const;

  float volume() const { return volume_; }
  void SetVolume(float value);
  float pitch() const { return pitch_; }
  void SetPitch(float value);
  // The occlusion heard now, on its way to `occlusion`.
  float heardOcclusion() const { return heardOcclusion_; }
  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);

 private:
  AudioDevice& Device() const;
  AudioDevice::SourceId Id() const { return reinterpret_cast<AudioDevice::SourceId>(this); }
  void Report(const char* action) const;
  Voicing VoiceOf(const Placement& placement, float volume, float pitch) const;
  void Fade();
  void Revoice();

  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  float heardOcclusion_ = 1.0f;
  double fadedAt_ = -1;
  bool enabled_ = true;
  bool resumeOnEnable_ = false;
};

}  // namespace engine
