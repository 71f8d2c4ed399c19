/*
 * Plays game sounds by having OpenAL Soft render into memory through a loopback device, then
 * handing the result to SDL or to an offline caller. Game-thread calls load clips, take OpenAL
 * sources and set their gain, place, filter and reverb send. Fill does the rest on whichever
 * thread asks for samples: it tops up the streamed music, renders the sources, adds the feed,
 * limits the sum and converts it to 16 bits. The two sides meet at the stream lock, SDL's audio
 * lock and a few atomics. Sources move between voices, one-shots and an idle list, and are deleted
 * only when the device closes.
 */
#define AL_ALEXT_PROTOTYPES
#include "platform/audio/openal/OpenAlAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>
#include <SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipFile.h"
#include "platform/audio/ClipStream.h"
#include "platform/audio/PeakLimiter.h"
#include "platform/audio/SoundFeed.h"

namespace engine {

namespace {

// Set while a device exists. OpenAL's current context belongs to the whole process, so a second
// device would take over the first one's calls.
std::atomic<bool> gOpen{false};

// A buffer as loaded: mono for placed sounds, and the same doubled to stereo for flat ones, which
// go to the speakers untouched.
struct Buffers {
  ALuint mono = 0;
  ALuint stereo = 0;
  // An entry that stays false marks a clip that was tried and failed, so it is neither read nor
  // warned about again.
  bool loaded = false;
};

// A plain handle that can be copied freely; it deletes nothing itself. The voicing is the last one
// applied, kept so that a mix change can work out the gain again, and its placed flag tells which
// of the two buffers the source was given.
struct Sounding {
  ALuint source = 0;
  ALuint filter = 0;
  Voicing voicing;
};

// The music is streamed: a few short buffers queued on its source, read on from the file by the
// mixer (before each render) as the source finishes them, so a track never sits whole in memory.
constexpr int kStreamBuffers = 4;
constexpr std::size_t kStreamFrames = 4096;  // 93 ms a buffer, 0.37 s queued

// A music track being played on a voice's source. The source belongs to the voice and outlives the
// stream; the four buffers belong to the stream and are deleted by EndStream, whether or not they
// are queued at that moment.
struct Stream {
  ALuint source = 0;
  std::unique_ptr<ClipStream> clip;
  bool loop = false;
  std::array<ALuint, kStreamBuffers> buffers{};
  std::string name;
  bool reported = false;  // its damage said
};

// The next piece of the stream into `buffer`, as stereo (a mono clip on both speakers, as flat
// sounds go); false at its end.
bool ReadOn(Stream& stream, ALuint buffer, std::vector<std::int16_t>& decoded, std::vector<std::int16_t>& stereo) {
  // Must be 1 or 2: StartStream turns away clips with more channels, and the code below handles
  // just these two cases.
  const auto channels = static_cast<std::size_t>(stream.clip->channels());
  decoded.resize(kStreamFrames * channels);
  // Counts are in frames, not samples. A full stereo read is 4096 frames, which is 8192 samples or
  // 16384 bytes in the buffer. A short read is uploaded at its real length, so no stale samples
  // from the scratch are heard.
  const std::size_t got = stream.clip->Read(decoded.data(), kStreamFrames, stream.loop);
  if (got == 0) return false;
  const std::int16_t* frames = decoded.data();
  if (channels == 1) {
    stereo.resize(got * 2);
    for (std::size_t i = 0; i < got; ++i) stereo[2 * i] = stereo[2 * i + 1] = decoded[i];
    frames = stereo.data();
  }
  // OpenAL copies the samples here, so the same scratch can be overwritten for the next buffer
  // straight away.
  alBufferData(buffer, AL_FORMAT_STEREO16, frames, static_cast<ALsizei>(got * 2 * sizeof(std::int16_t)),
               stream.clip->sampleRate());
  return true;
}

// OpenAL's pan law puts a sound straight ahead 4.5 dB down on each side, against a flat sound
// that reaches both speakers whole: placed sounds are lifted by that much, so a sound ahead is as
// loud as the same sound played flat, and the gains of the mix mean the same for both.
constexpr float kPlacedLift = 1.679f;  // +4.5 dB

// The level OpenAL is given: what the mix makes of the voicing, lifted for a mono placed buffer. A
// placed sound heard at 0.5 gets about 0.84, a flat one stays at 0.5.
float GainOf(const Voicing& v, const AudioDevice& mix, bool placedBuffer) {
  return mix.Heard(v) * (placedBuffer ? kPlacedLift : 1.0f);
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// The room a fraction t of the way from a to b; a decay going from 1 s to 3 s is 2 s at t = 0.5.
// Whatever is not blended, such as the name, stays a's until t reaches 1 and then becomes b's.
Room Between(const Room& a, const Room& b, float t) {
  Room r = t >= 1 ? b : a;
  r.decaySeconds = Lerp(a.decaySeconds, b.decaySeconds, t);
  r.wet = Lerp(a.wet, b.wet, t);
  r.density = Lerp(a.density, b.density, t);
  r.diffusion = Lerp(a.diffusion, b.diffusion, t);
  r.highsDecayRatio = Lerp(a.highsDecayRatio, b.highsDecayRatio, t);
  r.reflections = Lerp(a.reflections, b.reflections, t);
  r.reflectionsDelay = Lerp(a.reflectionsDelay, b.reflectionsDelay, t);
  r.late = Lerp(a.late, b.late, t);
  r.lateDelay = Lerp(a.lateDelay, b.lateDelay, t);
  return r;
}

static_assert(OpenAlAudioDevice::kSampleRate == SoundFeed::kSampleRate &&
                  OpenAlAudioDevice::kChannels == SoundFeed::kChannels,
              "a feed is mixed as it comes");

}  // namespace

struct OpenAlAudioDevice::State {
  std::filesystem::path clipFolder;
  Warn warn;
  SDL_AudioDeviceID output = 0;
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  bool headphones = false;
  // Rendering: on SDL's audio thread only, apart from the limiter's last gain.
  std::vector<float> rendered;
  // Made before the output opens, since Fill uses it without a check.
  std::unique_ptr<PeakLimiter> limiter;
  std::atomic<float> limiterGain{1};
  // A video ad's sound: set and cleared under SDL's audio lock, so the callback sees either.
  std::shared_ptr<SoundFeed> feed;
  std::vector<std::int16_t> fed;
  // The feed is added after OpenAL has rendered, so no source gain reaches it; its level is kept
  // here instead, atomic because the game's thread sets it while the callback reads it.
  std::atomic<float> feedGain{1};

