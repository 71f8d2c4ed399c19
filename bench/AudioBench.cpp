// The audio mix's cost: 10 ms of sound rendered by the OpenAL Soft device with 32 voices sounding
// (placed ones through the room's reverb and a wall's low-pass, flat ones straight out), and the
// master's limiter, as the sound card's callback does it.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>

#include "platform/audio/Room.h"
#include "platform/audio/openal/OpenAlAudioDevice.h"
#include "scenes/Content.h"

namespace {

void BM_AudioMix10ms(benchmark::State& state) {
  std::string error;
  auto device = engine::OpenAlAudioDevice::OpenOffline(
      HIDEAWAY_SOUND_DIR, [](std::string_view) {}, error);
  if (!device) {
    state.SkipWithError(error.c_str());
    return;
  }
  const ClipSet clips;
  const WorldClipSet world;
  const engine::AudioClip* loops[] = {&clips.gamePlay,      &world.enemyBreath, &world.heartbeat,
                                      &world.houseAmbience, &world.chaseMusic,  &world.streetAmbience,
                                      &world.shopAmbience,  &clips.mainMenu};
  const auto voices = static_cast<int>(state.range(0));
  for (int i = 0; i < voices; ++i) {
    engine::Voicing v;
    v.gain = 0.05f;
    v.bus = i % 2 ? engine::Bus::Threat : engine::Bus::Ambience;
    v.placed = i % 4 != 0;
    v.at = {static_cast<float>(i % 7) - 3.0f, 0.0f, static_cast<float>(i % 5) + 1.0f};
    v.highs = i % 3 == 0 ? 0.3f : 1.0f;
    v.pitch = 1.0f + 0.01f * static_cast<float>(i % 5);
    device->Play(static_cast<engine::AudioDevice::SourceId>(i + 1), *loops[static_cast<std::size_t>(i) % 8], true, v);
  }
  device->SetRoom(engine::rooms::kLivingRoom);
  device->Advance(10.0);  // the room reached
  constexpr std::size_t kFrames = engine::OpenAlAudioDevice::kSampleRate / 100;
  std::array<std::int16_t, kFrames * engine::OpenAlAudioDevice::kChannels> out{};
  for (auto _ : state) {
    device->Render(out.data(), kFrames);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["voices"] = voices;
}
BENCHMARK(BM_AudioMix10ms)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
