#pragma once
// Writes mono clips as Ogg Vorbis files, the compressed form the game reads.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace sounds {

// Throws std::runtime_error when the file cannot be written. `samples` are -1..1.
void WriteOgg(const std::filesystem::path& file, const std::vector<float>& samples, int sampleRate);

}  // namespace sounds
