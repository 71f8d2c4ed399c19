#pragma once
// Writes 16-bit PCM WAV files, the format every audio library reads.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace sounds {

// Throws std::runtime_error when the file cannot be written.
// The same mono samples go to each of `channels`, so the file loads without conversion on a
// device of that layout.
void WriteWav(const std::filesystem::path& file, const std::vector<std::int16_t>& samples, int sampleRate,
              int channels);

}  // namespace sounds