  std::map<std::string, Buffers> buffers;
  std::size_t bufferBytes = 0;  // what the clips loaded whole hold
  // Streams: started and ended by the game's thread, read on by the mixer, both under streamLock;
  // the mixer's scratch is its own.
  std::mutex streamLock;
  // Keyed by the same id as the voice it plays on. Play makes the voice first and voices are never
  // erased, so each stream has one.
  std::map<SourceId, Stream> streams;
  std::vector<std::int16_t> mixerDecoded, mixerStereo;
  // Clips already reported as not streamable. It only silences repeated warnings: the file is
  // still tried again at the next Play.
  std::set<std::string> unstreamable;
  std::map<SourceId, Sounding> voices;
  std::vector<Sounding> oneShots;
  std::vector<Sounding> idle;  // sources with their filters, ready for reuse
  // How many OpenAL sources have been made. It never falls, as sources are reused rather than
  // deleted while the device is open.
  int sources = 0;
  bool warnedFull = false;

  // Slot and reverb are both 0 when effects are not available; ApplyRoom then does nothing and
  // placed sounds send to the null slot.
  ALuint slot = 0;
  ALuint reverb = 0;
  // A fade runs between the first two; the third is what was last sent to the reverb, so a fade
  // that is interrupted can start from it.
  Room from, to, now;
  // Runs from 0 to 1 over a fade. At 1 there is none under way, which is how the device starts.
  double roomProgress = 1;

