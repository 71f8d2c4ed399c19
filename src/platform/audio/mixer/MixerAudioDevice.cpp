#include "platform/audio/mixer/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundFeed.h"
#include "platform/audio/Spatial.h"

namespace engine {

namespace {

// Sounds started minus sounds finished, per mixer channel. SDL_mixer reports a finished channel
// on the audio thread (or inside a halt or a replacing play on ours, with its audio lock held),
// and its callback carries no context, so the counts live here as atomics and the callback takes
// no lock of ours. A count is raised before the play call, so a replaced sound's report cannot
// make the new one look finished.
std::array<std::atomic<int>, MixerAudioDevice::kMaxMixerChannels> gSounding{};
std::atomic<bool> gOpen{false};

void ChannelFinished(int channel) {
  if (channel >= 0 && channel < MixerAudioDevice::kMaxMixerChannels) gSounding[static_cast<std::size_t>(channel)]--;
}

bool Sounding(int channel) { return gSounding[static_cast<std::size_t>(channel)].load() > 0; }

int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

constexpr int kInitialMixerChannels = 16;
static_assert(MixerAudioDevice::kSampleRate == SoundFeed::kSampleRate &&
                  MixerAudioDevice::kChannels == SoundFeed::kChannels,
              "a feed is mixed as it comes");

// The hook's gain: the master volume, set on the main thread, read on the audio thread.
std::atomic<float> gFeedGain{1};

// SDL_mixer's music hook, on the audio thread with the mixer's lock held: the stream comes in
// silent, and the channels are mixed over what the feed writes.
void MixFeed(void* context, Uint8* stream, int bytes) {
  auto* samples = reinterpret_cast<std::int16_t*>(stream);
  const auto frames = static_cast<std::size_t>(bytes) / (sizeof(std::int16_t) * SoundFeed::kChannels);
  const std::size_t got = static_cast<SoundFeed*>(context)->Pull(samples, frames);
  const float gain = gFeedGain.load();
  for (std::size_t i = 0; i < got * SoundFeed::kChannels; ++i)
    samples[i] = static_cast<std::int16_t>(std::lround(static_cast<float>(samples[i]) * gain));
  std::fill(samples + got * SoundFeed::kChannels, samples + frames * SoundFeed::kChannels, std::int16_t{0});
}

}  // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open(std::filesystem::path clipFolder, Warn warn,
                                                         std::string& error) {
  if (gOpen.exchange(true)) {
    error = "another mixer audio device is open";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    gOpen = false;
    return nullptr;
  }
  // No format changes allowed: SDL converts for the card, and the mix stays exactly as asked.
  if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, kChannels, kBufferFrames, nullptr, 0) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gOpen = false;
    return nullptr;
  }
  for (auto& count : gSounding) count = 0;
  const int channels = Mix_AllocateChannels(kInitialMixerChannels);
  Mix_ChannelFinished(&ChannelFinished);
  return std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice(std::move(clipFolder), std::move(warn), channels));
}

MixerAudioDevice::MixerAudioDevice(std::filesystem::path clipFolder, Warn warn, int channels)
    : clipFolder_(std::move(clipFolder)), warn_(std::move(warn)), channels_(static_cast<std::size_t>(channels)) {}

