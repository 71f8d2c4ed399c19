#pragma once
// The audio backend of real runs, on OpenAL Soft: every voice and one-shot is a source of its
// own, placed ones in 3D around the listener (binaural with headphones on), flat ones straight to
// the speakers. Sounds placed in the world pass through the room's reverb, and what stands between
// is a low-pass filter. OpenAL renders into our own SDL audio stream (its loopback device), so the
// master's true-peak limiter runs on the finished mix and SDL's drivers (the file driver too)
// get exactly what the player hears. Clips are Ogg Vorbis files found by name in one folder,
// loaded on first use; the music is streamed from its file instead, on the mixer's side.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioDevice.h"

namespace engine {

class OpenAlAudioDevice : public AudioDevice {
 public:
  // What the device gives the sound card: 16-bit signed stereo, native byte order, interleaved.
  static constexpr int kSampleRate = 44100;
  static constexpr int kChannels = 2;
  static constexpr int kBufferFrames = 1024;
  // Sources at most, voices and one-shots together.
  static constexpr int kMaxSources = 96;
  // A move to another room's reverb takes this long.
  static constexpr double kRoomFadeSeconds = 1.2;

  using Warn = std::function<void(std::string_view)>;
  // Opens the system's audio output (SDL_AUDIODRIVER chooses another). Returns null and sets
  // `error` when there is none, or when another device is open: one per process.
  static std::unique_ptr<OpenAlAudioDevice> Open(std::filesystem::path clipFolder, Warn warn, std::string& error);
  // The same device with no sound card: nothing plays until Render is called (benchmarks, checks
  // of the mix itself).
  static std::unique_ptr<OpenAlAudioDevice> OpenOffline(std::filesystem::path clipFolder, Warn warn,
                                                        std::string& error);
  // What the sound card's callback does, on an offline device: the next `frames` stereo frames of
  // the mix, limited, as 16-bit samples.
  void Render(std::int16_t* out, std::size_t frames);
  ~OpenAlAudioDevice() override;
  OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
  OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

  void Play(SourceId source, const AudioClip& clip, bool loop, const Voicing& voicing) override;
  void Stop(SourceId source) override;
  void PlayOneShot(SourceId source, const AudioClip& clip, const Voicing& voicing) override;
  void Revoice(SourceId source, const Voicing& voicing) override;
  bool IsPlaying(SourceId source) const override;
  int ActiveOneShots() const override;
  void SetRoom(const Room& room) override;
  void SetHeadphones(bool on) override;
  bool headphones() const;
  // The feed is mixed into the finished mix before the limiter, at the master's volume.
  bool PlayFeed(std::shared_ptr<SoundFeed> feed) override;
  bool playsFeeds() const override { return true; }
  void StopFeed() override;
  // The limiter's gain on the latest frame it let out (1: untouched).
  float limiterGain() const;
  // The memory the clips' samples take: those loaded whole, and the buffers of those streamed
  // (the music, which is never loaded whole).
  std::size_t clipBytes() const;

 protected:
  void MixChanged() override;
  void AdvanceDevice(double seconds) override;

 private:
  struct State;
  explicit OpenAlAudioDevice(std::unique_ptr<State> state);
  static std::unique_ptr<OpenAlAudioDevice> OpenWith(std::filesystem::path clipFolder, Warn warn, std::string& error,
                                                     bool soundCard);
  std::unique_ptr<State> state_;
};

}  // namespace engine