  static void Callback(void* self, Uint8* stream, int bytes) {
    // SDL counts bytes and a stereo 16-bit frame takes 4 of them, so 4096 bytes are 1024 frames.
    static_cast<State*>(self)->Fill(reinterpret_cast<std::int16_t*>(stream),
                                    static_cast<std::size_t>(bytes) / (sizeof(std::int16_t) * kChannels));
  }
  void Fill(std::int16_t* out, std::size_t frames);
  void ReadStreamsOn();
  bool StartStream(SourceId id, ALuint source, const AudioClip& clip, bool loop);
  void EndStream(SourceId id);
  bool ContextFor(bool hrtf);
  const Buffers& Load(const AudioClip& clip);
  bool Take(Sounding& out);
  void Give(Sounding& s);
  void Apply(Sounding& s, const AudioDevice& mix, bool placedBuffer);
  void Recycle();
  void ApplyRoom(const Room& room);
};

void OpenAlAudioDevice::State::Fill(std::int16_t* out, std::size_t frames) {
  ReadStreamsOn();
  rendered.resize(frames * kChannels);
  alcRenderSamplesSOFT(device, rendered.data(), static_cast<ALCsizei>(frames));
  if (feed) {
    fed.resize(frames * kChannels);
    // The feed may give fewer frames than asked; the rest of the block then has only the clips.
    // The min keeps a larger count from running past the buffers.
    const std::size_t got = std::min(frames, feed->Pull(fed.data(), frames));
    // Brings 16-bit samples to the float scale of the render and applies the master level in one
    // factor: at a level of 0.5, a sample of 16384 adds 0.25.
    const float gain = feedGain.load() / 32768.0f;
    for (std::size_t i = 0; i < got * kChannels; ++i) rendered[i] += static_cast<float>(fed[i]) * gain;
  }
  limiter->Process(rendered.data(), frames);
  limiterGain = limiter->gain();
  // A clip's sample s renders as s / 32768: scaled back, an untouched sound comes out as it went in.
  for (std::size_t i = 0; i < rendered.size(); ++i)
    out[i] = static_cast<std::int16_t>(std::clamp(std::lrint(rendered[i] * 32768.0f), -32768L, 32767L));
}

// The mixer's side of the streams: every buffer a stream's source has finished is read on and
// queued again behind the others, long before the queue could run dry (it holds 16 renders).
void OpenAlAudioDevice::State::ReadStreamsOn() {
  // This wait is on the audio thread, so the game's thread should hold the lock only briefly. That
  // is why StartStream decodes and EndStream deletes outside it.
  const std::lock_guard lock(streamLock);
  for (auto& [id, stream] : streams) {
    ALint finished = 0;
    alGetSourcei(stream.source, AL_BUFFERS_PROCESSED, &finished);
    for (; finished > 0; --finished) {
      ALuint buffer = 0;
      alSourceUnqueueBuffers(stream.source, 1, &buffer);
      // At the end of the track the buffer is left off the queue. The source plays out what
      // remains and stops by itself, which IsPlaying then reports; the loose buffer is deleted
      // later with the stream.
      if (ReadOn(stream, buffer, mixerDecoded, mixerStereo)) alSourceQueueBuffers(stream.source, 1, &buffer);
    }
  }
}

// The stream's first buffers queued on `source`, ready to play.
bool OpenAlAudioDevice::State::StartStream(SourceId id, ALuint source, const AudioClip& clip, bool loop) {
  std::string error;
  Stream stream;
  stream.clip = ClipStream::Open(ClipPath(clipFolder, clip.name), error);
  if (!stream.clip || stream.clip->channels() > 2) {
    // Said once per clip; the game plays on without it.
    if (unstreamable.insert(clip.name).second)
      warn("Sound '" + clip.name + "' cannot be played: " + (stream.clip ? "more than two channels" : error));
    return false;
  }
  stream.source = source;
  stream.loop = loop;
  stream.name = clip.name;
  // Clears any earlier error, so that the check below speaks only for the buffers made here.
  alGetError();
  alGenBuffers(kStreamBuffers, stream.buffers.data());
  if (alGetError() != AL_NO_ERROR) {
    warn("Sound '" + clip.name + "' cannot be played: OpenAL has no buffers for it");
    return false;
  }
  // Scratch of its own, because the mixer's may be in use on the audio thread at this moment.
  std::vector<std::int16_t> decoded, stereo;
  int queued = 0;
  // A short track fills fewer than four buffers. If reads come back full, 10000 frames without
  // looping go in as 4096, 4096 and 1808, and three buffers are queued.
  while (queued < kStreamBuffers && ReadOn(stream, stream.buffers[static_cast<std::size_t>(queued)], decoded, stereo))
    ++queued;
  alSourceQueueBuffers(source, queued, stream.buffers.data());
  // Only now does the mixer get to see the stream, with its first buffers already filled and
  // queued.
  const std::lock_guard lock(streamLock);
  streams[id] = std::move(stream);
  return true;
}

// Does nothing when the id has no stream, so Play and Stop call it for every source. The stream is
// taken out of the map under the lock and dismantled after it, so the mixer cannot queue a buffer
// on the source while it is being emptied.
void OpenAlAudioDevice::State::EndStream(SourceId id) {
  std::optional<Stream> ended;
  {
    const std::lock_guard lock(streamLock);
    auto it = streams.find(id);
    if (it == streams.end()) return;
    ended = std::move(it->second);
    streams.erase(it);
  }
  // The mixer no longer sees it: its buffers come off the source and go.
  alSourceStop(ended->source);
  // OpenAL refuses to delete a buffer that is still attached to a source, so the queue is dropped
  // first.
  alSourcei(ended->source, AL_BUFFER, 0);
  alDeleteBuffers(kStreamBuffers, ended->buffers.data());
}

// Creates the context on the first call and makes it current; later calls reset the same device
// with the same attributes apart from HRTF, which keeps the sources and buffers. A loopback device
// has no format of its own, so rate, channels and sample type must be given each time.
bool OpenAlAudioDevice::State::ContextFor(bool hrtf) {
  const ALCint attributes[] = {ALC_FREQUENCY, kSampleRate, ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_HRTF_SOFT, hrtf ? ALC_TRUE : ALC_FALSE,
                               // Our limiter is the master's; OpenAL's own would sit before it.
                               ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE, ALC_MAX_AUXILIARY_SENDS, 1, 0};
  if (!context) {
    context = alcCreateContext(device, attributes);
    return context && alcMakeContextCurrent(context);
  }
  // Keeps the callback from rendering while the device is being reset. On the first call no output
  // is open yet and there is nothing to hold back.
  if (output) SDL_LockAudioDevice(output);
  const bool reset = alcResetDeviceSOFT(device, attributes);
  if (output) SDL_UnlockAudioDevice(output);
  return reset;
}

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::Open(std::filesystem::path clipFolder, Warn warn,
                                                           std::string& error) {
  return OpenWith(std::move(clipFolder), std::move(warn), error, true);
}

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::OpenOffline(std::filesystem::path clipFolder, Warn warn,
                                                                  std::string& error) {
  return OpenWith(std::move(clipFolder), std::move(warn), error, false);
}

void OpenAlAudioDevice::Render(std::int16_t* out, std::size_t frames) {
  // Works only for a device opened offline. With a sound card, Fill and its scratch belong to the
  // audio thread.
  if (!state_->output) state_->Fill(out, frames);
}

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::OpenWith(std::filesystem::path clipFolder, Warn warn,
                                                               std::string& error, bool soundCard) {
  // Exchange tests and claims in one step, so of two threads opening at once just one goes on.
  // Each failure after this has to clear the flag again.
  if (gOpen.exchange(true)) {
    error = "another audio device is open";
    return nullptr;
  }
  auto state = std::make_unique<State>();
  state->clipFolder = std::move(clipFolder);
  state->warn = std::move(warn);
  // Undoes whatever has been opened so far. The context goes before its device, because OpenAL
  // does not close a device that still has contexts.
  const auto fail = [&](std::string why) {
    error = std::move(why);
    if (state->context) {
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(state->context);
    }
    if (state->device) alcCloseDevice(state->device);
    if (state->output) SDL_CloseAudioDevice(state->output);
    if (soundCard) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gOpen = false;
    return nullptr;
  };
  // Does not go through fail, which would quit an SDL subsystem that never started.
  if (soundCard && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    gOpen = false;
    return nullptr;
  }
  state->device = alcLoopbackOpenDeviceSOFT(nullptr);
  if (!state->device) return fail("OpenAL Soft's loopback device did not open");
  if (!alcIsRenderFormatSupportedSOFT(state->device, kSampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT))
    return fail("OpenAL Soft cannot render 44.1 kHz float stereo");
  if (!state->ContextFor(false)) return fail("OpenAL Soft's context did not open");

  state->limiter = std::make_unique<PeakLimiter>(kChannels, kSampleRate);
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = kChannels;
  wanted.samples = kBufferFrames;
  wanted.callback = &State::Callback;
  // The pointer stays good when the state is moved into the device below, as only the unique_ptr
  // moves and not the State it holds.
  wanted.userdata = state.get();
  SDL_AudioSpec got{};
  // No format changes allowed: SDL converts for the card, and the mix stays exactly as made.
  if (soundCard) {
    // SDL opens a device paused, so no callback comes until it is unpaused at the end, when the
    // reverb is set up.
    state->output = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (state->output == 0) return fail(SDL_GetError());
  }

  alDistanceModel(AL_NONE);  // the gains say the distance (Spatial.h), the same for every backend
  alGenAuxiliaryEffectSlots(1, &state->slot);
  alGenEffects(1, &state->reverb);
  if (alGetError() == AL_NO_ERROR) {
    alEffecti(state->reverb, AL_EFFECT_TYPE, AL_EFFECT_REVERB);
    state->ApplyRoom(rooms::kDry);
  } else {
    state->slot = state->reverb = 0;
    state->warn("No reverb: OpenAL Soft's effects are not available.");
  }
  if (state->output) SDL_PauseAudioDevice(state->output, 0);
  return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(std::move(state)));
}

OpenAlAudioDevice::OpenAlAudioDevice(std::unique_ptr<State> state) : state_(std::move(state)) {}

// The order matters. The output closes first, so nothing renders during the rest; then streams,
// sources, buffers and effects go, each after whatever still refers to it; the context and device
// come last. The flag is cleared at the very end, so a new device cannot open halfway through.
OpenAlAudioDevice::~OpenAlAudioDevice() {
  StopFeed();
  State& s = *state_;
  if (s.output) SDL_CloseAudioDevice(s.output);  // the render callback has stopped once this returns
  // EndStream changes the stream map and not the voices, so this loop is not disturbed.
  for (auto& [id, voice] : s.voices) s.EndStream(id);
  const auto release = [](Sounding& sounding) {
    alSourceStop(sounding.source);
    alSourcei(sounding.source, AL_BUFFER, 0);
    alDeleteSources(1, &sounding.source);
    alDeleteFilters(1, &sounding.filter);
  };
  for (auto& [id, voice] : s.voices) release(voice);
  for (Sounding& one : s.oneShots) release(one);
  for (Sounding& one : s.idle) release(one);
  for (auto& [name, b] : s.buffers) {
    if (b.mono) alDeleteBuffers(1, &b.mono);
    if (b.stereo) alDeleteBuffers(1, &b.stereo);
  }
  if (s.slot) alDeleteAuxiliaryEffectSlots(1, &s.slot);
  if (s.reverb) alDeleteEffects(1, &s.reverb);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(s.context);
  alcCloseDevice(s.device);
  // An open output means that Open started SDL's audio; an offline device never did and must not
  // quit it.
  if (s.output) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  gOpen = false;
}

// Finds the clip by name or reads it whole, in both a mono and a stereo form, since the same clip
// may be played placed and flat. The returned reference stays valid as more clips load, because a
// map does not move its entries.
const Buffers& OpenAlAudioDevice::State::Load(const AudioClip& clip) {
  if (auto it = buffers.find(clip.name); it != buffers.end()) return it->second;
  // The entry is made before the file is read, so a failure is remembered as well.
  Buffers& b = buffers[clip.name];
  std::string error;
  const auto samples = ReadClipFile(ClipPath(clipFolder, clip.name), error);
  // Said once per clip; the game plays on without that sound.
  if (!samples || samples->channels > 2) {
    warn("Sound '" + clip.name + "' cannot be played: " + (samples ? "more than two channels" : error));
    return b;
  }
  std::vector<std::int16_t> mono, stereo;
  if (samples->channels == 1) {
    mono = samples->samples;
    stereo.reserve(mono.size() * 2);
    for (std::int16_t v : mono) stereo.insert(stereo.end(), {v, v});
  } else {
    stereo = samples->samples;
    mono.reserve(stereo.size() / 2);
    // Each pair is averaged as int, so loud pairs do not overflow: 30000 and 20000 add up to 50000
    // and give 25000. A last sample without a partner is dropped.
    for (std::size_t i = 0; i + 1 < stereo.size(); i += 2)
      mono.push_back(static_cast<std::int16_t>((stereo[i] + stereo[i + 1]) / 2));
  }
  alGenBuffers(1, &b.mono);
  alGenBuffers(1, &b.stereo);
  alBufferData(b.mono, AL_FORMAT_MONO16, mono.data(), static_cast<ALsizei>(mono.size() * 2), samples->sampleRate);
  alBufferData(b.stereo, AL_FORMAT_STEREO16, stereo.data(), static_cast<ALsizei>(stereo.size() * 2),
               samples->sampleRate);
  b.loaded = alGetError() == AL_NO_ERROR;
  // Counts both forms: three 16-bit samples, or 6 bytes, a frame. One second at 44100 Hz takes
  // 264600 bytes.
  if (b.loaded) bufferBytes += (mono.size() + stereo.size()) * sizeof(std::int16_t);
  if (!b.loaded) warn("Sound '" + clip.name + "' cannot be played: OpenAL refused its samples");
  return b;
}

// Moves one-shots that are no longer playing to the idle list. Voices are not looked at: a voice
// keeps its source after its sound ends, for its next Play.
void OpenAlAudioDevice::State::Recycle() {
  for (auto it = oneShots.begin(); it != oneShots.end();) {
    ALint state = AL_STOPPED;
    alGetSourcei(it->source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) {
      ++it;
      continue;
    }
    Give(*it);
    it = oneShots.erase(it);
  }
}

// Finds a source for a new sound: an idle one, else one from a finished one-shot, else a newly
// made one while under the limit. The source may carry the settings of its last sound, so callers
// set buffer, looping and voicing before playing it. On false, `out` is untouched and the caller
// leaves the sound out.
bool OpenAlAudioDevice::State::Take(Sounding& out) {
  if (idle.empty()) Recycle();
  if (!idle.empty()) {
    out = idle.back();
    idle.pop_back();
    return true;
  }
  if (sources < kMaxSources) {
    alGetError();
    Sounding made;
    alGenSources(1, &made.source);
    alGenFilters(1, &made.filter);
    if (alGetError() == AL_NO_ERROR) {
      alFilteri(made.filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
      alSourcef(made.source, AL_ROLLOFF_FACTOR, 0);
      ++sources;
      out = made;
      return true;
    }
  }
  // Said once in the device's life, as a full mix would otherwise warn at each new sound.
  if (!warnedFull) warn("All " + std::to_string(sources) + " sound sources are busy; a sound was left out.");
  warnedFull = true;
  return false;
}

void OpenAlAudioDevice::State::Give(Sounding& s) {
  alSourceStop(s.source);
  // Letting go of the buffer here leaves the source empty for its next user.
  alSourcei(s.source, AL_BUFFER, 0);
  idle.push_back(s);
}

// Sends the whole voicing to the source. `placedBuffer` must match the buffer it holds: OpenAL
// places only mono buffers, while stereo ones go directly to the speakers, past HRTF and without
// reverb. It is called before a start and again for each revoicing, so both branches set
// everything the other one changes.
void OpenAlAudioDevice::State::Apply(Sounding& s, const AudioDevice& mix, bool placedBuffer) {
  const Voicing& v = s.voicing;
  // The maximum gain starts at 1 and would cut off the lift of placed sounds.
  alSourcef(s.source, AL_MAX_GAIN, kPlacedLift);
  alSourcef(s.source, AL_GAIN, GainOf(v, mix, placedBuffer));
  alSourcef(s.source, AL_PITCH, std::clamp(v.pitch, 0.25f, 4.0f));
  // Positions are relative to the listener, so the listener itself never has to be moved.
  alSourcei(s.source, AL_SOURCE_RELATIVE, AL_TRUE);
  if (placedBuffer) {
    // OpenAL looks down -z.
    alSource3f(s.source, AL_POSITION, v.at.x, v.at.y, -v.at.z);
    alSourcei(s.source, AL_DIRECT_CHANNELS_SOFT, AL_FALSE);
    alSource3i(s.source, AL_AUXILIARY_SEND_FILTER, static_cast<ALint>(slot), 0, AL_FILTER_NULL);
  } else {
    alSource3f(s.source, AL_POSITION, 0, 0, 0);
    alSourcei(s.source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    alSource3i(s.source, AL_AUXILIARY_SEND_FILTER, AL_EFFECTSLOT_NULL, 0, AL_FILTER_NULL);
  }
  // Near 1 the filter would change nothing and is taken off. It sits on the direct path alone; the
  // reverb send has no filter, so a dulled sound still feeds the room in full.
  if (v.highs < 0.999f) {
    alFilterf(s.filter, AL_LOWPASS_GAIN, 1.0f);
    alFilterf(s.filter, AL_LOWPASS_GAINHF, std::clamp(v.highs, 0.0f, 1.0f));
    // A source takes a copy of the filter's settings, so it has to be set again after each change.
    alSourcei(s.source, AL_DIRECT_FILTER, static_cast<ALint>(s.filter));
  } else {
    alSourcei(s.source, AL_DIRECT_FILTER, AL_FILTER_NULL);
  }
}

// Sends a room to the reverb. Each value is clamped to the range OpenAL accepts, because one
// outside it would be refused and the old one would stay in force.
void OpenAlAudioDevice::State::ApplyRoom(const Room& room) {
  if (!reverb) return;
  alEffectf(reverb, AL_REVERB_DENSITY, std::clamp(room.density, 0.0f, 1.0f));
  alEffectf(reverb, AL_REVERB_DIFFUSION, std::clamp(room.diffusion, 0.0f, 1.0f));
  alEffectf(reverb, AL_REVERB_GAIN, std::clamp(room.wet, 0.0f, 1.0f));
  alEffectf(reverb, AL_REVERB_GAINHF, 0.8f);
  alEffectf(reverb, AL_REVERB_DECAY_TIME, std::clamp(room.decaySeconds, 0.1f, 20.0f));
  alEffectf(reverb, AL_REVERB_DECAY_HFRATIO, std::clamp(room.highsDecayRatio, 0.1f, 2.0f));
  alEffectf(reverb, AL_REVERB_REFLECTIONS_GAIN, std::clamp(room.reflections, 0.0f, 3.16f));
  alEffectf(reverb, AL_REVERB_REFLECTIONS_DELAY, std::clamp(room.reflectionsDelay, 0.0f, 0.3f));
  alEffectf(reverb, AL_REVERB_LATE_REVERB_GAIN, std::clamp(room.late, 0.0f, 10.0f));
  alEffectf(reverb, AL_REVERB_LATE_REVERB_DELAY, std::clamp(room.lateDelay, 0.0f, 0.1f));
  // The slot takes a copy of the effect: set again, it hears the change.
  alAuxiliaryEffectSloti(slot, AL_EFFECTSLOT_EFFECT, static_cast<ALint>(reverb));
  now = room;
}

void OpenAlAudioDevice::Play(SourceId source, const AudioClip& clip, bool loop, const Voicing& voicing) {
  State& s = *state_;
  // Comes first, so the mixer has let go of this source before it is given something else.
  s.EndStream(source);
  // Flat music is streamed. Music with a place is loaded whole like any other clip, as placing
  // needs the mono buffer.
  const bool streamed = voicing.bus == Bus::Music && !voicing.placed;
  const Buffers* b = streamed ? nullptr : &s.Load(clip);
  auto it = s.voices.find(source);
  if (b && !b->loaded) {
    Stop(source);  // the voice still gives up what it played before
    return;
  }
  if (it == s.voices.end()) {
    Sounding made;
    if (!s.Take(made)) return;
    it = s.voices.emplace(source, made).first;
  }
  Sounding& v = it->second;
  alSourceStop(v.source);
  // The source is stopped and emptied first: OpenAL does not change the buffer of a playing
  // source, nor queue buffers on one that holds a single static buffer.
  alSourcei(v.source, AL_BUFFER, 0);
  if (streamed) {
    // A looping source never reports buffers as finished, so the mixer would have nothing to
    // refill.
    alSourcei(v.source, AL_LOOPING, AL_FALSE);  // the stream loops itself
    if (!s.StartStream(source, v.source, clip, loop)) return;
  } else {
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(voicing.placed ? b->mono : b->stereo));
    alSourcei(v.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  }
  v.voicing = voicing;
  s.Apply(v, *this, voicing.placed);
  alSourcePlay(v.source);
}

void OpenAlAudioDevice::Stop(SourceId source) {
  state_->EndStream(source);
  if (auto it = state_->voices.find(source); it != state_->voices.end()) alSourceStop(it->second.source);
}

// The source id is not used: one-shots are not tied to it, so Stop and Revoice do not reach them.
// The clip is loaded before a source is taken, so one that cannot be played costs none.
void OpenAlAudioDevice::PlayOneShot(SourceId, const AudioClip& clip, const Voicing& voicing) {
  State& s = *state_;
  const Buffers& b = s.Load(clip);
  if (!b.loaded) return;
  Sounding one;
  if (!s.Take(one)) return;
  alSourcei(one.source, AL_BUFFER, static_cast<ALint>(voicing.placed ? b.mono : b.stereo));
  alSourcei(one.source, AL_LOOPING, AL_FALSE);
  one.voicing = voicing;
  s.Apply(one, *this, voicing.placed);
  alSourcePlay(one.source);
  s.oneShots.push_back(one);
}

void OpenAlAudioDevice::Revoice(SourceId source, const Voicing& voicing) {
  auto it = state_->voices.find(source);
  if (it == state_->voices.end()) return;
  // A voice keeps the buffer it was started with; only its place, gain, pitch and filter move.
  const bool placed = it->second.voicing.placed;
  it->second.voicing = voicing;
  it->second.voicing.placed = placed;
  state_->Apply(it->second, *this, placed);
}

bool OpenAlAudioDevice::IsPlaying(SourceId source) const {
  auto it = state_->voices.find(source);
  if (it == state_->voices.end()) return false;
  ALint state = AL_STOPPED;
  alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

// Asks each source, because the list may still hold finished one-shots that have not been
// recycled.
int OpenAlAudioDevice::ActiveOneShots() const {
  int count = 0;
  for (const Sounding& one : state_->oneShots) {
    ALint state = AL_STOPPED;
    alGetSourcei(one.source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) ++count;
  }
  return count;
}

// Replaces the current feed; null just stops it and returns false. The level is set before the
// feed is handed over, so its first samples are already at the right volume.
bool OpenAlAudioDevice::PlayFeed(std::shared_ptr<SoundFeed> feed) {
  StopFeed();
  if (!feed) return false;
  State& s = *state_;
  s.feedGain = AudioMix::SliderGain(mix().slider(VolumeControl::Master));
  if (s.output) SDL_LockAudioDevice(s.output);
  s.feed = std::move(feed);
  if (s.output) SDL_UnlockAudioDevice(s.output);
  return true;
}

void OpenAlAudioDevice::StopFeed() {
  State& s = *state_;
  if (!s.feed) return;
  // The callback runs under this lock: once it is let go the feed is not touched again.
  if (s.output) SDL_LockAudioDevice(s.output);
  s.feed.reset();
  if (s.output) SDL_UnlockAudioDevice(s.output);
}

// Only gains depend on the mix, so place, pitch and filter are left as they are.
void OpenAlAudioDevice::MixChanged() {
  state_->feedGain = AudioMix::SliderGain(mix().slider(VolumeControl::Master));
  for (auto& [id, voice] : state_->voices)
    alSourcef(voice.source, AL_GAIN, GainOf(voice.voicing, *this, voice.voicing.placed));
  for (Sounding& one : state_->oneShots) alSourcef(one.source, AL_GAIN, GainOf(one.voicing, *this, one.voicing.placed));
}

void OpenAlAudioDevice::SetRoom(const Room& room) {
  State& s = *state_;
  // Rooms are told apart by name alone, so asking for the same room again does not restart its
  // fade.
  if (std::string_view(room.name) == s.to.name) return;
  // Starts from what is heard now. A change of room halfway through a fade goes on from the blend,
  // without a jump.
  s.from = s.now;
  s.to = room;
  s.roomProgress = 0;
}

void OpenAlAudioDevice::AdvanceDevice(double seconds) {
  State& s = *state_;
  s.Recycle();
  std::vector<std::string> damaged;
  {
    // The mixer reads these clips under the same lock. Names are only collected here and the
    // warnings given after it, so the audio thread does not wait for them.
    const std::lock_guard lock(s.streamLock);
    for (auto& [id, stream] : s.streams)
      if (stream.clip->damaged() && !stream.reported) {
        stream.reported = true;
        damaged.push_back(stream.name);
      }
  }
  for (const std::string& name : damaged) s.warn("Sound '" + name + "' stopped: its file is damaged");
  if (s.roomProgress >= 1) return;
  // Capped at 1, so a long step lands exactly on the new room and ends the fade.
  s.roomProgress = std::min(1.0, s.roomProgress + seconds / kRoomFadeSeconds);
  s.ApplyRoom(Between(s.from, s.to, static_cast<float>(s.roomProgress)));
}

void OpenAlAudioDevice::SetHeadphones(bool on) {
  State& s = *state_;
  if (on == s.headphones) return;
  // On failure the flag keeps its old value, so the next call tries again.
  if (!s.ContextFor(on)) {
    s.warn("The audio device would not change its rendering for headphones.");
    return;
  }
  ALCint status = ALC_HRTF_DISABLED_SOFT;
  alcGetIntegerv(s.device, ALC_HRTF_STATUS_SOFT, 1, &status);
  // Records what was asked for, even when HRTF did not come on; asking again then neither resets
  // the device nor repeats the warning.
  s.headphones = on;
  if (on && status != ALC_HRTF_ENABLED_SOFT) s.warn("Binaural rendering for headphones is not available here.");
}

bool OpenAlAudioDevice::headphones() const { return state_->headphones; }

float OpenAlAudioDevice::limiterGain() const { return state_->limiterGain.load(); }

std::size_t OpenAlAudioDevice::clipBytes() const {
  const std::lock_guard lock(state_->streamLock);
  // Each stream counts as four full stereo buffers, 65536 bytes, however much of them is filled.
  // The lock is there for the stream map, which the mixer also walks.
  return state_->bufferBytes + state_->streams.size() * kStreamBuffers * kStreamFrames * 2 * sizeof(std::int16_t);
}

}  // namespace engine