MixerAudioDevice::~MixerAudioDevice() {
  StopFeed();
  Mix_HaltChannel(-1);
  Mix_ChannelFinished(nullptr);
  for (auto& [name, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  gOpen = false;
}

Mix_Chunk* MixerAudioDevice::Chunk(const AudioClip& clip) {
  if (auto it = chunks_.find(clip.name); it != chunks_.end()) return it->second;
  const std::filesystem::path file = clipFolder_ / (clip.name + ".wav");
  Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
  // Said once per clip; the game plays on without that sound.
  if (!chunk) warn_("Sound '" + clip.name + "' cannot be played: " + Mix_GetError());
  chunks_.emplace(clip.name, chunk);
  return chunk;
}

int MixerAudioDevice::VoiceChannel(SourceId source) const {
  for (std::size_t c = 0; c < channels_.size(); ++c)
    if (channels_[c].kind == ChannelUse::Kind::Voice && channels_[c].source == source) return static_cast<int>(c);
  return -1;
}

int MixerAudioDevice::FreeChannel() {
  for (std::size_t c = 0; c < channels_.size(); ++c)
    if (!Sounding(static_cast<int>(c))) return static_cast<int>(c);
  const int count = static_cast<int>(channels_.size());
  if (count >= kMaxMixerChannels) {
    if (!warnedFull_) warn_("All " + std::to_string(count) + " sound channels are busy; a sound was left out.");
    warnedFull_ = true;
    return -1;
  }
  const int grown = Mix_AllocateChannels(std::min(2 * count, kMaxMixerChannels));
  channels_.resize(static_cast<std::size_t>(grown));
  return count < grown ? count : -1;
}

namespace {
// A centred channel has no panning effect at all (255, 255 takes it off), so its sound stays exact.
void Pan(int channel, float pan) {
  const glm::vec2 gains = PanGains(pan);
  const auto level = [](float g) { return static_cast<Uint8>(std::lround(std::clamp(g, 0.0f, 1.0f) * 255.0f)); };
  Mix_SetPanning(channel, level(gains.x), level(gains.y));
}
}  // namespace

void MixerAudioDevice::Start(int channel, ChannelUse use, Mix_Chunk& chunk, bool loop, float volume, float pan) {
  channels_[static_cast<std::size_t>(channel)] = use;
  Mix_Volume(channel, MixVolume(volume));
  Pan(channel, pan);
  gSounding[static_cast<std::size_t>(channel)]++;
  if (Mix_PlayChannel(channel, &chunk, loop ? -1 : 0) < 0) {
    gSounding[static_cast<std::size_t>(channel)]--;
    warn_(std::string("A sound could not start: ") + Mix_GetError());
  }
}

void MixerAudioDevice::Play(SourceId source, const AudioClip& clip, bool loop, float volume) {
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) {
    Stop(source);  // the voice still gives up what it played before
    return;
  }
  int channel = VoiceChannel(source);
  if (channel < 0) channel = FreeChannel();
  if (channel >= 0) Start(channel, {ChannelUse::Kind::Voice, source}, *chunk, loop, volume, 0);
}

void MixerAudioDevice::Stop(SourceId source) {
  if (const int channel = VoiceChannel(source); channel >= 0 && Sounding(channel)) Mix_HaltChannel(channel);
}

void MixerAudioDevice::PlayOneShot(SourceId source, const AudioClip& clip, float volume) {
  PlayOneShotPanned(source, clip, volume, 0);
}

void MixerAudioDevice::PlayOneShotPanned(SourceId source, const AudioClip& clip, float volume, float pan) {
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) return;
  if (const int channel = FreeChannel(); channel >= 0)
    Start(channel, {ChannelUse::Kind::OneShot, source}, *chunk, false, volume, pan);
}

void MixerAudioDevice::SetPan(SourceId source, float pan) {
  if (const int channel = VoiceChannel(source); channel >= 0) Pan(channel, pan);
}

void MixerAudioDevice::SetVolume(SourceId source, float volume) {
  if (const int channel = VoiceChannel(source); channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

bool MixerAudioDevice::IsPlaying(SourceId source) const {
  const int channel = VoiceChannel(source);
  return channel >= 0 && Sounding(channel);
}

int MixerAudioDevice::ActiveOneShots() const {
  int count = 0;
  for (std::size_t c = 0; c < channels_.size(); ++c)
    if (channels_[c].kind == ChannelUse::Kind::OneShot && Sounding(static_cast<int>(c))) ++count;
  return count;
}

void MixerAudioDevice::SetMasterVolume(float volume) {
  AudioDevice::SetMasterVolume(volume);
  Mix_MasterVolume(MixVolume(masterVolume()));
  gFeedGain = masterVolume();
}

bool MixerAudioDevice::PlayFeed(std::shared_ptr<SoundFeed> feed) {
  StopFeed();
  if (!feed) return false;
  feed_ = std::move(feed);
  gFeedGain = masterVolume();
  Mix_HookMusic(&MixFeed, feed_.get());
  return true;
}

void MixerAudioDevice::StopFeed() {
  if (!feed_) return;
  // Mix_HookMusic takes the audio lock: once it returns the hook is not running and never runs again.
  Mix_HookMusic(nullptr, nullptr);
  feed_.reset();
}

}  // namespace engine
