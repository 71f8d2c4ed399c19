#pragma once
// SDL's file audio driver as the sound card: whatever the audio device plays lands in a raw file
// in a scratch folder, sample for sample.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "audio/Pcm.h"
#include "platform/audio/openal/OpenAlAudioDevice.h"
#include "support/TempFolder.h"

namespace audio_test {

class AudioOutput {
 public:
  AudioOutput() {
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file().c_str(), 1);
  }

  std::filesystem::path file() const { return folder_.Path() / "mix.raw"; }
  Samples Left() const { return ReadRawLeft(file(), engine::OpenAlAudioDevice::kChannels); }
  Samples Right() const { return ReadRawChannel(file(), engine::OpenAlAudioDevice::kChannels, 1); }

  // The device, reading its clips from `clips` (the game's own by default).
  std::unique_ptr<engine::OpenAlAudioDevice> Open(const std::filesystem::path& clips = HIDEAWAY_SOUND_DIR) {
    std::string error;
    auto device = engine::OpenAlAudioDevice::Open(
        clips, [this](std::string_view text) { warnings.emplace_back(text); }, error);
    EXPECT_NE(device, nullptr) << error;
    return device;
  }

  std::vector<std::string> warnings;

 private:
  testing_support::TempFolder folder_;
};

// Sound plays in real time: waits until `done` holds, for a few seconds at most.
inline bool Eventually(const std::function<bool()>& done) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

inline void Let(std::chrono::milliseconds time) { std::this_thread::sleep_for(time); }

}  // namespace audio_test
