#pragma once
// The audio backend of real runs, on SDL2_mixer: each source's own voice and each one-shot gets a
// mixer channel of its own, and the channel table grows when every channel is sounding. Clips are
// WAV files found by name in one folder and loaded on first use.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioDevice.h"

struct Mix_Chunk;

namespace engine {

class MixerAudioDevice : public AudioDevice {
 public:
  // What the device asks of the sound card: 16-bit signed samples, native byte order, interleaved.
  static constexpr int kSampleRate = 44100;
  static constexpr int kChannels = 2;
  static constexpr int kBufferFrames = 1024;
  // Mixer channels at most, one per sounding voice or one-shot.
  static constexpr int kMaxMixerChannels = 256;

  using Warn = std::function<void(std::string_view)>;
  // Opens the system's audio output (SDL_AUDIODRIVER chooses another). Returns null and sets
  // `error` when there is none, or when another mixer device is open: SDL_mixer is one per process.
  static std::unique_ptr<MixerAudioDevice> Open(std::filesystem::path clipFolder, Warn warn, std::string& error);
  ~MixerAudioDevice() override;
  MixerAudioDevice(const MixerAudioDevice&) = delete;
  MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

  void Play(SourceId source, const AudioClip& clip, bool loop, float volume) override;
  void Stop(SourceId source) override;
  void PlayOneShot(SourceId source, const AudioClip& clip, float volume) override;
  void SetVolume(SourceId source, float volume) override;
  void SetPan(SourceId source, float pan) override;
  void PlayOneShotPanned(SourceId source, const AudioClip& clip, float volume, float pan) override;
  bool IsPlaying(SourceId source) const override;
  int ActiveOneShots() const override;
  void SetMasterVolume(float volume) override;
  // The feed is SDL_mixer's music hook (the game plays no music stream of its own), mixed under
  // the channels at the master volume.
  bool PlayFeed(std::shared_ptr<SoundFeed> feed) override;
  bool playsFeeds() const override { return true; }
  void StopFeed() override;

 private:
  MixerAudioDevice(std::filesystem::path clipFolder, Warn warn, int channels);

  // Who last started a sound on a mixer channel. Kept on the main thread only; whether the
  // channel still sounds is the audio thread's to say (see the .cpp).
  struct ChannelUse {
    enum class Kind { None, Voice, OneShot } kind = Kind::None;
    SourceId source = 0;
  };

  Mix_Chunk* Chunk(const AudioClip& clip);
  int VoiceChannel(SourceId source) const;
  int FreeChannel();
  void Start(int channel, ChannelUse use, Mix_Chunk& chunk, bool loop, float volume, float pan);

  std::filesystem::path clipFolder_;
  Warn warn_;
  std::vector<ChannelUse> channels_;
  std::map<std::string, Mix_Chunk*> chunks_;  // null: the clip's file could not be loaded
  bool warnedFull_ = false;
  std::shared_ptr<SoundFeed> feed_;  // kept alive while the hook may call it
};

}  // namespace engine
